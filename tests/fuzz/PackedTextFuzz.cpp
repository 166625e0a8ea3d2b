// Fuzz target: the packed-text utilities and the command line's quote of a bad argument, each checked
// against what its header promises.
#include "FuzzTarget.h"
#include "tools/EncryptionCode.h"
#include "tools/Utf8Text.h"

#include <openssl/evp.h>

#include <optional>
#include <string>
#include <string_view>

using namespace SixDiceGame;

namespace {

// Small, so that a short stream reaches the limit: the refusal of a gzip bomb is fuzzed too.
constexpr std::size_t SMALL_TEXT_LIMIT = 4096;
// As many characters as the command line quotes.
constexpr std::size_t QUOTED_CHARACTERS = 40;

std::optional<std::string> Unpacked(std::string_view packed, std::size_t maxTextBytes) {
    try {
        std::string text = EncryptionCode::DecompressString1(packed, maxTextBytes);
        fuzz::Expect(text.size() <= maxTextBytes, "an unpacked text keeps within its limit");
        fuzz::Expect(FindInvalidUtf8(text) == std::string_view::npos, "an unpacked text is UTF-8");
        return text;
    } catch (const PackedTextError&) {
        return std::nullopt;
    }
}

std::string Base64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0'); // +1: the encoder ends with a NUL
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

void Pack(std::string_view text) {
    const bool utf8 = FindInvalidUtf8(text) == std::string_view::npos;
    std::string packed;
    try {
        packed = EncryptionCode::CompressString1(text);
    } catch (const std::invalid_argument&) {
        fuzz::Expect(!utf8, "packing refuses only what is not UTF-8");
        return;
    }
    fuzz::Expect(utf8, "packing refuses what is not UTF-8");
    fuzz::Expect(Unpacked(packed, MAX_UNPACKED_TEXT_BYTES) == text, "a packed text unpacks to itself");
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F: "\xC2\x80" to "\xC2\x9F" in UTF-8).
bool HoldsControl(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1) {
            return true;
        }
    }
    return false;
}

// What the command line quotes of a bad argument: safe to print on a terminal.
void Quote(std::string_view text) {
    const std::string excerpt = PrintableExcerpt(text, QUOTED_CHARACTERS);
    fuzz::Expect(FindInvalidUtf8(excerpt) == std::string_view::npos, "a quoted text is UTF-8");
    fuzz::Expect(!HoldsControl(excerpt), "a quoted text holds no control character");
}

} // namespace

// The input is unpacked as packed text, unpacked again as the gzip bytes inside a packed text (Base64 is
// written here, so that the fuzzer works on the gzip stream directly), packed, and quoted. Unpacking may
// only refuse with PackedTextError and otherwise gives UTF-8 within its limit; packing refuses exactly
// what is not UTF-8 and unpacks back to the input; a quote is printable UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Unpacked(input, MAX_UNPACKED_TEXT_BYTES);
    Unpacked(Base64(input), SMALL_TEXT_LIMIT);
    Pack(input);
    Quote(input);
    return 0;
}
