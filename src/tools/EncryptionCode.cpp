// Packed text on zlib (gzip) and libcrypto (Base64, MD5), plus the time and digit conversions.
// Packed text is outside input: every failure to unpack it is a PackedTextError, never garbage.
#include "tools/EncryptionCode.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>

namespace SixDiceGame {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t CHUNK_SIZE = 4096;
constexpr int GZIP_WINDOW_BITS = 15 + 16; // 32 KiB window; +16 asks zlib for the gzip wrapper
constexpr int MEMORY_LEVEL = 8;           // zlib's own default
constexpr std::string_view BASE64_ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Whole groups per call: the encoder pads only at the very end, and its int counts stay small.
constexpr std::size_t BASE64_BYTES_PER_CALL = 3 * CHUNK_SIZE;
constexpr std::size_t BASE64_CHARS_PER_CALL = 4 * CHUNK_SIZE;
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
constexpr std::string_view DIGIT_LETTERS = "ABCDEFGHIJ";
constexpr std::chrono::seconds UTC8_EPOCH_OFFSET = 8h;
constexpr std::int64_t FIRST_LOCAL_SECOND =
    std::chrono::local_seconds{std::chrono::local_days{std::chrono::year{1} / 1 / 1}}
        .time_since_epoch()
        .count();
constexpr std::int64_t LAST_LOCAL_SECOND =
    std::chrono::local_seconds{std::chrono::local_days{std::chrono::year{10000} / 1 / 1} - 1s}
        .time_since_epoch()
        .count();

std::span<const unsigned char> AsBytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// ---- gzip ----

bool StartsWithGzipSignature(std::span<const unsigned char> data) {
    return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

// zlib counts in 32-bit units; a larger buffer would be cut short without a word.
void CheckFitsZlib(std::size_t size) {
    if (size > std::numeric_limits<uInt>::max()) {
        throw PackedTextError("packed text: more than 4 GiB at once is not supported");
    }
}

PackedTextError ZlibFailure(std::string_view what, const z_stream& stream, int code) {
    return PackedTextError("packed text: " + std::string{what} + " (" +
                           (stream.msg != nullptr ? stream.msg : zError(code)) + ")");
}

// Runs one zlib step into a fresh CHUNK_SIZE piece at the end of out and keeps what it wrote.
template <typename Step> int StepIntoChunk(z_stream& stream, std::vector<unsigned char>& out, Step step) {
    const std::size_t used = out.size();
    out.resize(used + CHUNK_SIZE);
    stream.next_out = out.data() + used;
    stream.avail_out = CHUNK_SIZE;
    const int code = step();
    out.resize(out.size() - stream.avail_out);
    return code;
}

// ---- Base64 ----

std::string EncodeBase64(std::span<const unsigned char> bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0'); // +1: the encoder ends with a NUL
    std::size_t written = 0;
    for (std::size_t start = 0; start < bytes.size(); start += BASE64_BYTES_PER_CALL) {
        const std::size_t count = std::min(BASE64_BYTES_PER_CALL, bytes.size() - start);
        written +=
            static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                     bytes.data() + start, static_cast<int>(count)));
    }
    text.resize(written);
    return text;
}

// The decoder alone skips whitespace and decodes padding as zero bytes, so the text is checked first:
// standard alphabet, a multiple of 4 long, at most two "=" and only at the end. Returns the "=" count.
std::size_t CheckBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw PackedTextError("packed text: not Base64 (its length " + std::to_string(text.size()) +
                              " is not a multiple of 4)");
    }
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const std::size_t bad = text.substr(0, text.size() - padding).find_first_not_of(BASE64_ALPHABET);
    if (bad != std::string_view::npos) {
        throw PackedTextError("packed text: not Base64 (character " + std::to_string(bad + 1) +
                              " is neither a Base64 digit nor padding at the end)");
    }
    return padding;
}

std::vector<unsigned char> DecodeBase64(std::string_view text) {
    const std::size_t padding = CheckBase64(text);
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    for (std::size_t start = 0; start < text.size(); start += BASE64_CHARS_PER_CALL) {
        const std::size_t count = std::min(BASE64_CHARS_PER_CALL, text.size() - start);
        if (EVP_DecodeBlock(bytes.data() + start / 4 * 3, AsBytes(text).data() + start,
                            static_cast<int>(count)) < 0) {
            throw PackedTextError("packed text: not Base64");
        }
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// ---- UTF-8 ----

// What a lead byte promises: the sequence length and the allowed range of the second byte, which is
// where overlongs, surrogates and code points above U+10FFFF show. Later bytes are always 80..BF.
struct LeadRule {
    std::size_t length;
    unsigned secondMin;
    unsigned secondMax;
};

std::optional<LeadRule> RuleForLead(unsigned char lead) {
    if (lead < 0x80) {
        return LeadRule{1, 0, 0};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return LeadRule{2, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return LeadRule{3, lead == 0xE0 ? 0xA0U : 0x80U, lead == 0xED ? 0x9FU : 0xBFU};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return LeadRule{4, lead == 0xF0 ? 0x90U : 0x80U, lead == 0xF4 ? 0x8FU : 0xBFU};
    }
    return std::nullopt; // a continuation byte, the overlong leads C0 and C1, or F5..FF
}

struct Utf8Sequence {
    std::size_t length; // bytes taken: the whole sequence, or the ill-formed part that one U+FFFD replaces
    bool valid;
};

Utf8Sequence ScanSequence(std::span<const unsigned char> bytes) {
    const std::optional<LeadRule> rule = RuleForLead(bytes[0]);
    if (!rule) {
        return {1, false};
    }
    for (std::size_t k = 1; k < rule->length; ++k) {
        const unsigned low = k == 1 ? rule->secondMin : 0x80U;
        const unsigned high = k == 1 ? rule->secondMax : 0xBFU;
        if (k >= bytes.size() || bytes[k] < low || bytes[k] > high) {
            return {k, false};
        }
    }
    return {rule->length, true};
}

// Copies well-formed UTF-8 and puts one U+FFFD for each maximal ill-formed part, as Unicode recommends.
std::string ReplaceInvalidUtf8(std::span<const unsigned char> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Sequence sequence = ScanSequence(bytes.subspan(i));
        if (sequence.valid) {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), sequence.length);
        } else {
            text += REPLACEMENT_CHARACTER;
        }
        i += sequence.length;
    }
    return text;
}

// ---- time and hashing ----

// The zone's offset at the Unix epoch, read afresh so that a changed TZ counts.
std::int64_t LocalOffsetAtEpoch() {
    tzset();
    const std::time_t epoch = 0;
    std::tm local{};
    // Without a readable zone the epoch stays universal time; nothing here may log.
    return localtime_r(&epoch, &local) != nullptr ? local.tm_gmtoff : 0;
}

std::string OpenSslFailure() {
    std::array<char, 256> reason{};
    ERR_error_string_n(ERR_get_error(), reason.data(), reason.size());
    return reason.data();
}

} // namespace

std::string EncryptionCode::CompressString1(std::string_view str) {
    return EncodeBase64(Compress(AsBytes(str)));
}

std::string EncryptionCode::DecompressString1(std::string_view str) {
    return ReplaceInvalidUtf8(Decompress(DecodeBase64(str)));
}

std::vector<unsigned char> EncryptionCode::Compress(std::span<const unsigned char> data) {
    CheckFitsZlib(data.size());
    z_stream stream{};
    if (const int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS,
                                      MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
        code != Z_OK) {
        throw ZlibFailure("cannot start gzip compression", stream, code);
    }
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> release{&stream, &deflateEnd};
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<unsigned char> out;
    int code = Z_OK;
    while (code == Z_OK) {
        code = StepIntoChunk(stream, out, [&] { return deflate(&stream, Z_FINISH); });
    }
    if (code != Z_STREAM_END) {
        throw ZlibFailure("gzip compression failed", stream, code);
    }
    return out;
}

std::vector<unsigned char> EncryptionCode::Decompress(std::span<const unsigned char> data) {
    if (!StartsWithGzipSignature(data)) {
        throw PackedTextError("packed text: not a gzip stream (it does not start with the bytes 1f 8b)");
    }
    CheckFitsZlib(data.size());
    z_stream stream{};
    if (const int code = inflateInit2(&stream, GZIP_WINDOW_BITS); code != Z_OK) {
        throw ZlibFailure("cannot start gzip decompression", stream, code);
    }
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> release{&stream, &inflateEnd};
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<unsigned char> out;
    for (;;) {
        const int code = StepIntoChunk(stream, out, [&] { return inflate(&stream, Z_NO_FLUSH); });
        if (code == Z_OK) {
            continue;
        }
        if (code == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                return out;
            }
            // A second member is still one gzip file (what `cat a.gz b.gz` makes, and gzip -d reads it);
            // any other byte after the trailer is damage.
            if (!StartsWithGzipSignature({stream.next_in, stream.avail_in})) {
                throw PackedTextError("packed text: unexpected bytes after the end of the gzip stream");
            }
            inflateReset(&stream);
            continue;
        }
        // Every step gets a free chunk, so "no progress" can only mean the input ran out.
        if (code == Z_BUF_ERROR) {
            throw PackedTextError("packed text: the gzip stream is truncated");
        }
        throw ZlibFailure(code == Z_DATA_ERROR ? "damaged gzip stream" : "gzip decompression failed", stream,
                          code);
    }
}

LocalDateTime EncryptionCode::GetDateTime(std::int64_t timeStamp) {
    const std::int64_t offset = LocalOffsetAtEpoch();
    // Compared before adding, so that no sum can overflow.
    if (timeStamp < FIRST_LOCAL_SECOND - offset || timeStamp > LAST_LOCAL_SECOND - offset) {
        throw std::out_of_range("GetDateTime: the Unix time " + std::to_string(timeStamp) +
                                " s lies outside the years 1 to 9999");
    }
    return LocalDateTime{std::chrono::seconds{timeStamp + offset}};
}

std::int64_t EncryptionCode::GetDateTime(LocalDateTime dt) {
    // Counted in double before subtracting, so that no microsecond count can overflow.
    const std::chrono::duration<double> elapsed =
        std::chrono::duration<double>{dt.time_since_epoch()} - UTC8_EPOCH_OFFSET;
    return static_cast<std::int64_t>(std::nearbyint(elapsed.count()));
}

std::string EncryptionCode::GetMD5(std::string_view sDataIn) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), sDataIn.data(), sDataIn.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        throw std::runtime_error("GetMD5: libcrypto could not hash (" + OpenSslFailure() + ")");
    }
    std::string hex;
    for (const unsigned char byte : std::span{digest.data(), length}) {
        hex += HEX_DIGITS[byte >> 4];
        hex += HEX_DIGITS[byte & 0x0F];
    }
    return hex;
}

std::string EncryptionCode::StrToNum2(std::int64_t number) {
    std::string letters;
    for (const char c : std::to_string(number)) {
        if (c >= '0' && c <= '9') {
            letters += DIGIT_LETTERS[static_cast<std::size_t>(c - '0')];
        }
    }
    return letters;
}

} // namespace SixDiceGame
