#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;
constexpr int kCheckerboardBlocks = 32;

void ExpectNoGameInProgress(const nlohmann::ordered_json& record, int best) {
    EXPECT_EQ(record["currentScore"], 0);
    EXPECT_EQ(record["board"], std::vector<int>(64, 0));
    EXPECT_EQ(record["boardColor"], std::vector<int>(64, 0));
    EXPECT_EQ(record["startIds"], (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(record["startBlockColor"], (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(record["startBlockVisible"], (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(record["bestScore"], best);
}

// The record as the store holds it: what the next launch reads.
nlohmann::ordered_json StoredRecord(GameHarness& h) {
    h.Quit();
    h.Launch();
    h.Frames(1);
    return h.Dump()["dataSave"];
}

TEST(GameOverTest, ARestoredGameWhereNothingFitsIsLostAsTheBoardIsBuilt) {
    GameHarness h;
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
    const auto d = h.Dump();
    EXPECT_TRUE(d["play"]["isFailed"]);
    EXPECT_TRUE(d["play"]["isLost"]);
    // The hub's login at start, then the lost game.
    EXPECT_EQ(d["analytics"],
              nlohmann::ordered_json::parse(R"([{"name":"login","parameter":null,"value":null},
                                                                {"name":"TimePlay","parameter":"Lose","value":0.0}])"));
    EXPECT_EQ(Play().character->CurrentAnimation(0), "sad");
    for (const Block* b : Play().listStartBlock) EXPECT_FALSE(b->haveMatchPos());

    // Nothing can be picked up any more.
    h.Press(Play().listStartBlock[0]->position());
    h.Release();
    EXPECT_FALSE(Play().moveBlock->activeSelf());
    EXPECT_TRUE(Play().listStartBlock[0]->activeSelf());

    h.WaitForLosePopup();
    h.Frames(1);
    EXPECT_EQ(h.Dump()["analytics"].back(),
              nlohmann::ordered_json::parse(R"({"name":"Score","parameter":"Turn","value":120})"));
    ExpectNoGameInProgress(StoredRecord(h), 500);
}

TEST(GameOverTest, TheBlocksFadeOneAFrameOverASecondEachAndThePopupFollowsTheWaits) {
    GameHarness h;
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
    const size_t soundsAtLoss = h.Sounds().size();
    EXPECT_EQ(h.Sounds().back(), "AC_LOSE_EFFECT");
    // For each block: the frame its fade began (alpha below 1) and the frame it was as good as
    // gone (the sum of float frame times may need one pass more to reach 0 itself).
    struct Fade {
        int began = -1, ended = -1;
    };
    std::vector<Fade> fades(64);
    int frame = 0;
    for (; frame < 100; ++frame) {
        for (const Grid* g : Play().listAllGrids) {
            Fade& f = fades[static_cast<size_t>(g->X * 8 + g->Y)];
            const float alpha = g->subRender->color.a;
            if (f.began < 0 && alpha < 1) f.began = frame;
            if (f.ended < 0 && alpha < 1e-5f) f.ended = frame;
            // Faded blocks stay on the board, filled, until the popup clears it.
            EXPECT_EQ(g->haveBlockCell(), (g->X + g->Y) % 2 == 1);
        }
        h.Frames(1);
    }
    std::vector<int> began;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const Fade& f = fades[static_cast<size_t>(x * 8 + y)];
            if ((x + y) % 2 == 0) {
                EXPECT_EQ(f.began, -1) << "an empty cell has nothing to fade";
                continue;
            }
            began.push_back(f.began);
            EXPECT_EQ(f.ended - f.began, 59) << x << "," << y;
        }
    }
    std::sort(began.begin(), began.end());
    std::vector<int> onePerFrame;
    for (int i = 0; i < kCheckerboardBlocks; ++i) onePerFrame.push_back(i);
    EXPECT_EQ(began, onePerFrame);
    for (const Grid* g : Play().listAllGrids)
        EXPECT_EQ(g->subRender->color.a, g->haveBlockCell() ? 0 : 1);
    EXPECT_FALSE(Play().LosePopup->activeInHierarchy());

    // 32 fades a frame apart, then T + 1 s = 1.32 s (80 frames) of game time, 0.5 s (30 frames)
    // of real time, and the frame the popup opens in.
    const int opensAt = kCheckerboardBlocks + 80 + 30 + 1;
    h.Frames(opensAt - 1 - frame);
    EXPECT_FALSE(Play().LosePopup->activeInHierarchy());
    EXPECT_EQ(h.Sounds().size(), soundsAtLoss);
    h.Frames(1);
    EXPECT_TRUE(Play().LosePopup->activeInHierarchy());
    EXPECT_EQ(h.Sounds(), [&] {
        std::vector<std::string> s = h.Sounds();
        s.resize(soundsAtLoss);
        s.emplace_back("AC_LOSE");
        return s;
    }());
    EXPECT_EQ(h.Dump()["services"]["fullRequests"], 1);
    // The count-up empties the board behind the popup.
    EXPECT_TRUE(h.FilledCells().empty());
}

TEST(GameOverTest, ThePlacementThatEndsTheGameResetsTheRecordAndKeepsTheNewBest) {
    GameHarness h;
    h.PlayFrom(
        {.rows = kCheckerboard, .ids = {kSingle, kSquare3, kSquare3}, .score = 40, .best = 30});
    ASSERT_FALSE(Play().isFailed);
    h.Drag(0, 0, 0);
    EXPECT_TRUE(Play().isLost());
    // After the hub's login at start.
    EXPECT_EQ(h.Dump()["analytics"][1]["name"], "TimePlay");
    EXPECT_GT(h.Dump()["analytics"][1]["value"].get<double>(), 0);
    ExpectNoGameInProgress(h.Dump()["dataSave"], 41);

    h.WaitForLosePopup();
    EXPECT_EQ(StoredRecord(h)["bestScore"], 41);
}

TEST(GameOverTest, TheLaunchAfterALostGameStartsAFreshOne) {
    GameHarness h;
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
    h.WaitForLosePopup();
    h.Quit();
    h.LaunchToPlay(7, false);
    EXPECT_FALSE(Play().isFailed);
    EXPECT_EQ(Play().score(), 0);
    EXPECT_EQ(Play().bestScore(), 500);
    EXPECT_TRUE(h.FilledCells().empty());
    // Slots dealt as the screen starts take the colours before their first shuffle.
    for (size_t k = 0; k < 3; ++k) {
        const Block& b = *Play().listStartBlock[k];
        EXPECT_TRUE(b.activeSelf());
        EXPECT_TRUE(b.haveMatchPos());
        EXPECT_EQ(static_cast<size_t>(b.blockColor()), k);
    }
}

TEST(GameOverTest, ReplayKeepsCountingThePlayTimeOfTheGameBefore) {
    GameHarness h;
    h.DealOnly(kSquare3);
    h.PlayFrom({.rows = kCheckerboard, .ids = {kSingle, kSquare3, kSquare3}});
    h.Wait(1);
    h.Drag(0, 0, 0);
    ASSERT_TRUE(Play().isLost());
    // After the hub's login at start.
    ASSERT_EQ(h.Dump()["analytics"][1]["name"], "TimePlay");
    const double firstGame = h.Dump()["analytics"][1]["value"].get<double>();
    EXPECT_GT(firstGame, 1);

    h.WaitForLosePopup();
    h.FramesUntil([] { return LosePopupControl::instance->canReplay(); }, 200);
    h.Click("bPlayArea");
    h.Wait(0.5);
    ASSERT_FALSE(Play().isFailed);
    EXPECT_NEAR(Play().TimePlay, firstGame + 0.5, 0.05);

    // Four squares fill the top left six by six, and no square fits beside them.
    for (const auto& [x, y] :
         {std::pair{1, 1}, std::pair{4, 1}, std::pair{1, 4}, std::pair{4, 4}}) {
        int slot = 0;
        while (!Play().listStartBlock[static_cast<size_t>(slot)]->activeSelf()) ++slot;
        h.Drag(slot, x, y);
    }
    ASSERT_TRUE(Play().isLost());
    const auto lost = h.Dump()["analytics"].back();
    EXPECT_EQ(lost["name"], "TimePlay");
    EXPECT_FLOAT_EQ(lost["value"].get<float>(), Play().TimePlay);
    EXPECT_GT(lost["value"].get<double>(), firstGame + 4 * 0.8);
}
}  // namespace
