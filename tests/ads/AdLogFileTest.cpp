// The ad debug log's cap: a line that would take the log past it moves the log aside to its one older
// copy and starts a fresh log.
#include "ads/AdLogFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace SixDiceGame::Ads {
namespace {

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AdLogFile, ALineThatWouldPassTheCapStartsAFreshLogAndTheFullOneBecomesTheOlderCopy) {
    const testutil::TempFolder folder;
    const std::filesystem::path log = folder.Path() / "log.txt";
    const std::filesystem::path older = folder.Path() / "log.txt.1";
    constexpr std::size_t CAP = 20;
    const std::string longLine(30, 'd');
    const struct {
        std::string line;
        const char* log;
        const char* older; // nullptr: no older copy yet
    } steps[] = {
        {"aaaaaaaaa", "aaaaaaaaa\n", nullptr},
        {"bbbbbbbbb", "aaaaaaaaa\nbbbbbbbbb\n", nullptr}, // exactly the cap still fits
        {"c", "c\n", "aaaaaaaaa\nbbbbbbbbb\n"},
        {longLine, "dddddddddddddddddddddddddddddd\n", "c\n"}, // the older copy is replaced
        {"e", "e\n", "dddddddddddddddddddddddddddddd\n"},      // a line over the cap still gets a log
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        EXPECT_EQ(AppendLogLine(log, step.line, CAP), "");
        EXPECT_EQ(Text(log), step.log);
        if (step.older) {
            EXPECT_EQ(Text(older), step.older);
        } else {
            EXPECT_FALSE(std::filesystem::exists(older));
        }
    }
    EXPECT_EQ(OlderLogCopy(log), older);
}

TEST(AdLogFile, AFullLogThatCannotBeMovedAsideTakesNoMoreLines) {
    const testutil::TempFolder folder;
    const std::filesystem::path log = folder.Path() / "log.txt";
    std::filesystem::create_directories(OlderLogCopy(log) / "in the way");
    std::ofstream(log) << "0123456789\n";
    EXPECT_NE(AppendLogLine(log, "more", 12), "");
    EXPECT_EQ(Text(log), "0123456789\n") << "the cap holds";
}

} // namespace
} // namespace SixDiceGame::Ads
