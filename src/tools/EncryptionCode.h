// Packed text (gzip + Base64), MD5 text, Unix-time conversion and digits-as-letters.
// All operations are class-wide; none of them logs or shows anything.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// The most text DecompressString1 gives back unless told otherwise: a few bytes of packed text can
// stand for gigabytes (a "gzip bomb"), so unpacking stops there instead of exhausting memory.
inline constexpr std::size_t MAX_UNPACKED_TEXT_BYTES = std::size_t{64} << 20;

// A wall-clock reading in the local zone, to the microsecond (a time point, unlike engine::LocalDateTime).
using LocalTimePoint = std::chrono::local_time<std::chrono::microseconds>;

class EncryptionCode {
public:
    // The UTF-8 bytes of str as one gzip stream, written as Base64 without line breaks. Throws
    // std::invalid_argument when str is not UTF-8: unpacking could not give those bytes back.
    static std::string CompressString1(std::string_view str);
    // The text packed by CompressString1 or any gzip writer and Base64 encoder (line breaks, spaces and
    // tabs are skipped); invalid UTF-8 becomes U+FFFD. Throws PackedTextError for a bad packed text and
    // for one whose text would be longer than maxTextBytes.
    static std::string DecompressString1(std::string_view str,
                                         std::size_t maxTextBytes = MAX_UNPACKED_TEXT_BYTES);
    // Wall-clock time of a Unix time, shifted by the local zone's offset at the epoch.
    static LocalTimePoint GetDateTime(std::int64_t timeStamp);
    // Whole seconds of dt since the wall-clock 1970-01-01 08:00:00, halves to even.
    static std::int64_t GetDateTime(LocalTimePoint dt);
    // 32 lower-case hexadecimal digits of the MD5 of the bytes of sDataIn.
    static std::string GetMD5(std::string_view sDataIn);
    // The decimal digits of number as letters; the sign is dropped.
    static std::string StrToNum2(std::int64_t number);

private:
    static std::vector<unsigned char> Compress(std::span<const unsigned char> data);
    // Hands the bytes held in the gzip stream data to consume, a piece at a time.
    static void Decompress(std::span<const unsigned char> data,
                           const std::function<void(std::span<const unsigned char>)>& consume);
};

} // namespace SixDiceGame
