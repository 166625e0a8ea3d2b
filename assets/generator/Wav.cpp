// RIFF/WAVE output: a 44-byte header, then little-endian 16-bit samples.
#include "Wav.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace AssetGen {

namespace {

// Appends `value` as `bytes` little-endian bytes, whatever the host's byte order.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // The lowest byte goes first: 44100 is 0xAC44, so four bytes give 44 AC 00 00.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    assert(sampleRate > 0 && "WriteWav: give a positive sample rate such as 44100");
    constexpr int BYTES_PER_SAMPLE = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BYTES_PER_SAMPLE);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4); // size of the format chunk
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, 88200 at 44100 Hz; then bytes per sample frame and bits per sample.
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate * BYTES_PER_SAMPLE), 4);
    PutLittleEndian(out, BYTES_PER_SAMPLE, 2);
    PutLittleEndian(out, 8 * BYTES_PER_SAMPLE, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (const float sample : samples) {
        // Clamping first keeps the value within 16 bits. Both signs scale by 32767, so -1 becomes
        // -32767 and 0.8 becomes 26214.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        // Going through int16_t keeps the two's complement bits: -1 is written as FF FF.
        PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }

    std::error_code error;
    // The error code form does not throw, and an existing folder is no error.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes the buffer, so the check below also sees a write that fails only now; a
    // failed open shows up there too.
    stream.close();
    if (error || !stream) {
        std::fprintf(stderr, "sixdice_assetgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace AssetGen
