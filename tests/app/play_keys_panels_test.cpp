// Every button of every panel and popup is reached with the keys, and a full-screen ad takes the
// keys over the game beneath it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/focus.h"
#include "playfield/gameplay_control.h"
#include "tests/app/key_play.h"
#include "tests/support/game_harness.h"

namespace {
using namespace key_play;

// Every panel and popup, opened as a player opens it (or, for those the game opens itself, shown
// as the game shows them), with the buttons it is documented to have.
struct PanelCase {
    // The node's name under the screen root. It is also what the key state reports as the panel in
    // charge, and the test's name suffix.
    const char* panel;
    std::function<void(GameHarness&)> open;
    // Names that must be among the stops. The test also compares the number of stops with the
    // panel's pressable nodes, so a button left out of this set still has to be reached.
    std::set<std::string> buttons;
    // GoogleTest finds this friend through its argument's type and prints the panel's name for a
    // failing case in place of the struct's raw bytes.
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.panel; }
};

// The name must belong to a node under the screen root, as the result of the search is used
// without a check. The frame lets the game take in the change before the caller looks.
void ShowNode(GameHarness& h, const std::string& name) {
    h.game().world().screenRoot().Find(name)->SetActive(true);
    h.Frames(1);
}

class EveryPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(EveryPanel, TabGoesRoundEveryButtonOfThePanelAndNoneBeyondIt) {
    const PanelCase& c = GetParam();
    GameHarness h;
    h.LaunchToPlay();
    c.open(h);
    h.Frames(1);
    Node& panel = *h.game().world().screenRoot().Find(c.panel);
    ASSERT_TRUE(Shown(&panel));
    // Opened with the pointer, the first Tab only shows the focus.
    if (Focus(h).is_null()) h.Key("Tab");
    // The stop the round starts from. Focus must be non-null by now, as a JSON null does not
    // convert to a string.
    const std::string first = Focus(h);
    std::set<std::string> reached;
    // The limit only ends a round that never closes: the largest set listed, the character
    // panel's, has 10 + 2 = 12 buttons. Running out of turns leaves the focus away from the first
    // stop, which the check after the loop reports.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Keys(h)["panel"], c.panel);
        reached.insert(Focus(h).get<std::string>());
        h.Key("Tab");
        if (Focus(h) == first) break;
    }
    EXPECT_EQ(Focus(h), first) << "round to where it began";
    for (const std::string& b : c.buttons) EXPECT_TRUE(reached.contains(b)) << b;
    // The set drops repeats, so equal sizes mean that as many different stops were made as the
    // panel has pressable nodes.
    EXPECT_EQ(reached.size(), focus::Pressables(panel).size());
}

// Numbering starts at 0: Numbered("SetTheme", 4) gives SetTheme0 to SetTheme3. A count of 0 gives
// an empty set.
std::set<std::string> Numbered(const std::string& name, int count) {
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) names.insert(name + std::to_string(i));
    return names;
}

// Works on its own copy of the set, so a call to Numbered can be passed straight in and the
// enlarged set returned.
std::set<std::string> With(std::set<std::string> names, std::initializer_list<std::string> more) {
    names.insert(more);
    return names;
}

// The last argument names each test after its panel, so panel names must be unique here and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ThePlayScreen, EveryPanel,
    ::testing::Values(PanelCase{"PausePopup",
                                [](GameHarness& h) { h.Key("Escape"); },
                                {"ButtonContinue", "ButtonRestart", "ButtonQuit", "ButtonSound"}},
                      PanelCase{"QuitGamePopup",
                                [](GameHarness& h) {
                                    // The quit popup is reached by way of the pause popup: Escape
                                    // opens that one, and its ButtonQuit leads on.
                                    h.Key("Escape");
                                    h.Click("ButtonQuit");
                                },
                                {"BYes", "BNo"}},
                      PanelCase{"PanelChooseTheme", [](GameHarness& h) { h.Click("ChooseTheme"); },
                                With(Numbered("SetTheme", 4), {"SetThemeAds4", "ButtonOkTheme"})},
                      PanelCase{"PanelChooseCharacter",
                                [](GameHarness& h) { h.Click("ChooseCharacter"); },
                                With(Numbered("ButtonSetCharacter", 10),
                                     {"ButtonSetCharacterAds10", "ButtonOkCharacter"})},
                      PanelCase{"RatePopup",
                                [](GameHarness& h) { ShowNode(h, "RatePopup"); },
                                {"Rate", "Later", "Close"}},
                      PanelCase{"CrossAds",
                                [](GameHarness& h) { ShowNode(h, "CrossAds"); },
                                {"ButtonCrossAdsQuarrio", "ButtonCrossAdsQuadrel", "ButtonClose"}},
                      PanelCase{"LosePopup",
                                [](GameHarness& h) { ShowNode(h, "LosePopup"); },
                                {"bPlay", "bLeaderboardClick", "bRateClick", "bShare"}},
                      PanelCase{"LeaderboardPopup",
                                [](GameHarness& h) { ShowNode(h, "LeaderboardPopup"); },
                                {"CloseLeaderboard"}}),
    [](const auto& p) { return std::string(p.param.panel); });

TEST(KeysTest, AFullScreenAdTakesTheKeysAndClosesWithThem) {
    GameHarness h;
    h.ads = AdBehaviour::Load;
    h.LaunchToPlay();
    Platform& app = h.game().platform();
    // Pausing and resuming the app brings up the ad, with a frame after each for the game to act
    // on it. A failed ASSERT in here leaves only the lambda; the test itself goes on.
    auto showAd = [&] {
        app.NotifyPause(true);
        h.Frames(1);
        app.NotifyPause(false);
        h.Frames(1);
        ASSERT_EQ(h.game().houseAds().fullScreen().kind, HouseAds::FullScreen::Kind::Interstitial);
    };
    showAd();
    h.Key("Escape");
    EXPECT_EQ(h.game().houseAds().fullScreen().kind, HouseAds::FullScreen::Kind::None);
    // Two frames more, so that an Escape acted on late by the game below would show as an open
    // pause popup.
    h.Frames(2);
    EXPECT_FALSE(Shown(Play().PausePopup)) << "the Escape that closed the ad opens nothing";

    // The next is loaded half a second after the last closed.
    h.Wait(1);
    showAd();
    // On the board this key picks up the piece in the first slot.
    h.Key("1");
    EXPECT_TRUE(Keys(h)["held"].is_null()) << "no piece is picked up under the ad";
    EXPECT_EQ(Focus(h), "CloseInterstitial");
    EXPECT_EQ(Keys(h)["panel"], "HouseAdView");
    // Return closes the ad by pressing the focused close button, where Escape needed no focus.
    // Were it to reach the board as well, a piece could end up held.
    h.Key("Return");
    EXPECT_EQ(h.game().houseAds().fullScreen().kind, HouseAds::FullScreen::Kind::None);
    h.Frames(2);
    EXPECT_FALSE(Shown(Play().PausePopup));
    EXPECT_TRUE(Keys(h)["held"].is_null());
}

}  // namespace
