/*
 * Checks the rules a platform applies to requests from the game, using RecordingPlatform, which
 * notes what was asked so that a test can read it back. Refused requests return false and leave no
 * entry, so the tests compare both the return value and the recorded list.
 */
#include "engine/io/platform.h"

#include <gtest/gtest.h>

TEST(PlatformTest, OpensOnlyPlainWebAddresses) {
    RecordingPlatform p("/tmp");
    // An address has to begin with http or https, which rules out the leading dash, and a line
    // break refuses it even after a good start.
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://play.example/store/apps/details?id=tessaro", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org\n--new-window", false},
        {"", false},
        {"-https://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(p.OpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(p.openedUrls(),
              (std::vector<std::string>{"https://play.example/store/apps/details?id=tessaro",
                                        "http://example.org"}));
}

TEST(PlatformTest, TellsListenersOfEachChangeOfBackgroundOnce) {
    RecordingPlatform p("/tmp");
    std::vector<bool> heard;
    p.AddPauseListener([&heard](bool paused) { heard.push_back(paused); });
    p.NotifyPause(true);
    p.NotifyPause(true);  // a second minimise event while already away changes nothing
    p.NotifyPause(false);
    // Two entries for three calls: the listener hears changes of state, not events.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p.inBackground());
    // Quitting just sets a flag here, so the test goes on running.
    p.Quit();
    EXPECT_TRUE(p.quitRequested());
}

TEST(PlatformTest, CapturesArePlainFileNamesInTheDataFolderTakenOnce) {
    RecordingPlatform p("/data");
    // A name has to be a single file name. An empty one, a dot name or one with a slash would
    // point at the folder itself or somewhere else.
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"screenShot.png", true}, {"", false},        {".", false},          {"..", false},
        {"../up.png", false},     {"a/b.png", false}, {"/etc/x.png", false}, {"dir/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(p.RequestScreenshot(c.name), c.taken) << c.name;
    EXPECT_EQ(p.TakeScreenshotRequests(),
              std::vector<std::filesystem::path>{"/data/screenShot.png"});
    // Taking the requests empties the pending list, so a picture is not saved twice.
    EXPECT_TRUE(p.TakeScreenshotRequests().empty());
    EXPECT_TRUE(p.RequestScreenshot("screenShot.png"));
    // This list is a history that taking does not clear: the first request and the repeated one
    // are both in it.
    EXPECT_EQ(p.requestedScreenshots().size(), 2u);

    // Without a data folder the picture would land wherever the game was started from.
    RecordingPlatform nowhere("");
    EXPECT_FALSE(nowhere.RequestScreenshot("screenShot.png"));
    EXPECT_TRUE(nowhere.TakeScreenshotRequests().empty());
}

TEST(PlatformTest, TheRecordingPlatformRemembersEachShareAndOpensNothing) {
    RecordingPlatform p("/data");
    std::string error;
    EXPECT_TRUE(p.Share({"Tessaro", "/data/screenShot.png", "image/png", "", true}, error));
    ASSERT_EQ(p.shareRequests().size(), 1u);
    EXPECT_EQ(p.shareRequests()[0].file, "/data/screenShot.png");
    EXPECT_EQ(p.shareRequests()[0].mimeType, "image/png");
    EXPECT_EQ(p.shareRequests()[0].text, "Tessaro");
}
