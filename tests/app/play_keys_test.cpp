// Playing without a mouse: the keyboard and a gamepad make the same moves as a drag, with its
// rules, sounds and saves. Each scenario runs once with the keys and once with the pad.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "tests/app/key_play.h"
#include "tests/support/game_harness.h"
#include "tutorial/tutorial_control.h"

namespace {
using namespace shipped;
using namespace key_play;

class PlayWithout : public ::testing::TestWithParam<Controls> {};

TEST_P(PlayWithout, APieceIsPickedUpMovedWithTheDragsHintAndDroppedToClearALine) {
    const Controls& c = GetParam();
    GameHarness h;
    h.PlayFrom(kRowGap);
    Pick(h, c, 0);
    EXPECT_EQ(h.Sounds().back(), "AC_TAKE_BLOCK");
    EXPECT_FALSE(Play().listStartBlock[0]->activeSelf());
    EXPECT_TRUE(Play().moveBlock->activeSelf());
    // It comes up on the board, where the last cell was (the middle, at first) and it fits.
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 3}));
    EXPECT_TRUE(Focus(h).is_null()) << "the held piece is what the keys move";

    MoveTo(h, c, 0, 7);
    EXPECT_TRUE(h.Cell(0, 7).subGrid->activeSelf()) << "the drop hint";
    EXPECT_EQ(h.Cell(0, 7).subRender->color.a, Grid::col2.a);
    for (int x = 1; x < 8; ++x) EXPECT_TRUE(h.Cell(x, 7).beforeBlockSprite) << "highlight " << x;
    // Off the line, the highlight goes; back on it, it comes again.
    Press(h, c, c.up);
    EXPECT_FALSE(h.Cell(3, 7).beforeBlockSprite);
    EXPECT_FALSE(h.Cell(0, 7).subGrid->activeSelf());
    Press(h, c, c.down);
    EXPECT_TRUE(h.Cell(3, 7).beforeBlockSprite);

    Press(h, c, c.confirm);
    EXPECT_TRUE(Keys(h)["held"].is_null());
    h.Wait(0.8);
    EXPECT_TRUE(h.FilledCells().empty()) << "the row is cleared";
    EXPECT_GT(Play().score(), 1) << "one block and the line's bonus";
    const std::vector<std::string> sounds = h.Sounds();
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sounds.end() - 3, sounds.end()),
              (std::vector<std::string>{"AC_TAKE_BLOCK", "AC_PUT_BLOCK", "AC_MATCH_1"}));
    EXPECT_EQ(h.Dump()["dataSave"]["currentScore"], Play().score()) << "saved as after a drag";
}

TEST_P(PlayWithout, ADropWhereThePieceDoesNotFitSendsItBackAsADragWould) {
    const Controls& c = GetParam();
    GameHarness h;
    h.PlayFrom({.rows = {"........", "........", "........", "........", "....1...", "........",
                         "........", "........"},
                .ids = {kSquare2, kSingle, kSingle}});
    Pick(h, c, 0);
    // The square's origin is its top left block: at (3, 3) it covers the block at (4, 4).
    MoveTo(h, c, 3, 3);
    EXPECT_EQ(Play().moveBlock->listBlockCell[2][2]->color.a, Block::col2.a)
        << "see-through where it cannot go";
    EXPECT_FALSE(h.Cell(3, 3).subGrid->activeSelf()) << "no drop hint";
    Press(h, c, c.confirm);
    h.Wait(0.8);
    EXPECT_TRUE(Play().listStartBlock[0]->activeSelf());
    EXPECT_FALSE(Play().moveBlock->activeSelf());
    EXPECT_EQ(h.FilledCells(), (std::vector<std::array<int, 2>>{{4, 4}}));
    EXPECT_EQ(Play().score(), 0);
    EXPECT_EQ(h.Sounds().back(), "AC_PUT_BLOCK");
}

TEST_P(PlayWithout, BackSendsAHeldPieceBackAndThePauseOpensOnlyWithNoneHeld) {
    const Controls& c = GetParam();
    GameHarness h;
    h.PlayFrom(kRowGap);
    Pick(h, c, 1);
    Press(h, c, c.back);
    EXPECT_FALSE(Shown(Play().PausePopup));
    h.Wait(0.8);
    EXPECT_TRUE(Play().listStartBlock[1]->activeSelf());
    EXPECT_EQ(h.FilledCells().size(), 7u);
    EXPECT_FALSE(Shown(Play().PausePopup));

    // A pad's B only goes back; Start pauses. Escape does either.
    if (c.pad) {
        Press(h, c, c.back);
        EXPECT_FALSE(Shown(Play().PausePopup));
    }
    Press(h, c, c.menu);
    EXPECT_TRUE(Shown(Play().PausePopup));
    EXPECT_TRUE(Play().isFailed);
}

TEST_P(PlayWithout, ThePausePanelLeadsToTheQuitPanelWhoseNoGoesBackToTheBoard) {
    const Controls& c = GetParam();
    GameHarness h;
    h.LaunchToPlay();
    Press(h, c, c.menu);
    ASSERT_TRUE(Shown(Play().PausePopup));
    h.Frames(1);
    EXPECT_EQ(Focus(h), "ButtonContinue");
    EXPECT_EQ(Keys(h)["panel"], "PausePopup");
    Press(h, c, c.down);
    EXPECT_EQ(Focus(h), "ButtonRestart");
    Press(h, c, c.down);
    EXPECT_EQ(Focus(h), "ButtonQuit");
    Press(h, c, c.confirm);
    ASSERT_TRUE(Shown(Play().QuitGamePopup));
    EXPECT_FALSE(Shown(Play().PausePopup));
    h.Frames(1);
    EXPECT_EQ(Focus(h), "BNo") << "a question opens on its safe answer";
    Press(h, c, c.left);
    EXPECT_EQ(Focus(h), "BYes");
    Press(h, c, c.right);
    EXPECT_EQ(Focus(h), "BNo");
    Press(h, c, c.confirm);
    EXPECT_FALSE(Shown(Play().QuitGamePopup));
    EXPECT_FALSE(Play().isFailed);
    EXPECT_FALSE(h.game().platform().quitRequested());
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    EXPECT_TRUE(Keys(h)["panel"].is_null());
}

TEST_P(PlayWithout, EveryButtonOfTheGameOverPopupIsReachedAndPressed) {
    const Controls& c = GetParam();
    GameHarness h;
    h.PlayFrom(kLostAlready);
    h.WaitForLosePopup();
    h.Frames(1);
    // The pointer was never used, but neither were the keys: the first press shows the focus.
    EXPECT_TRUE(Focus(h).is_null());
    Press(h, c, c.right);
    EXPECT_EQ(Focus(h), "bPlay");
    EXPECT_EQ(Keys(h)["panel"], "LosePopup");

    Press(h, c, c.right);
    EXPECT_EQ(Focus(h), "bLeaderboardClick");
    Press(h, c, c.confirm);
    h.FramesUntil(
        [&h] {
            return h.Dump()["services"]["leaderboard"]["service"]["leaderboardShown"].get<bool>();
        },
        60);
    h.Frames(1);
    EXPECT_EQ(Focus(h), "CloseLeaderboard") << "the panel over the popup has the keys";
    Press(h, c, c.back);
    EXPECT_FALSE(h.Dump()["services"]["leaderboard"]["service"]["leaderboardShown"]);
    h.Frames(1);
    EXPECT_EQ(Focus(h), "bLeaderboardClick") << "back where it was";

    Press(h, c, c.right);
    EXPECT_EQ(Focus(h), "bRateClick");
    Press(h, c, c.confirm);
    EXPECT_EQ(h.Dump()["platform"]["openedUrls"].size(), 1u);
    Press(h, c, c.right);
    EXPECT_EQ(Focus(h), "bShare");
    Press(h, c, c.confirm);
    h.FramesUntil([&h] { return h.Dump()["share"]["requests"].size() == 1; }, 10);
    Press(h, c, c.back);
    EXPECT_TRUE(Shown(Play().LosePopup)) << "the game-over popup stays";

    for (int i = 0; i < 3; ++i) Press(h, c, c.left);
    EXPECT_EQ(Focus(h), "bPlay");
    h.FramesUntil([] { return LosePopupControl::instance->canReplay(); }, 300);
    Press(h, c, c.confirm);
    EXPECT_FALSE(Shown(Play().LosePopup));
    h.Wait(0.5);
    EXPECT_FALSE(Play().isFailed) << "a new game";
}

// Four moves (a line cleared, the slots refilled, one more) made with drags, and the same moves
// made with the keys or the pad, on the same seed.
struct Move {
    int slot, x, y;
};
constexpr Move kMoves[] = {{0, 0, 7}, {1, 5, 2}, {2, 2, 6}, {0, 6, 0}};

// What a game leaves behind: its record (less what the wall clock writes at each save), its
// sounds and its analytics events.
struct Played {
    ordered_json record;
    std::vector<std::string> sounds;
    ordered_json analytics;
};

// The moves made by drags, or with the controls given. One game at a time: a run's objects are
// the process's single instances.
Played PlayMoves(const Controls* controls) {
    GameHarness h;
    h.DealOnly(kSingle);
    h.PlayFrom(kRowGap, 7);
    for (const Move& m : kMoves) {
        if (controls == nullptr) {
            h.Drag(m.slot, m.x, m.y);
        } else {
            KeyMove(h, *controls, m.slot, m.x, m.y);
        }
    }
    EXPECT_GT(Play().score(), 4) << "a line was cleared";
    ordered_json record = h.Dump()["dataSave"];
    for (const char* clock : {"date", "todayDate", "numBlockInDayCount"}) record.erase(clock);
    return {record, h.Sounds(), h.Dump()["analytics"]};
}

TEST_P(PlayWithout, TheSameMovesSaveTheSameRecordAsDragsWithTheSameSoundsAndEvents) {
    const Played dragged = PlayMoves(nullptr);
    const Played keyed = PlayMoves(&GetParam());
    EXPECT_EQ(keyed.record, dragged.record);
    EXPECT_EQ(keyed.sounds, dragged.sounds);
    EXPECT_EQ(keyed.analytics, dragged.analytics);
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, PlayWithout, ::testing::Values(kKeyboard, kGamepad),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(KeysTest, DigitsAndTabSwapTheHeldPieceForAnotherThatFitsWithNothingMovedOrSaved) {
    GameHarness h;
    // The cross of the line tests, with all three slots full: the bar of five fits nowhere.
    h.PlayFrom({.rows = kCross.rows, .ids = {kSingle, kBar5Down, kSingle}});
    const ordered_json saved = h.Dump()["settings"]["odvuzhy"];
    h.Key("1");
    h.Key("3");
    EXPECT_EQ(Keys(h)["held"], 2);
    EXPECT_TRUE(Play().listStartBlock[0]->activeSelf()) << "back in its slot";
    EXPECT_FALSE(Play().listStartBlock[2]->activeSelf());
    EXPECT_FALSE(Play().moveBlock->listBlockCell[2][2]->color.a < 1) << "it fits where it is";
    // Tab goes round to the next piece that fits: past the bar, to slot 0.
    h.Key("Tab");
    EXPECT_EQ(Keys(h)["held"], 0);
    // The bar cannot be picked up, so the piece held stays held.
    h.Key("2");
    EXPECT_EQ(Keys(h)["held"], 0);
    EXPECT_EQ(h.Sounds(), (std::vector<std::string>{"AC_BatDauChoi", "AC_TAKE_BLOCK",
                                                    "AC_TAKE_BLOCK", "AC_TAKE_BLOCK"}));
    h.Wait(1);
    EXPECT_EQ(h.Dump()["settings"]["odvuzhy"], saved);
    EXPECT_EQ(h.FilledCells().size(), 14u);
}

TEST(KeysTest, AHeldPieceStopsWhereItsBlocksWouldLeaveTheBoard) {
    GameHarness h;
    h.PlayFrom({.ids = {kBar5Across, kBar4Down, kSingle}});
    struct Case {
        const char* slot;
        const char* key;
        std::array<int, 2> stop;
    };
    // The bar of five across spans its origin's column and two either side; the bar of four down
    // one row above its origin and two below. Each piece comes up where the last was let go.
    const Case cases[] = {{"1", "Right", {5, 3}}, {"1", "Left", {2, 3}},  {"2", "Up", {2, 1}},
                          {"2", "Down", {2, 5}},  {"3", "Right", {7, 5}}, {"3", "Up", {7, 0}}};
    for (const Case& c : cases) {
        h.Key(c.slot);
        for (int i = 0; i < 9; ++i) h.Key(c.key);
        EXPECT_EQ(Keys(h)["cell"], ordered_json(c.stop)) << c.slot << " " << c.key;
    }
}

TEST(KeysTest, AfterThePointerTheFirstKeyOnlyShowsTheFocusAndTheTopBarIsReachedToo) {
    GameHarness h;
    h.LaunchToPlay();
    h.Key("Right");
    EXPECT_EQ(Focus(h), "StartBlock0") << "shown where it is, not moved";
    h.Key("Right");
    EXPECT_EQ(Focus(h), "StartBlock1");
    // A tap on the board, away from every button: the pointer has the game again.
    h.Press(h.CellPosition(0, 0));
    h.Release();
    EXPECT_TRUE(Focus(h).is_null());
    h.Key("Return");
    EXPECT_EQ(Focus(h), "StartBlock1");
    EXPECT_TRUE(Keys(h)["held"].is_null()) << "that Enter only showed the focus";
    h.Key("Return");
    EXPECT_EQ(Keys(h)["held"], 1);
    // The pointer pressed takes the held piece over: it follows the pointer and is let go with it
    // (above the board's top row, so it goes back).
    h.Press(h.CellPosition(7, 0));
    EXPECT_TRUE(Keys(h)["held"].is_null());
    EXPECT_TRUE(Play().moveBlock->activeSelf());
    h.Release();
    h.Wait(0.8);
    EXPECT_TRUE(Play().listStartBlock[1]->activeSelf());
    EXPECT_TRUE(h.FilledCells().empty());

    // From the pieces up to the top bar's buttons, the first key only showing the focus again.
    h.Key("Up");
    EXPECT_EQ(Focus(h), "StartBlock1");
    h.Key("Up");
    for (int i = 0; i < 3 && Focus(h) != "ShowPauseMenu"; ++i) h.Key("Right");
    ASSERT_EQ(Focus(h), "ShowPauseMenu");
    h.Key("Left");
    EXPECT_EQ(Focus(h), "ChooseCharacter");
    h.Key("Return");
    ASSERT_TRUE(Shown(Play().PanelChooseCharacter));
    h.Frames(1);
    EXPECT_EQ(Focus(h), "ButtonOkCharacter");
    h.Key("Up");
    EXPECT_EQ(Keys(h)["panel"], "PanelChooseCharacter");
    EXPECT_NE(Focus(h), "ButtonOkCharacter") << "onto a card";
    h.Key("Escape");
    EXPECT_FALSE(Shown(Play().PanelChooseCharacter));
}

TEST(KeysTest, TheTutorialTakesAKeyMoveOnlyOntoItsTarget) {
    GameHarness h;
    h.LaunchToPlay(1, false);
    const TutorialControl& tutorial = *TutorialControl::instance;
    h.FramesUntil([] { return Play().listStartBlock[1]->activeSelf(); }, 120);
    h.Key("2");
    // It comes up on the target, where the hand points.
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 7}));
    h.Key("Up");
    h.Key("Return");
    h.Wait(0.8);
    EXPECT_EQ(tutorial.count, 0) << "off the target, the piece goes back";
    EXPECT_TRUE(Play().listStartBlock[1]->activeSelf());
    h.Key("2");
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 7}));
    h.Key("Return");
    h.Wait(0.8);
    EXPECT_EQ(tutorial.count, 1);
}

}  // namespace
