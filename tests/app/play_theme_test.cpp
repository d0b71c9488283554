#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/theme_content.h"
#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "screens/panel_choose_theme.h"
#include "tests/support/game_harness.h"

// The theme chooser on the running game: which themes it opens, what choosing one does to the
// screen, the board and the record, and how it stops play while it is open.
namespace {
const std::vector<ThemeStyle>& Styles() {
    // Loaded at the first call and kept for the whole test process, so the returned reference
    // stays valid across every launch and quit.
    static const std::vector<ThemeStyle> styles = LoadThemeContent(TESSARO_CONTENT_DIR);
    return styles;
}

// Looks the panel up again at each call, which lets a test quit and launch without keeping a
// reference to the old screen. The cast gives null both for an empty pointer and for a panel of
// another type; since a reference has to be returned, that throws instead of recording a failed
// expectation.
PanelChooseTheme& Chooser() {
    auto* chooser = dynamic_cast<PanelChooseTheme*>(Play().PanelChooseTheme);
    if (chooser == nullptr) throw HarnessFailure("the play screen has no theme chooser");
    return *chooser;
}

// A player past the tutorial with this best score, on the play screen.
void LaunchWithBest(GameHarness& h, int best) {
    // The edit comes before Launch, so the game starts from this record. With the tutorial marked
    // as seen, the usual pieces are dealt and the theme buttons can be reached straight away.
    h.EditRecord([best](DataSaveModule& r) {
        r.IsNotToturial = true;
        r.bestScore = best;
    });
    h.Launch();
    h.RunToPlayScreen();
    h.Frames(20);
}

void OpenChooser(GameHarness& h) {
    h.Click("ChooseTheme");
    h.Frames(20);  // the panel's pop-in
}

// The harness's list of sounds keeps growing, so callers take a count before an action and look
// for a rise of one after it.
long Count(const std::vector<std::string>& sounds, const std::string& name) {
    return std::count(sounds.begin(), sounds.end(), name);
}

// Only x and y are compared, z being left out, and a ten-thousandth of a unit is allowed for
// rounding.
void ExpectAt(Vec3 place, Vec3 want, const char* what) {
    EXPECT_NEAR(place.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(place.y, want.y, 1e-4f) << what;
}

// Exact comparison with no tolerance: a tint has to arrive just as the theme states it.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Every cell wears the tint of its parity in theme `id`.
void ExpectBoardTinted(GameHarness& h, size_t id) {
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            // Cell (2, 5) has the sum 7, which is odd, and so takes cellsOdd; cell (0, 0) takes
            // cellsEven.
            const Color want = (x + y) % 2 == 0 ? Styles()[id].cellsEven : Styles()[id].cellsOdd;
            // ASSERT leaves this helper at the first wrong cell, so a wrongly tinted board gives
            // one message and not 64. The calling test goes on.
            ASSERT_TRUE(Same(h.Cell(x, y).render->color, want))
                << "cell " << x << "," << y << " in " << Styles()[id].name;
        }
    }
}

// The screen wears theme `id`: its pictures, its top background, its tints, its label places.
void ExpectDressedIn(size_t id) {
    const PanelChooseTheme& c = Chooser();
    const Theme& t = c.ListTheme[id];
    EXPECT_EQ(c.themeInUse(), static_cast<int>(id));
    EXPECT_EQ(c.ImageBg->sprite, t.Bg);
    EXPECT_EQ(c.BgBoard->sprite, t.Base_arena);
    EXPECT_EQ(c.ImagePopupBot->sprite, t.Down_popup_Show_block);
    EXPECT_EQ(c.ImagePopupLower->sprite, t.PopupLower);
    EXPECT_EQ(c.PopupBot1->sprite, t.Popup_game_play_03);
    EXPECT_EQ(c.ButtonSetting->sprite, t.ButtonSetting);
    EXPECT_EQ(c.ButtonChooseThem->sprite, t.ButtonChooseThem);
    EXPECT_EQ(c.ButtonChoseChar->sprite, t.ButtonChooseChar);
    // Compares the addresses of the skeleton data, so an equal copy would not pass. The next check
    // asks that track 0 is playing too, as data that was swapped in without starting its animation
    // would leave the background still.
    EXPECT_EQ(c.SpineBgTop->skeleton().get(), t.SkeletonDataAssetTop.get());
    EXPECT_EQ(c.SpineBgTop->CurrentAnimation(0), "animation");
    // The play screen keeps its own pair of tints besides the colours already on the cells; both
    // have to follow the theme.
    EXPECT_TRUE(Same(Play().ColorSprGrid1, Styles()[id].cellsEven));
    EXPECT_TRUE(Same(Play().ColorSprGrid2, Styles()[id].cellsOdd));
    // Relies on the order of the children under TransScore: the first is placed by the score list,
    // the second by the best list.
    ExpectAt(c.TransScore->children()[0]->position(), c.LstTransTScore[id]->position(), "score");
    ExpectAt(c.TransScore->children()[1]->position(), c.LstTransTBest[id]->position(), "best");
    ExpectAt(c.ImagePopupLower->position(), c.LstTransImageLower[id]->position(), "lower");
    for (size_t b = 0; b < c.ButtonTheme.size(); ++b) {
        // Just one button may show the Using picture. Checking all of them catches a previous
        // choice that kept its mark.
        EXPECT_EQ(c.ButtonTheme[b].status->sprite, b == id ? c.Using : c.Used) << b;
    }
    ExpectAt(c.ImgSelect->position(), c.ButtonTheme[id].button->position(), "selection");
}

// One row of the table: the best score to launch with, the count as the dump words it, and the ids
// expected to be open in ascending order.
struct Opening {
    const char* name;
    int best;
    const char* count;
    std::vector<int> open;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Opening. Without it a failing row would be printed as raw bytes.
void PrintTo(const Opening& o, std::ostream* out) {
    *out << o.name;
}

class ThemeOpening : public ::testing::TestWithParam<Opening> {};
}  // namespace

TEST_P(ThemeOpening, OpensTheThemesWhoseScoreTheBestHasReached) {
    const Opening& o = GetParam();
    GameHarness h;
    LaunchWithBest(h, o.best);
    auto d = h.Dump();
    EXPECT_FALSE(d["play"]["popups"]["PanelChooseTheme"]) << "the chooser starts hidden";
    // The list of open themes stays null until the panel is first opened, which tells "not worked
    // out yet" from an empty list.
    EXPECT_TRUE(d["theme"]["open"].is_null()) << "not opened yet";

    OpenChooser(h);
    d = h.Dump();
    EXPECT_TRUE(d["play"]["popups"]["PanelChooseTheme"]);
    EXPECT_EQ(d["theme"]["count"], o.count);
    EXPECT_EQ(d["theme"]["open"], o.open);
    // Ids 1 to 3 are the ones that depend on the best score; 0 and 4 are open in every row of the
    // table.
    for (int id = 1; id <= 3; ++id) {
        const bool open = std::find(o.open.begin(), o.open.end(), id) != o.open.end();
        const PanelChooseTheme::ThemeButton& b = Chooser().ButtonTheme[static_cast<size_t>(id)];
        EXPECT_EQ(b.button->interactable, open) << id;
        EXPECT_EQ(b.lock->activeSelf(), !open) << id;
        EXPECT_EQ(b.status->activeSelf(), open) << id;
        // White leaves a picture's own colours as they are, while ColorGray dims the button and
        // its image together.
        const Color tint = open ? Color{1, 1, 1, 1} : Chooser().ColorGray;
        EXPECT_TRUE(Same(b.button->color, tint)) << id;
        EXPECT_TRUE(Same(b.image->color, tint)) << id;
    }
    const PanelChooseTheme::ThemeButton& always = Chooser().ButtonThemeAds;
    EXPECT_FALSE(always.lock->activeSelf());
    EXPECT_TRUE(always.status->activeSelf());
    EXPECT_TRUE(always.button->interactable);
}

// Each threshold comes with the score just below it, which pins the comparison to "at least": 499
// leaves theme 1 locked and 500 opens it. The count includes the two themes that need no score, so
// 1200 opens 0, 1, 2 and 4 and reads "4/5".
INSTANTIATE_TEST_SUITE_P(Play, ThemeOpening,
                         ::testing::Values(Opening{"NewPlayer", 0, "2/5", {0, 4}},
                                           Opening{"JustBelow500", 499, "2/5", {0, 4}},
                                           Opening{"Exactly500", 500, "3/5", {0, 1, 4}},
                                           Opening{"JustBelow1200", 1199, "3/5", {0, 1, 4}},
                                           Opening{"Exactly1200", 1200, "4/5", {0, 1, 2, 4}},
                                           Opening{"JustBelow1800", 1799, "4/5", {0, 1, 2, 4}},
                                           Opening{"Exactly1800", 1800, "5/5", {0, 1, 2, 3, 4}}),
                         [](const ::testing::TestParamInfo<Opening>& c) {
                             // This becomes part of the test's name, where GoogleTest takes
                             // letters, digits and underscores only and wants no duplicates.
                             return std::string(c.param.name);
                         });

TEST(ThemeTest, OpeningTheChooserSeesTheBadgeEvenWhenClosedWithoutChoosing) {
    GameHarness h;
    LaunchWithBest(h, 600);
    // Written through the running game's own settings, then carried over the quit, because the
    // badge is looked at after a start.
    h.game().settings().SetInt("notificationTheme", 1);
    h.Quit();
    h.Launch();
    h.RunToPlayScreen();
    EXPECT_TRUE(h.Dump()["theme"]["badge"]) << "the start shows the pending badge";

    OpenChooser(h);
    auto d = h.Dump();
    // Both are checked while the panel is still open: it is the opening that clears them, not the
    // closing.
    EXPECT_FALSE(d["theme"]["badge"]);
    EXPECT_EQ(d["theme"]["notificationTheme"], 0);
    h.Click("ButtonOkTheme");
    d = h.Dump();
    EXPECT_FALSE(d["play"]["popups"]["PanelChooseTheme"]);
    EXPECT_FALSE(d["play"]["isFailed"]);
    EXPECT_EQ(d["dataSave"]["IdTheme"], 0) << "nothing was chosen";

    h.Quit();
    h.Launch();
    h.RunToPlayScreen();
    d = h.Dump();
    EXPECT_FALSE(d["theme"]["badge"]) << "seen is seen, across a relaunch";
    EXPECT_EQ(d["settings"]["notificationTheme"], 0);
}

TEST(ThemeTest, ChoosingTheThemeInUseStillSoundsAppliesRecoloursAndSaves) {
    GameHarness h;
    LaunchWithBest(h, 0);
    OpenChooser(h);
    // Undo what the start applied, so that only choosing can bring it back.
    h.Cell(2, 5).render->color = {1, 0, 0, 1};
    Chooser().ImageBg->sprite = nullptr;
    Chooser().SpineBgTop->SetSkeletonData(nullptr);
    Chooser().ButtonSetting->setLocalScale({2, 2, 1});
    // A change the store has not seen: only a save keeps it.
    GameManager::instance->dataSave->isRate = true;
    // Counted after the chooser has opened, so the click that opened it does not enter into the
    // difference.
    const long before = Count(h.Sounds(), "AC_BUTTON");

    h.Click("SetTheme0");
    EXPECT_EQ(Count(h.Sounds(), "AC_BUTTON"), before + 1);
    ExpectDressedIn(0);
    EXPECT_EQ(Chooser().ButtonSetting->localScale(), (Vec3{1, 1, 1})) << "at its natural size";
    ExpectBoardTinted(h, 0);
    EXPECT_TRUE(h.Dump()["play"]["popups"]["PanelChooseTheme"]) << "the chooser stays open";
    h.Quit();
    h.Launch();
    h.Frames(1);
    EXPECT_TRUE(h.Dump()["dataSave"]["isRate"]) << "the choice saved the record";
}

TEST(ThemeTest, EachThemeDressesTheScreenAndTintsTheBoardByParity) {
    GameHarness h;
    LaunchWithBest(h, 1800);
    OpenChooser(h);
    // Theme 0 comes last, so that going back to the starting theme is a real change as well.
    for (const char* button :
         {"SetTheme1", "SetTheme2", "SetTheme3", "SetThemeAds4", "SetTheme0"}) {
        SCOPED_TRACE(button);
        h.Click(button);
        // The id is the last character of the button's name: "SetThemeAds4" ends in '4', and '4' -
        // '0' is 4.
        const auto id = static_cast<size_t>(button[std::string(button).size() - 1] - '0');
        ExpectDressedIn(id);
        ExpectBoardTinted(h, id);
        EXPECT_EQ(h.Dump()["dataSave"]["IdTheme"], id);
    }
}

TEST(ThemeTest, TheChoiceSurvivesARelaunchAndDressesTheScreenBeforeItsFirstFrame) {
    GameHarness h;
    // 1300 lies past the 1200 that theme 2 needs and below the 1800 of theme 3.
    LaunchWithBest(h, 1300);
    OpenChooser(h);
    h.Click("SetTheme2");
    h.Click("ButtonOkTheme");
    h.Quit();

    h.Launch();
    h.RunToPlayScreen();  // its first frame is the last one run
    const auto d = h.Dump();
    EXPECT_EQ(d["dataSave"]["IdTheme"], 2);
    EXPECT_EQ(d["theme"]["inUse"], 2);
    ExpectDressedIn(2);
    ExpectBoardTinted(h, 2);
}

TEST(ThemeTest, ALockedThemeCannotBeChosen) {
    GameHarness h;
    LaunchWithBest(h, 1199);
    OpenChooser(h);
    const auto sounds = h.Sounds();
    for (const char* locked : {"SetTheme2", "SetTheme3"}) h.Click(locked);
    EXPECT_EQ(h.Sounds(), sounds) << "a locked button does nothing, not even its sound";
    ExpectDressedIn(0);
    EXPECT_EQ(h.Dump()["dataSave"]["IdTheme"], 0);
    // A button that is open still works here, so the silence before came from the lock and not
    // from clicks that missed the panel.
    h.Click("SetTheme1");
    ExpectDressedIn(1);
}

TEST(ThemeTest, WhileTheChooserIsOpenNoPieceMovesAndTheTopBarIsInert) {
    GameHarness h;
    LaunchWithBest(h, 0);
    OpenChooser(h);
    EXPECT_TRUE(Play().isFailed);
    const auto sounds = h.Sounds();
    // The same slot is pressed again after the panel closes, so the two presses differ only in
    // whether the chooser is open.
    const int slot = h.FirstWaitingSlot();
    h.Press(Play().listStartBlock[static_cast<size_t>(slot)]->position());
    EXPECT_FALSE(Play().moveBlock->activeSelf()) << "no piece is picked up";
    h.Release();
    for (const char* button : {"ChooseTheme", "ChooseCharacter", "ShowPauseMenu"}) h.Click(button);
    EXPECT_EQ(h.Sounds(), sounds) << "the top bar's buttons are inert";
    EXPECT_TRUE(h.Dump()["play"]["popups"]["PanelChooseTheme"]);

    h.Click("ButtonOkTheme");
    // The earlier list was taken with the chooser open, so the one extra sound belongs to the OK
    // button.
    EXPECT_EQ(Count(h.Sounds(), "AC_BUTTON"), Count(sounds, "AC_BUTTON") + 1);
    EXPECT_FALSE(Play().isFailed);
    h.Press(Play().listStartBlock[static_cast<size_t>(slot)]->position());
    EXPECT_TRUE(Play().moveBlock->activeSelf()) << "play goes on once it is closed";
}

// A damaged or edited record may name a theme there is not.
TEST(ThemeTest, ASavedThemeThatDoesNotExistShowsTheStartingThemeAndSaysSo) {
    // One past the last id, one below the first, and one far outside the range.
    for (int id : {5, -1, 1000000}) {
        SCOPED_TRACE(id);
        GameHarness h;
        h.EditRecord([id](DataSaveModule& r) {
            r.IsNotToturial = true;
            r.IdTheme = id;
        });
        h.Launch();
        h.RunToPlayScreen();
        ExpectDressedIn(0);
        ExpectBoardTinted(h, 0);
        const auto d = h.Dump();
        const std::string line = "theme: there is no theme " + std::to_string(id) +
                                 " (themes are 0 to 4); theme 0 is shown instead";
        // The whole line has to match and to occur once, so a warning repeated at each frame or
        // each lookup would fail.
        EXPECT_EQ(std::count(d["log"].begin(), d["log"].end(), line), 1) << d["log"].dump();
        EXPECT_EQ(d["dataSave"]["IdTheme"], id) << "the record is left as it is until a choice";
        OpenChooser(h);
        // Theme 4 needs no best score, so this record can choose it; the choice then replaces the
        // bad id.
        h.Click("SetThemeAds4");
        EXPECT_EQ(h.Dump()["dataSave"]["IdTheme"], 4);
    }
}
