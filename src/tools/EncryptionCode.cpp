// Packed text on zlib (gzip) and libcrypto (Base64, MD5), plus the time and digit conversions.
// Packed text is outside input: every failure to unpack it is a PackedTextError, never garbage.
#include "tools/EncryptionCode.h"

#include "tools/Utf8Text.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

namespace SixDiceGame {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t CHUNK_SIZE = 4096;
constexpr int GZIP_WINDOW_BITS = 15 + 16; // 32 KiB window; +16 asks zlib for the gzip wrapper
constexpr int MEMORY_LEVEL = 8;           // zlib's own default
// Whole groups per call: the encoder pads only at the very end, and its int counts stay small.
constexpr std::size_t BASE64_BYTES_PER_CALL = 3 * CHUNK_SIZE;
constexpr std::size_t BASE64_CHARS_PER_CALL = 4 * CHUNK_SIZE;
constexpr std::size_t MEBIBYTE = std::size_t{1} << 20;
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

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Encoders wrap lines (at 76 columns, CRLF or LF) or space out groups; these characters carry nothing.
bool IsLayout(char c) {
    return c == '\n' || c == '\r' || c == ' ' || c == '\t';
}

PackedTextError NotBase64(const std::string& why) {
    return PackedTextError("packed text: not Base64 (" + why + ")");
}

// Appends the bytes of whole groups of Base64 digits, "=" padding decoded as zero bytes.
void DecodeGroups(std::string_view digits, std::vector<unsigned char>& bytes) {
    const std::size_t used = bytes.size();
    bytes.resize(used + digits.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data() + used, AsBytes(digits).data(), static_cast<int>(digits.size())) < 0) {
        throw NotBase64("the decoder refused it");
    }
}

// Layout characters are skipped anywhere. Everything else is checked here, as the decoder alone would
// take whitespace at the ends and padding in the middle: standard digits, then at most two "=" at the
// very end, in all a multiple of 4.
std::vector<unsigned char> DecodeBase64(std::string_view text) {
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::string digits; // one decoder call's worth, layout left out
    digits.reserve(BASE64_CHARS_PER_CALL);
    std::size_t count = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsLayout(c)) {
            continue;
        }
        if (c == '=' ? padding == 2 : padding > 0 || !IsBase64Digit(c)) {
            throw NotBase64("character " + std::to_string(i + 1) +
                            " is neither a Base64 digit nor padding at the end");
        }
        padding += c == '=' ? 1 : 0;
        ++count;
        digits += c;
        if (digits.size() == BASE64_CHARS_PER_CALL) {
            DecodeGroups(digits, bytes);
            digits.clear();
        }
    }
    if (count % 4 != 0) {
        throw NotBase64("its " + std::to_string(count) + " Base64 characters are not a multiple of 4");
    }
    DecodeGroups(digits, bytes);
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// ---- UTF-8 ----

std::string SizeInWords(std::size_t bytes) {
    return bytes % MEBIBYTE == 0 ? std::to_string(bytes / MEBIBYTE) + " MiB"
                                 : std::to_string(bytes) + " bytes";
}

// The unpacked bytes as text, built as they arrive: well-formed UTF-8 is kept and each maximal
// ill-formed part becomes one U+FFFD, as Unicode recommends. The text never grows, nor reserves room,
// beyond maxBytes, so a gzip bomb costs at most that much memory.
class UnpackedText {
public:
    explicit UnpackedText(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    void Append(std::span<const unsigned char> bytes) {
        if (heldCount_ > 0) {
            bytes = bytes.subspan(CompleteHeldSequence(bytes));
        }
        std::size_t kept = 0; // bytes before this are in the text
        for (std::size_t i = 0; i < bytes.size();) {
            if (bytes[i] < 0x80) { // ASCII, most of most texts
                ++i;
                continue;
            }
            const Utf8Sequence sequence = ScanUtf8Sequence(bytes.subspan(i));
            if (!sequence.valid) {
                Put(bytes.subspan(kept, i - kept));
                if (sequence.cutShort) { // the next piece may complete it
                    heldCount_ = bytes.size() - i;
                    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(), held_.begin());
                    return;
                }
                Put(AsBytes(REPLACEMENT_CHARACTER));
                kept = i + sequence.length;
            }
            i += sequence.length;
        }
        Put(bytes.subspan(kept));
    }

    // The text; a sequence still cut short is ill-formed now that no bytes follow.
    std::string Finish() && {
        if (heldCount_ > 0) {
            Put(AsBytes(REPLACEMENT_CHARACTER));
        }
        return std::move(text_);
    }

private:
    // Scans the held bytes topped up with the first bytes of the new piece; returns how many of these
    // it used.
    std::size_t CompleteHeldSequence(std::span<const unsigned char> bytes) {
        const std::size_t topUp = std::min(bytes.size(), held_.size() - heldCount_);
        std::copy_n(bytes.begin(), topUp, held_.begin() + static_cast<std::ptrdiff_t>(heldCount_));
        const std::span<const unsigned char> scanned{held_.data(), heldCount_ + topUp};
        const Utf8Sequence sequence = ScanUtf8Sequence(scanned);
        if (sequence.cutShort) { // the new piece was too short to complete it, and is held too
            heldCount_ = scanned.size();
            return topUp;
        }
        Put(sequence.valid ? scanned.first(sequence.length) : AsBytes(REPLACEMENT_CHARACTER));
        // The held bytes were well-formed so far, so the sequence takes all of them.
        const std::size_t used = sequence.length - heldCount_;
        heldCount_ = 0;
        return used;
    }

    void Put(std::span<const unsigned char> piece) {
        const std::size_t needed = text_.size() + piece.size();
        if (needed > maxBytes_) {
            throw PackedTextError("packed text: its text is longer than " + SizeInWords(maxBytes_) +
                                  ", the most that is unpacked");
        }
        if (needed > text_.capacity()) { // the string's own doubling could overshoot maxBytes
            text_.reserve(std::min(maxBytes_, std::max(needed, 2 * text_.capacity())));
        }
        text_.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    }

    std::size_t maxBytes_;
    std::string text_;
    std::array<unsigned char, MAX_UTF8_SEQUENCE> held_{};
    std::size_t heldCount_ = 0;
};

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
    if (const std::size_t bad = FindInvalidUtf8(str); bad != std::string_view::npos) {
        throw std::invalid_argument("text to pack: not UTF-8 (byte " + std::to_string(bad + 1) + " of " +
                                    std::to_string(str.size()) + " starts no well-formed character)");
    }
    return EncodeBase64(Compress(AsBytes(str)));
}

std::string EncryptionCode::DecompressString1(std::string_view str, std::size_t maxTextBytes) {
    UnpackedText text(maxTextBytes);
    Decompress(DecodeBase64(str), [&text](std::span<const unsigned char> piece) { text.Append(piece); });
    return std::move(text).Finish();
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

void EncryptionCode::Decompress(std::span<const unsigned char> data,
                                const std::function<void(std::span<const unsigned char>)>& consume) {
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
    std::array<unsigned char, CHUNK_SIZE> chunk{};
    for (;;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        const int code = inflate(&stream, Z_NO_FLUSH);
        consume(std::span{chunk}.first(chunk.size() - stream.avail_out));
        if (code == Z_OK) {
            continue;
        }
        if (code == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                return;
            }
            // A second member is still one gzip file (what `cat a.gz b.gz` makes, and gzip -d reads it);
            // any other byte after the trailer is damage.
            if (!StartsWithGzipSignature({stream.next_in, stream.avail_in})) {
                throw PackedTextError("packed text: unexpected bytes after the end of the gzip stream");
            }
            inflateReset(&stream);
            continue;
        }
        // Every step gets the whole chunk, so "no progress" can only mean the input ran out.
        if (code == Z_BUF_ERROR) {
            throw PackedTextError("packed text: the gzip stream is truncated");
        }
        throw ZlibFailure(code == Z_DATA_ERROR ? "damaged gzip stream" : "gzip decompression failed", stream,
                          code);
    }
}

LocalTimePoint EncryptionCode::GetDateTime(std::int64_t timeStamp) {
    const std::int64_t offset = LocalOffsetAtEpoch();
    // Compared before adding, so that no sum can overflow.
    if (timeStamp < FIRST_LOCAL_SECOND - offset || timeStamp > LAST_LOCAL_SECOND - offset) {
        throw std::out_of_range("GetDateTime: the Unix time " + std::to_string(timeStamp) +
                                " s lies outside the years 1 to 9999");
    }
    return LocalTimePoint{std::chrono::seconds{timeStamp + offset}};
}

std::int64_t EncryptionCode::GetDateTime(LocalTimePoint dt) {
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
