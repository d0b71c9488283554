/*
 * Checks how a picture share becomes a program start and how that start reports failure. The
 * platform tests hand SdlPlatform a recording spawner, so Share runs without launching anything
 * and the argument list it built can be compared word for word. The spawn tests call SpawnProgram
 * itself and do start a real process, so they need the `true` program to be installed.
 */
#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/spawn.h"

namespace {
struct Spawned {
    std::vector<std::vector<std::string>> calls;
    bool succeed = true;
};

// The returned function keeps a reference, so `spawned` must outlive the platform that holds it;
// the tests declare it first.
SdlPlatform::Spawner RecordTo(Spawned& spawned) {
    return [&spawned](const std::vector<std::string>& argv, std::string& error) {
        spawned.calls.push_back(argv);
        if (!spawned.succeed) error = "cannot start xdg-open: No such file or directory";
        return spawned.succeed;
    };
}

ShareRequest PictureAt(std::filesystem::path file) {
    return {"Tessaro", std::move(file), "image/png", "", true};
}
}  // namespace

// Whatever a data folder is called, its picture reaches the handler as one argument.
TEST(SdlPlatformTest, OpensTheSharedPictureWithXdgOpenAsOneWholeArgument) {
    const std::string hostile[] = {
        "/tmp/a b/it's; rm -rf ~ $(reboot) `id` | x > y/screenShot.png",
        "/tmp/\"quoted\"\n--new-window/screenShot.png",
    };
    for (const std::string& file : hostile) {
        Spawned spawned;
        SdlPlatform p("/tmp", RecordTo(spawned));
        std::string error;
        EXPECT_TRUE(p.Share(PictureAt(file), error));
        EXPECT_EQ(spawned.calls, (std::vector<std::vector<std::string>>{{"xdg-open", file}}));
    }
}

// xdg-open reads a leading '-' as an option of its own, and "http:" as an address.
TEST(SdlPlatformTest, ARelativePictureIsHandedOverAsAnAbsolutePath) {
    // Under a working directory of /w, "-x/screenShot.png" must arrive as /w/-x/screenShot.png: it
    // then starts with a slash, not a dash.
    for (const char* file : {"-x/screenShot.png", "http:/screenShot.png"}) {
        Spawned spawned;
        SdlPlatform p("", RecordTo(spawned));
        std::string error;
        p.Share(PictureAt(file), error);
        ASSERT_EQ(spawned.calls.size(), 1u);
        const std::filesystem::path handed = spawned.calls[0].at(1);
        EXPECT_TRUE(handed.is_absolute()) << handed;
        EXPECT_EQ(handed, std::filesystem::absolute(file));
    }
}

TEST(SdlPlatformTest, AHandlerThatCannotStartIsAnErrorAndTheRequestIsStillRemembered) {
    Spawned spawned{.calls = {}, .succeed = false};
    SdlPlatform p("/tmp", RecordTo(spawned));
    std::string error;
    EXPECT_FALSE(p.Share(PictureAt("/tmp/screenShot.png"), error));
    EXPECT_EQ(error, "cannot start xdg-open: No such file or directory");
    // Share returns false, yet the request has been recorded, so recording does not depend on the
    // handler starting.
    EXPECT_EQ(p.shareRequests().size(), 1u);
}

TEST(SpawnTest, StartsAProgramWithoutAShellAndSaysWhyOneCannotStart) {
    std::string error;
    EXPECT_TRUE(SpawnProgram({"true", "; exit 1"}, error)) << error;
    EXPECT_FALSE(SpawnProgram({"tessaro-no-such-program-anywhere"}, error));
    EXPECT_EQ(error, "cannot start tessaro-no-such-program-anywhere: No such file or directory");
    // A command line is not a program: no shell splits it.
    EXPECT_FALSE(SpawnProgram({"true; true"}, error));
    // An empty list has no program name to report, so it fails with a message of its own.
    EXPECT_FALSE(SpawnProgram({}, error));
    EXPECT_EQ(error, "no program to start");
}
