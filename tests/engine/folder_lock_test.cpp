#include "engine/io/folder_lock.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {
TEST(FolderLockTest, TheSecondClaimOnAFolderIsRefusedUntilTheFirstGoes) {
    TempDir dir;
    FolderLock::Outcome outcome;
    std::string error;
    auto first = FolderLock::Take(dir.path(), outcome, error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(outcome, FolderLock::Outcome::kTaken);
    EXPECT_EQ(FolderLock::Take(dir.path(), outcome, error), nullptr);
    EXPECT_EQ(outcome, FolderLock::Outcome::kInUse);
    EXPECT_NE(error.find("held by another running game"), std::string::npos) << error;
    first.reset();
    EXPECT_NE(FolderLock::Take(dir.path(), outcome, error), nullptr) << error;
    EXPECT_EQ(outcome, FolderLock::Outcome::kTaken);
}

TEST(FolderLockTest, AFolderThatCannotHoldTheLockFileIsSaidToBeUnavailable) {
    TempDir dir;
    FolderLock::Outcome outcome;
    std::string error;
    EXPECT_EQ(FolderLock::Take(dir.path() / "missing", outcome, error), nullptr);
    EXPECT_EQ(outcome, FolderLock::Outcome::kUnavailable);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}
}  // namespace
