// Unique folders: a fresh, private folder each time, and a clear problem when none can be made.
#include "engine/services/files/UniqueFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Runs MakeUniqueFolder on patterns inside a TempFolder and checks both halves of the MadeFolder
// it returns: an empty problem comes with an existing folder, a filled one with an empty path.
TEST(UniqueFolder, EachCallMakesANewFolderOnlyItsOwnerCanEnter) {
    testutil::TempFolder folder;
    const fs::path pattern = folder.Path() / "run_XXXXXX";
    const engine::MadeFolder first = engine::MakeUniqueFolder(pattern);
    const engine::MadeFolder second = engine::MakeUniqueFolder(pattern);
    for (const engine::MadeFolder& made : {first, second}) {
        EXPECT_EQ(made.problem, "");
        EXPECT_TRUE(fs::is_directory(made.path)) << made.path;
        EXPECT_EQ(made.path.parent_path(), folder.Path());
        EXPECT_EQ(made.path.filename().string().rfind("run_", 0), 0u) << made.path;
        // Equality, not a mask test, so a single group or other bit fails.
        EXPECT_EQ(fs::status(made.path).permissions(), fs::perms::owner_all) << made.path;
    }
    EXPECT_NE(first.path, second.path);
    // The literal pattern also starts with run_, so the prefix check above would accept it.
    EXPECT_NE(first.path, pattern);
}

TEST(UniqueFolder, AMissingParentOrABadPatternIsAProblemAndNoFolder) {
    testutil::TempFolder folder;
    for (const fs::path& pattern : {folder.Path() / "absent" / "run_XXXXXX", folder.Path() / "run_XXX"}) {
        SCOPED_TRACE(pattern);
        const engine::MadeFolder made = engine::MakeUniqueFolder(pattern);
        EXPECT_NE(made.problem, "");
        EXPECT_TRUE(made.path.empty());
    }
    // A missing parent must not be created on the way either: "absent" would show up here.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

} // namespace
