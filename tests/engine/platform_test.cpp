#include "engine/io/platform.h"

#include <gtest/gtest.h>

TEST(PlatformTest, OpensOnlyPlainWebAddresses) {
    RecordingPlatform p("/tmp");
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
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p.inBackground());
    p.Quit();
    EXPECT_TRUE(p.quitRequested());
}
