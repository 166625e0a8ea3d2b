// MD5 text against digests made by md5sum, and numbers written as letters.
#include "tools/EncryptionCode.h"

#include <gtest/gtest.h>

#include <limits>

namespace SixDiceGame {
namespace {

TEST(DigestTest, Md5MatchesMd5sum) {
    struct Case {
        const char* text;
        const char* digest; // printf '%s' TEXT | md5sum
    };
    // The digests are lower-case hex over the bytes of the text without its terminating null.
    // Empty text is valid input and has a digest of its own.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"掷骰子", "881d1a26ce1335ec5239b8b7249342d3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncryptionCode::GetMD5(c.text), c.digest);
    }
}

TEST(LettersTest, WritesEachDigitAsItsLetterAndDropsTheSign) {
    struct Case {
        std::int64_t number;
        const char* letters;
    };
    const Case cases[] = {
        {0, "A"},
        {1234567890, "BCDEFGHIJA"},
        {-42, "EC"},
        {std::numeric_limits<std::int64_t>::max(), "JCCDDHCADGIFEHHFIAH"},
        {std::numeric_limits<std::int64_t>::min(), "JCCDDHCADGIFEHHFIAI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(EncryptionCode::StrToNum2(c.number), c.letters);
    }
}

} // namespace
} // namespace SixDiceGame
