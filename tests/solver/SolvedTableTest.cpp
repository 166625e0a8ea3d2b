// The table: 16-bit entries against the float solve, its file written and mapped back, and every kind of
// mismatching or damaged file refused and solved again.
#include "solver/Solver.h"
#include "solver/StateSpace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace SixDiceGame::Solver {
namespace {

// Solves the layers from 19 up once or more in each fixture test and compares what comes out along
// different paths. The fixture gives each test a folder of its own and a SolveRequest, which the
// tests extend with a float buffer, a progress callback or a stop token. Tables from SolveInMemory
// are checked directly or saved and loaded again, while LoadOrSolve is checked for when it solves
// and when it takes the file. The last test needs no solve and looks only at the default path.
constexpr int LOWEST = 19; // two layers: a few thousand states

class SolvedTableTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder; within one program TearDown empties it between tests.
        folder_ =
            std::filesystem::temp_directory_path() / ("solved-table-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        request_.lowestLayer = LOWEST;
        request_.threads = 2;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Path() const { return folder_ / "table"; }

    // Replaces one byte in place. Opening with both in and out keeps the existing content, where
    // out alone would cut the file to nothing, so the length stays right and only the content is
    // wrong.
    static void Overwrite(const std::filesystem::path& path, std::streamoff at, char byte) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(at);
        file.put(byte);
    }

    std::filesystem::path folder_;
    SolveRequest request_;
};

TEST_F(SolvedTableTest, SixteenBitEntriesEqualTheFloatSolveWithinRounding) {
    const StateSpace& space = StateSpace::Get();
    const auto count = static_cast<std::size_t>(space.StateCount());
    // calloc: only the pages of the layers solved are ever touched.
    const std::unique_ptr<float[], decltype(&std::free)> floats(
        static_cast<float*>(std::calloc(count, sizeof(float))), &std::free);
    // The buffer spans all states, not only the solved layers, because it is indexed with the same
    // state index as the table.
    request_.floatValues = std::span(floats.get(), count);
    const std::optional<SolvedTable> table = SolveInMemory(request_);
    ASSERT_TRUE(table.has_value());
    // The start of layer 21 is the end of layer 20, so the loop covers layers 19 and 20. Rounding
    // to a fixed-point step is off by at most half a step, and 1e-6 leaves room for float error.
    for (std::int64_t index = space.LayerStart(LOWEST); index < space.LayerStart(21); ++index) {
        ASSERT_NEAR(table->Value(index), floats[static_cast<std::size_t>(index)],
                    0.5 / FIXED_POINT_SCALE + 1e-6)
            << "entry " << index;
    }
    // The buffer starts as zeros, so without this check a solve that wrote nothing but zeros would
    // pass the loop above.
    EXPECT_GT(floats[static_cast<std::size_t>(space.LayerStart(LOWEST))], 0.0F);
}

TEST_F(SolvedTableTest, SavedTableMapsBackEntryForEntry) {
    std::optional<SolvedTable> solved = SolveInMemory(request_);
    ASSERT_TRUE(solved.has_value());
    // 123.25 has an exact binary form, so the loaded value can be compared for equality.
    solved->SetStartValue(123.25);
    solved->Save(Path());
    const SolvedTable::Loaded loaded = SolvedTable::Load(Path());
    ASSERT_TRUE(loaded.table.has_value()) << loaded.problem;
    EXPECT_EQ(loaded.table->StartValue(), 123.25);
    EXPECT_TRUE(std::ranges::equal(loaded.table->Entries(), solved->Entries()));
    // A header of 4096 bytes, then two bytes for each entry; the offsets of the damage cases below
    // rest on this layout.
    EXPECT_EQ(std::filesystem::file_size(Path()), 4096 + solved->Entries().size() * 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << "no temporary file left";
}

// One way to spoil a saved file: the name becomes the end of the test's name, and the offset
// counts bytes from the start of the file.
struct Damage {
    const char* name;
    std::streamoff at; // -1: the file cut short
};

class DamagedTable : public SolvedTableTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedTable, IsRefusedAndSolvedAgain) {
    const std::optional<SolvedTable> solved = SolveInMemory(request_);
    ASSERT_TRUE(solved.has_value());
    solved->Save(Path());
    const Damage damage = GetParam();
    if (damage.at < 0) {
        // Two bytes are exactly one entry, so the header and the remaining entries are intact and
        // only the length is wrong.
        std::filesystem::resize_file(Path(), std::filesystem::file_size(Path()) - 2);
    } else {
        // The case works only if the saved byte at this offset is not 0x5a already; otherwise the
        // file would be unchanged and would load.
        Overwrite(Path(), damage.at, '\x5a');
    }
    const SolvedTable::Loaded refused = SolvedTable::Load(Path());
    EXPECT_FALSE(refused.table.has_value());
    EXPECT_FALSE(refused.problem.empty());

    const ReadyTable ready = LoadOrSolve(Path(), request_);
    ASSERT_TRUE(ready.table.has_value()) << ready.problem;
    EXPECT_TRUE(ready.solved);
    // The problem is reported even though a table was solved, so a caller can tell why the file
    // was not used.
    EXPECT_EQ(ready.problem, refused.problem);
    EXPECT_TRUE(SolvedTable::Load(Path()).table.has_value()) << "the new table is whole";
    // Shows that the call before it wrote its solved table over the damaged file.
    EXPECT_FALSE(LoadOrSolve(Path(), request_).solved) << "and is taken as it is the next time";
}

// AnEntry is at 4096 + 2 * 1000001 = 2004098, the first byte of entry 1000001 behind the header.
INSTANTIATE_TEST_SUITE_P(Header, DamagedTable,
                         testing::Values(Damage{"Magic", 0}, Damage{"FormatVersion", 8},
                                         Damage{"RulesFingerprint", 16}, Damage{"EntryCount", 24},
                                         Damage{"Checksum", 32}, Damage{"AnEntry", 4096 + 2 * 1000001},
                                         Damage{"CutShort", -1}),
                         [](const testing::TestParamInfo<Damage>& row) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // the names hold no spaces.
                             return std::string(row.param.name);
                         });

TEST_F(SolvedTableTest, MissingFileOrAFolderInItsPlaceIsSolved) {
    EXPECT_TRUE(LoadOrSolve(Path(), request_).solved);
    // The first call has left a file here, and a folder cannot be created until it is gone.
    std::filesystem::remove(Path());
    std::filesystem::create_directory(Path());
    EXPECT_FALSE(SolvedTable::Load(Path()).table.has_value());
}

TEST_F(SolvedTableTest, ProgressRisesToOneAndAStopEndsTheSolveWithNothing) {
    std::vector<double> shares;
    // The callback stays set for the stopped solves below, so the vector has to live until the end
    // of the test.
    request_.progress = [&shares](double share) { shares.push_back(share); };
    ASSERT_TRUE(SolveInMemory(request_).has_value());
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.back(), 1.0);

    std::stop_source stop;
    // Stopping before the solve starts makes the result independent of how fast the machine is.
    stop.request_stop();
    request_.stop = stop.get_token();
    EXPECT_FALSE(SolveInMemory(request_).has_value());
    EXPECT_FALSE(LoadOrSolve(Path(), request_).table.has_value());
    EXPECT_FALSE(std::filesystem::exists(Path())) << "a stopped solve leaves no file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 0) << "nor a temporary one";
}

TEST(SolvedTablePath, CacheFolderFromXdgElseHome) {
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
    const std::string savedCache = oldCache != nullptr ? oldCache : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/cache-here", 1);
    EXPECT_EQ(SolvedTable::DefaultPath().parent_path(), "/tmp/cache-here/SixDice");
    ::setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
    // A relative XDG_CACHE_HOME counts as unset, so the path falls back to the home folder.
    EXPECT_EQ(SolvedTable::DefaultPath().parent_path(),
              std::filesystem::path(std::getenv("HOME")) / ".cache/SixDice");
    // Unset and empty are different states, so a variable that was not there is removed again
    // rather than set to an empty text.
    if (oldCache != nullptr) {
        ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    } else {
        ::unsetenv("XDG_CACHE_HOME");
    }
}

} // namespace
} // namespace SixDiceGame::Solver
