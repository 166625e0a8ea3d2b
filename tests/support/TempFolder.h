// A fresh folder under the test temp directory, named after the running test, removed again when the
// test ends. Shared by every test folder.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace testutil {

class TempFolder {
public:
    TempFolder() {
        static int made = 0; // a test may need more than one
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "setup";
        // The process id keeps two runs of one test (two build trees at once) apart.
        path_ = std::filesystem::path(::testing::TempDir()) / "sixdice" /
                (test + "." + std::to_string(::getpid()) + "." + std::to_string(made++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace testutil
