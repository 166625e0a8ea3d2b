// Keeps the newcomer's documents in step with the program: the man page with every `--help`, the README's
// rules table with the rules model, and the Xvfb command the README gives with the game's own.
#include "RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using ::testing::HasSubstr;
using testutil::ProgramOutcome;

namespace {

ProgramOutcome RunSixdice(const std::vector<std::string>& args) {
    return testutil::RunProgram({.path = SIXDICE_BINARY, .arguments = args});
}

// A file that cannot be opened gives an empty string and no error of its own; the checks on the
// content then fail.
std::string SourceFile(const std::string& relativePath) {
    std::ifstream file(std::string(SIXDICE_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Collects the first capture group of each match, so a pattern needs one. The set drops repeats,
// which lets an option named in several places count once.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[1].str());
    }
    return found;
}

// An empty command gives the program's top-level help.
std::string HelpOf(const std::vector<std::string>& command) {
    std::vector<std::string> args = command;
    args.emplace_back("--help");
    const ProgramOutcome run = RunSixdice(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// The subcommands a help lists: the indented first words after "Subcommands:".
std::set<std::string> SubcommandsIn(const std::string& help) {
    // The search text starts at the heading, whose own newline lets the first entry match. Entries
    // have exactly two spaces before the name, so description lines indented further are not taken
    // for commands.
    const std::size_t start = help.find("Subcommands:\n");
    return start == std::string::npos ? std::set<std::string>{}
                                      : Matches(help.substr(start), std::regex(R"(\n  ([a-z][a-z0-9-]*) )"));
}

// The group holds the dashes too, so the sets contain names such as "--help" as they are typed.
const std::regex LONG_OPTION(R"((--[a-z][a-z0-9-]*))");

// The man page as a reader sees its words: groff's escaped hyphen is a hyphen.
std::string ManPageText() {
    return std::regex_replace(SourceFile("docs/sixdice.6"), std::regex(R"(\\-)"), "-");
}

// The text between two HTML comment markers of the README, the markers' lines left out.
std::string ReadmeSection(const std::string& name) {
    const std::string readme = SourceFile("README.md");
    const std::string begin = "<!-- " + name + ":begin -->\n";
    const std::size_t from = readme.find(begin);
    const std::size_t to = readme.find("<!-- " + name + ":end -->");
    // The order is checked as well as the presence: with the end marker first, the length computed
    // below would wrap round to a huge number.
    if (from == std::string::npos || to == std::string::npos || to < from) {
        ADD_FAILURE() << "README.md has no " << name << " section";
        return {};
    }
    return readme.substr(from + begin.size(), to - from - begin.size());
}

} // namespace

TEST(ManPage, NamesEveryCommandAndOptionOfTheHelpAndNoOther) {
    const std::string manPage = ManPageText();
    // Stops at once if the page was not read, before the loops report each name as left out.
    ASSERT_THAT(manPage, HasSubstr(".TH SIXDICE 6"));
    const std::string topHelp = HelpOf({});
    const std::set<std::string> subcommands = SubcommandsIn(topHelp);
    // Guards against a change in the help's layout: if no subcommand were recognised, the loop
    // below would run zero times and pass.
    ASSERT_THAT(subcommands, ::testing::Contains("play"));

    std::set<std::string> options = Matches(topHelp, LONG_OPTION);
    for (const std::string& subcommand : subcommands) {
        SCOPED_TRACE(subcommand);
        EXPECT_THAT(manPage, HasSubstr(".B sixdice " + subcommand)) << "no synopsis line";
        // Matches a .TP line followed by the name set in .B or .BI. The space or newline after it
        // keeps a longer name with the same beginning from counting.
        EXPECT_TRUE(std::regex_search(manPage, std::regex("\\.TP\n\\.BI? " + subcommand + "[ \n]")))
            << "no entry under COMMANDS";
        const std::set<std::string> own = Matches(HelpOf({subcommand}), LONG_OPTION);
        // Options are pooled over the commands, so the page is held to the union and not to which
        // command takes which option.
        options.insert(own.begin(), own.end());
    }
    const std::set<std::string> manOptions = Matches(manPage, LONG_OPTION);
    for (const std::string& option : options) {
        EXPECT_TRUE(manOptions.contains(option)) << "the man page leaves out " << option;
    }
    // The other direction: an option removed from the program must leave the page too.
    for (const std::string& option : manOptions) {
        EXPECT_TRUE(options.contains(option))
            << "the man page names " << option << ", which no command takes";
    }
    for (const std::string& subcommand : Matches(manPage, std::regex(R"(\n\.B sixdice ([a-z][a-z0-9-]*))"))) {
        EXPECT_TRUE(subcommands.contains(subcommand)) << "the man page names a command " << subcommand;
    }
}

TEST(ManPage, CarriesTheProgramsVersion) {
    const ProgramOutcome version = RunSixdice({"--version"});
    ASSERT_EQ(version.exitCode, 0) << version.err;
    // The shape is checked before the cutting below, which relies on the "sixdice " prefix and the
    // final newline.
    ASSERT_THAT(version.out, ::testing::MatchesRegex("sixdice [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    std::string number = version.out.substr(std::string_view("sixdice ").size());
    number.pop_back();
    EXPECT_THAT(ManPageText(), HasSubstr("\"SixDice " + number + "\""));
}

TEST(Readme, RulesTableIsTheRulesModels) {
    const ProgramOutcome table = RunSixdice({"rules-table"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // The table is compared byte for byte with the command's output, so the README section must be
    // generated and not edited by hand.
    EXPECT_EQ(ReadmeSection("rules-table"), table.out) << "run scripts/update-rules-table.sh";
}

// A newcomer without a display copies the command from the README or from the game: both must work.
TEST(Readme, GivesTheGamesOwnXvfbCommand) {
    // env removes the display variables for the started program alone and leaves the test's own
    // environment as it was.
    const ProgramOutcome run = testutil::RunProgram(
        {.path = "/usr/bin/env",
         .arguments = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", SIXDICE_BINARY}});
    const std::size_t command = run.err.find("xvfb-run");
    ASSERT_NE(command, std::string::npos) << run.err;
    // Takes the text from "xvfb-run" to the end of its line, so words before the command do not
    // matter but words after it would fail the comparison.
    const std::string xvfb = run.err.substr(command, run.err.find('\n', command) - command);
    EXPECT_EQ(xvfb, "xvfb-run -a -s \"-screen 0 1080x1920x24\" sixdice");
    EXPECT_THAT(SourceFile("README.md"), HasSubstr(xvfb));
    // The command is full of hyphens, so it is looked for in the page's text with the escapes
    // removed.
    EXPECT_THAT(ManPageText(), HasSubstr(xvfb));
}
