/*
 * Checks ReadWholeFile against real paths: a ten-byte file is read at a limit of 10 and refused at
 * 9, and each refusal has wording of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/content_error.h"
#include "tests/support/temp_dir.h"

namespace {
// The problem ReadWholeFile reports, or "" when it reads the file.
std::string Problem(const std::filesystem::path& path, std::size_t limit) {
    try {
        ReadWholeFile(path, "f", limit);
        return "";
    } catch (const ContentError& e) {
        return e.problem();
    }
}
}  // namespace

TEST(ReadWholeFileTest, ReadsUpToTheLimitAndNamesEveryOtherCase) {
    TempDir dir;
    std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
    std::filesystem::create_directories(dir / "folder");
    EXPECT_EQ(ReadWholeFile(dir / "ten", "f", 10), "0123456789");
    EXPECT_EQ(Problem(dir / "ten", 9), "is larger than 9 bytes, the most the game reads");
    EXPECT_EQ(Problem(dir / "folder", 10), "is a folder, not a file");
    EXPECT_EQ(Problem(dir / "none", 10), "file is missing");
    // This device never reports an end of file, so the call returns only if reading stops by
    // itself once the limit is passed.
    EXPECT_EQ(Problem("/dev/zero", kMaxReadBytes), "is larger than 1 MiB, the most the game reads");
}
