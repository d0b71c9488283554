#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;
// The count-up starts one second after the popup opens.
constexpr int kCountUpDelayFrames = 60;

LosePopupControl& Popup() {
    return *LosePopupControl::instance;
}

struct CountUp {
    int score;  // the final score
    int best;   // the best score before the game
    int steps;  // frames of counting after the delay
    friend void PrintTo(const CountUp& c, std::ostream* os) {
        *os << "score " << c.score << " over best " << c.best << " in " << c.steps << " steps";
    }
};

class LosePopupCountUp : public ::testing::TestWithParam<CountUp> {};

TEST_P(LosePopupCountUp, CountsToTheScoreInItsStepsThenAllowsReplayAndNamesANewBestOnlyOverTheOld) {
    const CountUp& c = GetParam();
    GameHarness h;
    // No square of two fits on the checkerboard: the game ends as it is restored.
    h.Plant({.rows = kCheckerboard,
             .ids = {kSquare2, kSquare2, kSquare2},
             .score = c.score,
             .best = c.best});
    h.Launch();
    h.RunToPlayScreen();
    h.WaitForLosePopup();
    EXPECT_EQ(Popup().tBest->text, std::to_string(c.best));
    const bool newBest = c.score > c.best;

    h.Frames(kCountUpDelayFrames - 1);
    EXPECT_EQ(Popup().tScore->text, "0");
    EXPECT_FALSE(Popup().canReplay());
    // Step i runs in frame i of the count; replay opens in the frame after the last.
    for (int i = 1; i <= c.steps; ++i) {
        h.Frames(1);
        SCOPED_TRACE(::testing::Message() << "step " << i);
        EXPECT_FALSE(Popup().canReplay());
        EXPECT_EQ(Popup().tScore->text == std::to_string(c.score), i == c.steps);
        EXPECT_FALSE(Popup().ImgNewScore->activeSelf());
    }
    h.Frames(1);
    EXPECT_TRUE(Popup().canReplay());
    EXPECT_EQ(Popup().tScore->text, std::to_string(c.score));
    EXPECT_EQ(Popup().ImgNewScore->activeSelf(), newBest);
    EXPECT_EQ(Popup().tBest->text, std::to_string(newBest ? c.score : c.best));
    EXPECT_EQ(GameManager::instance->dataSave->bestScore, std::max(c.score, c.best));
    EXPECT_EQ(Play().bestScore(), std::max(c.score, c.best));
}

INSTANTIATE_TEST_SUITE_P(Play, LosePopupCountUp,
                         ::testing::Values(CountUp{0, 0, 0}, CountUp{1, 0, 6}, CountUp{10, 50, 23},
                                           CountUp{100, 100, 40}, CountUp{1000, 500, 57}),
                         [](const auto& p) {
                             return "Score" + std::to_string(p.param.score) + "Best" +
                                    std::to_string(p.param.best);
                         });

TEST(LosePopupTest, ReplayIsRefusedSilentlyUntilTheCountEndsAndThenStartsANewGame) {
    GameHarness h;
    // A score in the top tier: the pieces dealt behind the popup come from its weights.
    h.Plant({.rows = kCheckerboard, .ids = {kSquare2, kSquare2, kSquare2}, .score = 3500});
    h.Launch();
    h.RunToPlayScreen();
    h.WaitForLosePopup();
    EXPECT_EQ(h.Dump()["catalogue"]["_levelPercent"], 9);
    const size_t sounds = h.Sounds().size();
    h.Wait(0.5);
    h.Click("bPlayArea");
    EXPECT_TRUE(Play().LosePopup->activeInHierarchy());
    EXPECT_EQ(h.Sounds().size(), sounds);

    h.FramesUntil([] { return Popup().canReplay(); }, 300);
    h.Click("bPlayArea");
    EXPECT_FALSE(Play().LosePopup->activeInHierarchy());
    EXPECT_EQ(h.Sounds().at(sounds), "AC_BUTTON");
    // The board entry: eight column steps, then the deal, then the pieces' pop-in.
    h.Wait(0.5);
    EXPECT_FALSE(Play().isFailed);
    EXPECT_EQ(Play().score(), 0);
    EXPECT_EQ(h.Dump()["topBar"]["score"], "0");
    EXPECT_EQ(Play().bestScore(), 3500);
    EXPECT_EQ(h.Dump()["topBar"]["best"], "3500");
    // A new game deals from the first tier again.
    EXPECT_EQ(h.Dump()["catalogue"]["_levelPercent"], 0);
    EXPECT_TRUE(h.FilledCells().empty());
    std::set<int> colors;
    for (const Block* b : Play().listStartBlock) {
        EXPECT_TRUE(b->activeSelf());
        colors.insert(static_cast<int>(b->blockColor()));
    }
    EXPECT_EQ(colors.size(), 3u);
    // And it plays: any piece fits in the middle of an empty board.
    h.Drag(0, 3, 3);
    EXPECT_GT(Play().score(), 0);
}
}  // namespace
