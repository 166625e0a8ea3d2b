// Packed text (gzip + Base64), MD5 text, Unix-time conversion and digits-as-letters.
// All operations are class-wide; none of them logs or shows anything.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace SixDiceGame {

// A packed text that cannot be unpacked: bad Base64, not gzip, truncated or damaged.
struct PackedTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

class EncryptionCode {
public:
    // The UTF-8 bytes of str as one gzip stream, written as Base64 without line breaks.
    static std::string CompressString1(std::string_view str);
    // The text packed by CompressString1 or any gzip writer; invalid UTF-8 becomes U+FFFD.
    static std::string DecompressString1(std::string_view str);
    // Wall-clock time of a Unix time, shifted by the local zone's offset at the epoch.
    static LocalDateTime GetDateTime(std::int64_t timeStamp);
    // Whole seconds of dt since the wall-clock 1970-01-01 08:00:00, halves to even.
    static std::int64_t GetDateTime(LocalDateTime dt);
    // 32 lower-case hexadecimal digits of the MD5 of the bytes of sDataIn.
    static std::string GetMD5(std::string_view sDataIn);
    // The decimal digits of number as letters; the sign is dropped.
    static std::string StrToNum2(std::int64_t number);

private:
    static std::vector<unsigned char> Compress(std::span<const unsigned char> data);
    static std::vector<unsigned char> Decompress(std::span<const unsigned char> data);
};

} // namespace SixDiceGame
