#include "app/content_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

// The program finds its content beside itself in a build and in its prefix's data folder once
// installed; the build's copy wins where both are there, and neither gives one clear message.
namespace {
namespace fs = std::filesystem;

struct Layout {
    const char* name;
    bool buildFolder;
    bool buildIsFile;
    bool installedFolder;
    int expected;  // the candidate found: 0 the build's, 1 the installation's, -1 none
};

TEST(ContentFolderTest, FindsTheBuildsOrTheInstallationsFolder) {
    const Layout layouts[] = {
        {"a build", true, false, false, 0},
        {"an installation", false, false, true, 1},
        {"both: the build wins", true, false, true, 0},
        {"a file named content is no folder", false, true, true, 1},
        {"neither", false, false, false, -1},
        {"only a file named content", false, true, false, -1},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TempDir dir;
        const fs::path program = dir / "prefix" / "bin";
        fs::create_directories(program);
        const std::vector<fs::path> candidates = ContentFolderCandidates(program);
        ASSERT_EQ(candidates.size(), 2u);
        if (layout.buildFolder) fs::create_directories(candidates[0]);
        if (layout.buildIsFile) std::ofstream(candidates[0]) << "not a folder";
        if (layout.installedFolder) fs::create_directories(candidates[1]);

        std::string error;
        const std::optional<fs::path> found = FindContentFolder(program, error);
        if (layout.expected < 0) {
            EXPECT_FALSE(found);
            EXPECT_NE(error.find(candidates[0].string()), std::string::npos) << error;
            EXPECT_NE(error.find(candidates[1].string()), std::string::npos) << error;
            EXPECT_NE(error.find("--content"), std::string::npos) << error;
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(*found, candidates[static_cast<size_t>(layout.expected)]);
            EXPECT_TRUE(error.empty());
        }
    }
}

TEST(ContentFolderTest, TheInstalledFolderIsInThePrefixNotBesideTheProgram) {
    const std::vector<fs::path> candidates = ContentFolderCandidates("/opt/game/bin");
    EXPECT_EQ(candidates[0], fs::path("/opt/game/bin/content"));
    // Named from the program's folder and normalised: outside bin/, under the same prefix.
    EXPECT_EQ(candidates[1].string().rfind("/opt/game/", 0), 0u) << candidates[1];
    EXPECT_EQ(candidates[1].string().find(".."), std::string::npos) << candidates[1];
    EXPECT_NE(candidates[1].string().rfind("/opt/game/bin/", 0), 0u) << candidates[1];
    EXPECT_EQ(candidates[1].filename(), "content");
}
}  // namespace
