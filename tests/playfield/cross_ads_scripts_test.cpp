/*
 * Runs the cross-promotion panel's controller through real frames and checks when the panel opens,
 * which of its two alternating tiles shows, and what a press does. A test sets the launch mark and
 * the scripted remote value first, then adds a panel and steps the world, since the controller
 * does its starting work in that first frame. Presses end in WatchingPlatform, which records links
 * instead of opening them. The flag API::IsPauseSystem is static and therefore shared by all the
 * tests.
 */
#include "screens/cross_ads_scripts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/api.h"
#include "tests/playfield/playfield_fixture.h"
#include "tests/support/scripted_clients.h"

namespace {
// Remembers, with each link it is asked to open, whether the game had said beforehand that it
// sends the player away.
class WatchingPlatform final : public Platform {
public:
    struct Opened {
        std::string url;
        bool pauseSystemSet;
    };

    std::filesystem::path DataFolder() const override { return {}; }
    bool OpenURL(std::string_view url) override {
        // The flag is copied at the moment of the call. Looking at it after the press could not
        // tell whether it was set before the link was opened or only afterwards.
        opened.push_back({std::string(url), API::IsPauseSystem});
        return true;
    }

    std::vector<Opened> opened;

protected:
    bool OpenShare(const ShareRequest&, std::string&) override { return true; }
};

class CrossAdsScriptsTest : public ::testing::Test {
protected:
    // A press leaves the flag true and it outlives the fixture, so it is cleared on both sides of
    // a test. Otherwise one test's press would look like the next one's.
    CrossAdsScriptsTest() { API::IsPauseSystem = false; }
    ~CrossAdsScriptsTest() override { API::IsPauseSystem = false; }

    // A panel with its two alternating tiles, as the play screen lays it out.
    CrossAdsScripts& AddPanel() {
        auto& ads = world.screenRoot().AddChild<CrossAdsScripts>(runtime, links);
        // The fields are filled in before the world steps, because the start in the first frame
        // already works with the panel and its tiles.
        ads.CrossAds = &ads.AddChild<Node>("CrossAds");
        ads.Popsy = &ads.CrossAds->AddChild<Node>("Popsy");
        ads.Mindle = &ads.CrossAds->AddChild<Node>("Mindle");
        ads.audio = &audio;
        return ads;
    }

    void SetRemoteValue(int64_t value) {
        // Replaces a value set earlier, so a test can change it between two starts; a plain insert
        // would keep the old one.
        remote.values.insert_or_assign(CrossAdsScripts::kRemoteKey, value);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }

    // Members are built from top to bottom, and the order matters: runtime takes services and
    // platform, while api needs the world's root to hang from and remote to point at, so it has to
    // come after both.
    TestServices services;
    WatchingPlatform platform;
    Runtime runtime{services.log,   services.random,     *services.settings, platform,
                    services.clock, services.dir.path(), services.audio};
    World world;
    ScriptedRemoteConfig remote;
    ApiServices HubServices() {
        ApiServices hub;
        hub.remoteConfig = &remote;
        return hub;
    }
    API& api = world.screenRoot().AddChild<API>(services.log, HubServices());
    AudioManager& audio = world.screenRoot().AddChild<AudioManager>();
    CrossAdsLinks links{"https://q.example/quarrio", "https://p.example/popsy",
                        "https://d.example/quadrel", "https://m.example/mindleworks"};
};

TEST_F(CrossAdsScriptsTest, TheFirstStartMarksTheFirstLaunchAndShowsNothingWhateverTheRemoteValue) {
    SetRemoteValue(1);
    CrossAdsScripts& ads = AddPanel();
    EXPECT_FALSE(services.settings->HasKey("FirtOpen"));
    Frames(1);
    EXPECT_FALSE(ads.CrossAds->activeSelf());
    EXPECT_EQ(services.settings->GetInt("FirtOpen", 0), 1);

    // The mark stays: the next start is a later launch.
    CrossAdsScripts& next = AddPanel();
    Frames(1);
    EXPECT_TRUE(next.CrossAds->activeSelf());
    // Still 1 after a second start: the entry marks that a launch has happened and does not count
    // launches.
    EXPECT_EQ(services.settings->GetInt("FirtOpen", 0), 1);
}

// The value is a 64-bit integer: one whose low 32 bits are all zero is still not zero.
TEST_F(CrossAdsScriptsTest, ALaterStartOpensThePanelOnlyWhenTheRemoteValueIsNotZero) {
    // With the mark already stored, each start below counts as a later launch and the remote value
    // alone decides.
    services.settings->SetInt("FirtOpen", 1);
    const struct {
        int64_t value;
        bool opens;
    } cases[] = {{0, false},
                 {1, true},
                 {-1, true},
                 {int64_t{1} << 32, true},
                 {std::numeric_limits<int64_t>::min(), true}};
    for (const auto& c : cases) {
        SetRemoteValue(c.value);
        CrossAdsScripts& ads = AddPanel();
        Frames(1);
        EXPECT_EQ(ads.CrossAds->activeSelf(), c.opens) << c.value;
        // A zero hides the panel child only; the controller's own node stays active.
        EXPECT_TRUE(ads.activeSelf());
        // The panel is removed, and a frame run, before the next case adds its own, so cases do
        // not pile up in the world.
        ads.Destroy();
        Frames(1);
    }
    EXPECT_EQ(services.settings->GetInt("FirtOpen", 0), 1);
}

TEST_F(CrossAdsScriptsTest, EachStartShowsExactlyOneOfPopsyAndMindleworksAboutHalfTheTime) {
    // For 2000 even choices the standard deviation is sqrt(2000 * 0.5 * 0.5) = 22.4. Five of them
    // make 112, so a count from 888 to 1112 passes and chance alone will hardly ever fail the
    // test.
    constexpr int kStarts = 2000;
    std::vector<CrossAdsScripts*> panels;
    for (int i = 0; i < kStarts; ++i) panels.push_back(&AddPanel());
    Frames(1);
    int popsy = 0;
    for (const CrossAdsScripts* ads : panels) {
        // activeSelf reads the tile's own switch, so the choice can be checked whether or not the
        // panel around it is open. Unequal switches mean exactly one tile is on.
        ASSERT_NE(ads->Popsy->activeSelf(), ads->Mindle->activeSelf());
        if (ads->Popsy->activeSelf()) ++popsy;
    }
    // Five standard deviations either side of half.
    EXPECT_NEAR(popsy, kStarts / 2, 112);
}

TEST_F(CrossAdsScriptsTest, EachTileSaysTheGameSendsThePlayerAwayThenOpensItsOwnLink) {
    services.settings->SetInt("FirtOpen", 1);
    SetRemoteValue(1);
    CrossAdsScripts& ads = AddPanel();
    Frames(1);
    const struct {
        void (CrossAdsScripts::*press)();
        const char* link;
    } tiles[] = {{&CrossAdsScripts::ButtonCrossAdsQuarrio, "https://q.example/quarrio"},
                 {&CrossAdsScripts::ButtonCrossAdsPopsy, "https://p.example/popsy"},
                 {&CrossAdsScripts::ButtonCrossAdsQuadrel, "https://d.example/quadrel"},
                 {&CrossAdsScripts::ButtonCrossAdsMindleworks, "https://m.example/mindleworks"}};
    for (const auto& tile : tiles) {
        // The press before left the flag true; without this reset the later tiles would pass even
        // if they did not set it.
        API::IsPauseSystem = false;
        (ads.*tile.press)();
        ASSERT_FALSE(platform.opened.empty());
        EXPECT_EQ(platform.opened.back().url, tile.link);
        EXPECT_TRUE(platform.opened.back().pauseSystemSet) << tile.link;
        EXPECT_TRUE(API::IsPauseSystem);
        EXPECT_EQ(audio.played().back(), AudioClipType::AC_BUTTON);
        // The panel stays for the player's return.
        EXPECT_TRUE(ads.CrossAds->activeInHierarchy());
    }
    // The loop looks only at the latest entry, so the totals are what catches a press that opened
    // two links or clicked twice.
    EXPECT_EQ(platform.opened.size(), 4u);
    EXPECT_EQ(audio.played().size(), 4u);
}

TEST_F(CrossAdsScriptsTest, CloseHidesThePanelWithItsControllerForGood) {
    services.settings->SetInt("FirtOpen", 1);
    SetRemoteValue(1);
    CrossAdsScripts& ads = AddPanel();
    Frames(1);
    ASSERT_TRUE(ads.CrossAds->activeInHierarchy());
    ads.ButtonClose();
    // Half a second of frames, enough for a panel that comes back on a later frame to be noticed.
    Frames(30);
    // Closing switches off the controller's node, and the panel below it disappears with its
    // parent, whatever its own switch says.
    EXPECT_FALSE(ads.activeSelf());
    EXPECT_FALSE(ads.CrossAds->activeInHierarchy());
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_BUTTON});
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_FALSE(API::IsPauseSystem);
}
}  // namespace
