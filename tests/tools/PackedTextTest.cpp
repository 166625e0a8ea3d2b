// Packed text: round trips, texts packed by other gzip writers and Base64 encoders, every way a packed
// text can be bad, gzip bombs, and texts that cannot be packed.
#include "RunProgram.h"
#include "tools/EncryptionCode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <array>

namespace SixDiceGame {
namespace {

using namespace std::string_view_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// One gzip member written by zlib, fed in pieces, so that a bomb never has to exist unpacked.
class GzipMember {
public:
    // Adding 16 to the window size of 15 bits makes zlib write a gzip header and trailer in place
    // of its own format. EXPECT is used because an ASSERT returns from the function, which a
    // constructor does not allow.
    GzipMember() { EXPECT_EQ(deflateInit2(&stream_, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK); }
    ~GzipMember() { deflateEnd(&stream_); }
    // zlib's inner state points back to its stream, and deflateEnd frees it, so a copy would be
    // unusable and would free the state twice.
    GzipMember(const GzipMember&) = delete;
    GzipMember& operator=(const GzipMember&) = delete;

    // zlib may hold the bytes back, so the output can stay short or empty until Finish. Returning
    // the object lets calls be chained.
    GzipMember& Write(std::string_view bytes) {
        Deflate(bytes, Z_NO_FLUSH);
        return *this;
    }
    std::string Finish() {
        Deflate({}, Z_FINISH);
        // The collected bytes are moved out and the stream is ended, so Finish is called once,
        // after the last Write.
        return std::move(out_);
    }

private:
    void Deflate(std::string_view bytes, int flush) {
        stream_.next_in = reinterpret_cast<const Bytef*>(bytes.data());
        stream_.avail_in = static_cast<uInt>(bytes.size());
        std::array<char, 16384> chunk{};
        // A completely filled chunk may mean that more output is waiting, so the loop goes on.
        // Space left in the chunk means that zlib has taken all the input and has nothing more to
        // give for this flush mode.
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream_.avail_out = chunk.size();
            deflate(&stream_, flush);
            out_.append(chunk.data(), chunk.size() - stream_.avail_out);
        } while (stream_.avail_out == 0);
    }

    // The zeros matter: null allocator fields tell zlib to use its default memory functions, and
    // they must be set before deflateInit2.
    z_stream stream_{};
    std::string out_;
};

std::string Base64(std::string_view bytes) {
    // Three bytes become four characters, rounded up, and EVP_EncodeBlock also writes a
    // terminating null. For 5 bytes this reserves 9 characters; the call returns 8, and the resize
    // drops the null.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         static_cast<int>(bytes.size()))));
    return text;
}

// Any bytes packed as another writer would, without CompressString1's check that they are UTF-8.
std::string PackedBytes(std::string_view bytes) {
    return Base64(GzipMember{}.Write(bytes).Finish());
}

// Members of zeros, each zerosPerMember long: megabytes of text from a few kilobytes of packed text.
std::string PackedZeros(std::size_t members, std::size_t zerosPerMember) {
    const std::string zeros(std::size_t{1} << 16, '\0');
    std::string gzip;
    for (std::size_t m = 0; m < members; ++m) {
        GzipMember member;
        // Each pass writes at most 64 KiB from the same block. For 65,537 zeros it writes 65,536
        // and then 1. Subtracting the smaller of the two numbers keeps the unsigned count from
        // wrapping below zero.
        for (std::size_t left = zerosPerMember; left > 0; left -= std::min(left, zeros.size())) {
            member.Write(std::string_view{zeros}.substr(0, left));
        }
        gzip += member.Finish();
    }
    return Base64(gzip);
}

// The packed text cut into lines of `columns` characters, each ended by `lineEnd`.
std::string Wrapped(std::string_view packed, std::size_t columns, std::string_view lineEnd) {
    std::string wrapped;
    // The last line may be shorter and still gets its line end. columns must be above 0, or the
    // loop would never advance.
    for (std::size_t start = 0; start < packed.size(); start += columns) {
        wrapped.append(packed.substr(start, columns)).append(lineEnd);
    }
    return wrapped;
}

// Many different CJK characters, so that the gzip stream and its Base64 span many chunks.
std::string VariedChineseText(std::size_t characters) {
    std::string text;
    // The seed is fixed, so a given length produces the same text on each run.
    unsigned seed = 12345;
    for (std::size_t i = 0; i < characters; ++i) {
        seed = seed * 1103515245U + 12345U;
        // The low bits of such a generator repeat after a short period, so they are shifted out.
        // The result lies between U+4E00 and U+9DFF, where each character takes three bytes in
        // UTF-8.
        const unsigned codePoint = 0x4E00 + (seed >> 8) % 0x5000;
        // The 16 bits are split 4, 6 and 6 over the three bytes: U+4E00 becomes E4 B8 80.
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
        // The packed text must be one line, although unpacking accepts wrapped text.
        EXPECT_EQ(packed.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(EncryptionCode::DecompressString1(packed), text);
    }
}

TEST(PackedTextTest, SystemGzipReadsWhatWePack) {
    // The command runs through the shell so that it can contain a pipe, with the input given to
    // its first program.
    const auto shell = [](const std::string& command, const std::string& input = {}) {
        return testutil::RunProgram({.path = "/bin/sh", .arguments = {"-c", command}, .input = input});
    };
    if (shell("command -v gzip && command -v base64").exitCode != 0) {
        GTEST_SKIP() << "gzip or base64 is not installed";
    }
    const std::string text = VariedChineseText(3000);
    const testutil::ProgramOutcome unpacked =
        shell("base64 -d | gzip -dc", EncryptionCode::CompressString1(text));
    // A pipeline's exit code is that of its last program, here gzip, which also checks the CRC and
    // length in the trailer.
    EXPECT_EQ(unpacked.exitCode, 0) << unpacked.err;
    EXPECT_EQ(unpacked.out, text);
}

// A packed text with what unpacking it gives: the text, or a piece of the error message.
struct PackedCase {
    const char* label;
    std::string_view packed;
    const char* expected;
};

TEST(PackedTextTest, UnpacksTextsOfOtherGzipWriters) {
    // The packed texts are fixed bytes from other programs, so an error shared by this packer and
    // unpacker cannot hide here. Between them they cover optional header fields, joined members
    // whose texts are put together, and line breaks within the Base64.
    const PackedCase cases[] = {
        // gzip -N -9 -c note.txt | base64 -w0: file name, modification time, maximum-compression flag
        {"gzip -N -9",
         "H4sICL9qQGACA25vdGUudHh0AAE5AMb/5o636aqw5a2Q77yM6YCJ5LiA5qC86K6w5YiG44CCClJvbGwsIHRoZW4gc2NvcmUg"
         "b25lIGJveC4K6ajvuDkAAAA=",
         "掷骰子，选一格记分。\nRoll, then score one box.\n"},
        // cat a.gz b.gz | base64 -w0: two members make one gzip file
        {"two members",
         "H4sIAAAAAAAAA0vLLCouUQAA/HrxHAYAAAAfiwgAAAAAAAADe75mzZNdPQD2ryZcBgAAAA==", "first 第二"},
        // printf '%s' TEXT | gzip -n -c | base64: lines of 76 columns
        {"gzip | base64",
         "H4sIAAAAAAAAA3vWt/3lqg1P1054v6fnZUPnkx0NzxbsebFuw9OOtscNTc/W9z+dPe/phI5ncxqe\n"
         "Lpn1rG/7kx2dz9YsBCme0vhkb/+z5s3Pp858PqsFbsjTtl6gsqet257sBYkDDQnKz8lRKC1QKMlX\n"
         "KMkoSk1VKMnMTS1WSFQoKS3K0wMAXcGH6IEAAAA=\n",
         "掷骰子，选一格记分。每回合最多掷三次，锁住想留的骰子，再掷其余的。Roll up to three times a turn."},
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
        {"line break does not stand for a digit", "H4sI\nAAA", "not Base64"},
        {"vertical tab", "aGVs\vbG8=", "character 5 is neither"},
        {"form feed", "aGVs\fbG8=", "character 5 is neither"},
        {"NUL", "aGVs\0bG8="sv, "character 5 is neither"},
        {"URL-safe digit -", "aGVs-G8=", "character 5 is neither"},
        {"URL-safe digit _", "aGVs_G8=", "character 5 is neither"},
        {"non-ASCII letter",
         "aGVs\xC3\xA9"
         "bG8=",
         "character 5 is neither"},
        {"digits after the padding and a line break", "aGVsbA==\naGVsbA==", "character 10 is neither"},
        {"digit after the padding and a space", "aGVsbG8= A", "character 10 is neither"},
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
        // The exception is caught by hand so that its message can be checked. An exception of
        // another type leaves the test and fails it.
        try {
            const std::string text = EncryptionCode::DecompressString1(c.packed);
            ADD_FAILURE() << "unpacked as \"" << text << "\"";
        } catch (const PackedTextError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.expected));
        }
    }
}

// The strings are owned because several expected texts are joined at run time, and a view of such
// a temporary would dangle.
struct Utf8Case {
    const char* shape;
    std::string bytes;
    std::string text;
};

// Unpacking works through 4 KiB pieces: ASCII before a sequence moves it across a piece's end.
TEST(PackedTextTest, ReplacesEachIllFormedUtf8PartWithOneReplacementCharacter) {
    const std::string r = "\uFFFD";
    // A cut-off sequence that was valid so far counts as one part: E4 B8 gives a single
    // replacement. In E0 80 80 the second byte can never follow E0, so the three bytes are
    // replaced one by one.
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
    // After 4093 bytes a three-byte sequence just fits into the first 4096; after 4094 it is split
    // behind its second byte, and after 4095 behind its first. Zero is the case without a
    // boundary.
    for (const std::size_t asciiBefore : {0U, 4093U, 4094U, 4095U}) {
        const std::string before(asciiBefore, 'a');
        for (const Utf8Case& c : cases) {
            SCOPED_TRACE(std::string{c.shape} + " after " + std::to_string(asciiBefore) + " ASCII bytes");
            // The bytes are packed by the helper because CompressString1 refuses text that is not
            // UTF-8.
            EXPECT_EQ(EncryptionCode::DecompressString1(PackedBytes(before + c.bytes)), before + c.text);
        }
    }
}

TEST(PackedTextTest, RefusesToPackBytesThatAreNotUtf8) {
    // The expected position is that of the first bad sequence, counted in bytes from 1. The
    // Chinese character takes three bytes, so the cut-off sequence after it starts at byte 4 of 5.
    const PackedCase cases[] = {
        {"byte never used in UTF-8", "ok \xFF", "byte 4 of 4"},
        {"lone continuation byte", "\x80", "byte 1 of 1"},
        {"truncated at the end", "掷\xE4\xB8", "byte 4 of 5"},
        {"overlong NUL", "\xC0\x80", "byte 1 of 2"},
        {"surrogate", "a\xED\xA0\x80", "byte 2 of 4"},
    };
    for (const PackedCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            const std::string packed = EncryptionCode::CompressString1(c.packed);
            ADD_FAILURE() << "packed as \"" << packed << "\"";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr("not UTF-8"));
            EXPECT_THAT(error.what(), HasSubstr(c.expected));
        }
    }
}

TEST(PackedTextTest, UnpacksBase64WrappedInLinesOrSpacedOut) {
    const std::string text = VariedChineseText(3000);
    const std::string packed = EncryptionCode::CompressString1(text);
    // Fifty columns hold twelve groups of four and two characters more, so a group continues on
    // the next line. The other widths are multiples of 4 and break between groups.
    const std::pair<const char*, std::string> layouts[] = {
        {"76 columns, LF", Wrapped(packed, 76, "\n")},
        {"76 columns, CRLF", Wrapped(packed, 76, "\r\n")},
        {"50 columns, lines end inside groups", Wrapped(packed, 50, "\n")},
        {"a space between groups", Wrapped(packed, 4, " ")},
        {"tabs, spaces and blank lines", "\n\t " + Wrapped(packed, 64, " \t\r\n\r\n")},
    };
    for (const auto& [label, wrapped] : layouts) {
        SCOPED_TRACE(label);
        EXPECT_EQ(EncryptionCode::DecompressString1(wrapped), text);
    }
}

// A gzip bomb: the packed text is a few kilobytes, the text would be just over the limit.
TEST(PackedTextTest, RefusesAGzipBombAtTheLimit) {
    struct Bomb {
        const char* label;
        std::size_t members;
        std::size_t zerosPerMember;
    };
    // Each of the eight members stays far below the limit, and only their sum passes it. The limit
    // must therefore count the whole text and not start again with each member.
    const Bomb bombs[] = {
        {"one member", 1, MAX_UNPACKED_TEXT_BYTES + 1},
        {"eight members", 8, MAX_UNPACKED_TEXT_BYTES / 8 + 1},
    };
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.label);
        const std::string packed = PackedZeros(bomb.members, bomb.zerosPerMember);
        // This makes sure that the input really is small compared with the text it stands for.
        EXPECT_LT(packed.size(), 200'000U);
        try {
            const std::string text = EncryptionCode::DecompressString1(packed);
            ADD_FAILURE() << "unpacked " << text.size() << " bytes";
        } catch (const PackedTextError& error) {
            EXPECT_THAT(error.what(), HasSubstr("longer than 64 MiB"));
        }
    }
}

// The limit counts the text given back, so each U+FFFD counts its three bytes.
TEST(PackedTextTest, TextUpToTheLimitUnpacks) {
    // The small limit is passed as the second argument, and it divides by 3. That lets three
    // members of 1000 zeros, or 1000 bad bytes of three output bytes each, fill it exactly; 1001
    // bad bytes would give 3003.
    constexpr std::size_t LIMIT = 3000;
    struct Case {
        const char* label;
        std::string packed;
        bool fits;
    };
    const Case cases[] = {
        {"zeros at the limit", PackedZeros(1, LIMIT), true},
        {"one zero more", PackedZeros(1, LIMIT + 1), false},
        {"members up to the limit", PackedZeros(3, LIMIT / 3), true},
        {"bad bytes whose U+FFFD fill the limit", PackedBytes(std::string(LIMIT / 3, '\xFF')), true},
        {"one bad byte more", PackedBytes(std::string(LIMIT / 3 + 1, '\xFF')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            // A text that fits must have exactly the limit's length, so one that was silently cut
            // short would fail as well.
            EXPECT_EQ(EncryptionCode::DecompressString1(c.packed, LIMIT).size(), LIMIT);
            // Both branches check fits, so a case fails if it unpacks when it should be refused
            // and also if it is refused when it should unpack.
            EXPECT_TRUE(c.fits);
        } catch (const PackedTextError& error) {
            EXPECT_FALSE(c.fits);
            EXPECT_THAT(error.what(), HasSubstr("longer than 3000 bytes"));
        }
    }
}

} // namespace
} // namespace SixDiceGame
