// A small writer of mono 16-bit PCM WAV files for the synthesised sounds.
#pragma once

#include <filesystem>
#include <vector>

namespace AssetGen {

// Writes `samples` (-1..1, clipped beyond) as a mono 16-bit WAV; on failure logs why and returns false.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

} // namespace AssetGen
