// Packed text: round trips, texts packed by other gzip writers, every way a packed text can be bad.
#include "tools/EncryptionCode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace SixDiceGame {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Many different CJK characters, so that the gzip stream and its Base64 span many chunks.
std::string VariedChineseText(std::size_t characters) {
    std::string text;
    unsigned seed = 12345;
    for (std::size_t i = 0; i < characters; ++i) {
        seed = seed * 1103515245U + 12345U;
        const unsigned codePoint = 0x4E00 + (seed >> 8) % 0x5000;
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

TEST(PackedTextTest, RoundTripsAnyText) {
    const std::string texts[] = {"", "Roll, then score one box.", "掷骰子，选一格记分。",
                                 VariedChineseText(8000)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 30));
        const std::string packed = EncryptionCode::CompressString1(text);
        EXPECT_THAT(packed, StartsWith("H4sI")); // Base64 of the gzip signature and deflate method
        EXPECT_EQ(packed.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(EncryptionCode::DecompressString1(packed), text);
    }
}

TEST(PackedTextTest, SystemGzipReadsWhatWePack) {
    if (std::system("command -v gzip >/dev/null && command -v base64 >/dev/null") != 0) {
        GTEST_SKIP() << "gzip or base64 is not installed";
    }
    const std::string text = VariedChineseText(3000);
    const std::string path = ::testing::TempDir() + "tools_packed_by_us.txt";
    std::ofstream{path} << EncryptionCode::CompressString1(text);
    const std::unique_ptr<FILE, decltype(&pclose)> unpack{
        popen(("base64 -d " + path + " | gzip -dc").c_str(), "r"), &pclose};
    ASSERT_NE(unpack, nullptr);
    std::string unpacked;
    for (int c = 0; (c = std::fgetc(unpack.get())) != EOF;) {
        unpacked += static_cast<char>(c);
    }
    EXPECT_EQ(unpacked, text);
}

// A packed text with what unpacking it gives: the text, or a piece of the error message.
struct PackedCase {
    const char* label;
    const char* packed;
    const char* expected;
};

TEST(PackedTextTest, UnpacksTextsOfOtherGzipWriters) {
    const PackedCase cases[] = {
        // gzip -N -9 -c note.txt | base64 -w0: file name, modification time, maximum-compression flag
        {"gzip -N -9",
         "H4sICL9qQGACA25vdGUudHh0AAE5AMb/5o636aqw5a2Q77yM6YCJ5LiA5qC86K6w5YiG44CCClJvbGwsIHRoZW4gc2NvcmUg"
         "b25lIGJveC4K6ajvuDkAAAA=",
         "掷骰子，选一格记分。\nRoll, then score one box.\n"},
        // cat a.gz b.gz | base64 -w0: two members make one gzip file
        {"two members",
         "H4sIAAAAAAAAA0vLLCouUQAA/HrxHAYAAAAfiwgAAAAAAAADe75mzZNdPQD2ryZcBgAAAA==", "first 第二"},
    };
    for (const PackedCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(EncryptionCode::DecompressString1(c.packed), c.expected);
    }
}

TEST(PackedTextTest, RejectsBadPackedTextWithAClearMessage) {
    // The gzip cases are `printf hello | gzip -n -c` with bytes cut, changed or added.
    const PackedCase cases[] = {
        {"empty text", "", "not a gzip stream"},
        {"character outside the alphabet", "H4sI@@@@", "not Base64"},
        {"line break inside", "H4sI\nAAA", "not Base64"},
        {"length not a multiple of 4", "H4sIAAA", "not Base64"},
        {"padding in the middle", "aG=sbG8=", "not Base64"},
        {"three padding characters", "aGVsb===", "not Base64"},
        {"Base64 of bytes that are not gzip", "aGVsbG8=", "not a gzip stream"},
        {"gzip cut in the deflate data", "H4sIAAAAAAAAA8tIzcnJ", "truncated"},
        {"gzip without its trailer", "H4sIAAAAAAAAA8tIzcnJBwA=", "truncated"},
        {"CRC changed", "H4sIAAAAAAAAA8tIzcnJBwCHphA2BQAAAA==", "damaged"},
        {"length changed", "H4sIAAAAAAAAA8tIzcnJBwCGphA2BgAAAA==", "damaged"},
        {"bytes after the trailer", "H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAHh5eg==", "after the end"},
        {"second member of only a signature", "H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAB+L", "truncated"},
    };
    for (const PackedCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            const std::string text = EncryptionCode::DecompressString1(c.packed);
            ADD_FAILURE() << "unpacked as \"" << text << "\"";
        } catch (const PackedTextError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.expected));
        }
    }
}

struct Utf8Case {
    const char* shape;
    std::string bytes;
    std::string text;
};

TEST(PackedTextTest, ReplacesEachIllFormedUtf8PartWithOneReplacementCharacter) {
    const std::string r = "\uFFFD";
    const Utf8Case cases[] = {
        {"lone continuation byte", "a\x80z", "a" + r + "z"},
        {"byte never used in UTF-8", "\xF5", r},
        {"overlong two-byte NUL", "\xC0\x80", r + r},
        {"overlong three-byte", "\xE0\x80\x80", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"truncated at the end", "a\xE4\xB8", "a" + r},
        {"truncated before ASCII",
         "\xE4\xB8"
         "A",
         r + "A"},
        {"edges of the valid ranges", "\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80",
         "\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(EncryptionCode::DecompressString1(EncryptionCode::CompressString1(c.bytes)), c.text);
    }
}

} // namespace
} // namespace SixDiceGame
