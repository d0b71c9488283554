#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "services/api.h"
#include "tests/support/game_harness.h"
#include "tests/support/raw_db.h"
#include "tests/support/temp_dir.h"

namespace {
using namespace shipped;
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.tessaro.game";

// One more start of the play screen, on a saved game that is over as its board is built.
void StartOnALostGame(GameHarness& h) {
    h.Plant(kLostAlready);
    h.Launch();
    h.RunToPlayScreen();
}

bool PromptShown(GameHarness& h) {
    return h.Dump()["services"]["ratePrompt"]["shown"].get<bool>();
}

bool SequenceStarted(GameHarness& h) {
    const std::vector<std::string> sounds = h.Sounds();
    return std::find(sounds.begin(), sounds.end(), "AC_LOSE_EFFECT") != sounds.end();
}

const std::vector<std::string>& OpenedUrls(GameHarness& h) {
    return dynamic_cast<RecordingPlatform&>(h.game().platform()).openedUrls();
}

// The store as the two starts before this one left it.
void TwoStartsBefore(GameHarness& h) {
    h.Launch();
    h.Frames(1);
    h.game().settings().SetInt("ratePopup", 2);
    h.Quit();
}

// Loses a game on an empty board of squares of three: four fill the top left six by six.
void LoseWithSquares(GameHarness& h) {
    for (const auto& [x, y] :
         {std::pair{1, 1}, std::pair{4, 1}, std::pair{1, 4}, std::pair{4, 4}}) {
        h.Drag(h.FirstWaitingSlot(), x, y);
    }
    ASSERT_TRUE(Play().isLost());
}
}  // namespace

TEST(RatePromptTest, OnlyTheFirstGameOverOfTheThirdStartShowsItAndNoneEverAfter) {
    GameHarness h;
    h.DealOnly(kSquare3);
    for (int start = 1; start <= 2; ++start) {
        StartOnALostGame(h);
        EXPECT_FALSE(PromptShown(h)) << start;
        EXPECT_TRUE(SequenceStarted(h)) << start;
        EXPECT_EQ(h.Dump()["settings"]["ratePopup"], start);
        EXPECT_FALSE(h.game().settings().HasKey("ratePopupActive"));
    }
    StartOnALostGame(h);
    ASSERT_TRUE(PromptShown(h));
    EXPECT_EQ(h.Dump()["settings"]["ratePopupActive"], 10);
    EXPECT_EQ(h.Dump()["settings"]["ratePopup"], 0);
    // Already in the file: a run killed while the prompt is up does not show it again.
    EXPECT_EQ(RawDb(h.dataDir() / "settings.db").Stored("ratePopupActive"), "integer:10");
    EXPECT_TRUE(Play().isFailed);
    // The prompt holds the sequence back for as long as it is up.
    h.Wait(4);
    EXPECT_FALSE(SequenceStarted(h));
    EXPECT_FALSE(Play().LosePopup->activeInHierarchy());
    for (const Grid* g : Play().listAllGrids) EXPECT_EQ(g->subRender->color.a, 1);

    h.Click("Close");
    EXPECT_FALSE(PromptShown(h));
    h.WaitForLosePopup();
    // A later game over of the same run goes straight to the sequence.
    h.FramesUntil([] { return LosePopupControl::instance->canReplay(); }, 200);
    h.Click("bPlayArea");
    h.Wait(0.5);
    LoseWithSquares(h);
    EXPECT_FALSE(PromptShown(h));
    h.WaitForLosePopup();
    // And so does every later start's.
    StartOnALostGame(h);
    EXPECT_FALSE(PromptShown(h));
    EXPECT_TRUE(SequenceStarted(h));
    // The count starts again from 0 after the showing, to no effect.
    EXPECT_EQ(h.Dump()["settings"]["ratePopup"], 1);
    EXPECT_EQ(h.Dump()["settings"]["ratePopupActive"], 10);
}

TEST(RatePromptTest, EachButtonClosesItAndTheGameOverGoesOnAndItNeverComesBack) {
    struct Case {
        const char* button;
        bool opensStore;
        bool pausesSystem;
        bool marksRated;
    };
    for (const Case& c : {Case{"Rate", true, true, true}, Case{"Later", true, false, false},
                          Case{"Close", false, false, false}}) {
        SCOPED_TRACE(c.button);
        GameHarness h;
        TwoStartsBefore(h);
        StartOnALostGame(h);
        ASSERT_TRUE(PromptShown(h));
        API::IsPauseSystem = false;
        const size_t sounds = h.Sounds().size();

        h.Click(c.button);
        EXPECT_FALSE(PromptShown(h));
        ASSERT_GT(h.Sounds().size(), sounds);
        EXPECT_EQ(h.Sounds()[sounds], "AC_BUTTON");
        EXPECT_EQ(OpenedUrls(h),
                  c.opensStore ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
        EXPECT_EQ(API::IsPauseSystem, c.pausesSystem);
        EXPECT_EQ(h.Dump()["dataSave"]["isRate"], c.marksRated);
        EXPECT_EQ(h.Dump()["settings"]["ratePopupActive"], 10);
        EXPECT_TRUE(SequenceStarted(h));
        h.WaitForLosePopup();
        EXPECT_EQ(h.Dump()["services"]["fullRequests"], 1);

        StartOnALostGame(h);
        EXPECT_FALSE(PromptShown(h));
        EXPECT_EQ(h.Dump()["dataSave"]["isRate"], c.marksRated) << "kept across the relaunch";
    }
}

TEST(RatePromptTest, WhileItIsUpTheBoardTakesNoInputAndEscapeClosesItAsItsCloseButton) {
    GameHarness h;
    TwoStartsBefore(h);
    StartOnALostGame(h);
    ASSERT_TRUE(PromptShown(h));
    h.Press(Play().listStartBlock[0]->position());
    EXPECT_FALSE(Play().moveBlock->activeSelf());
    h.Release();
    h.Click("ShowPauseMenu");
    EXPECT_FALSE(Play().PausePopup->activeInHierarchy());
    EXPECT_TRUE(PromptShown(h));

    const size_t sounds = h.Sounds().size();
    h.Key("Escape");
    EXPECT_FALSE(PromptShown(h));
    EXPECT_EQ(h.Sounds()[sounds], "AC_BUTTON");
    EXPECT_TRUE(OpenedUrls(h).empty());
    EXPECT_FALSE(h.Dump()["dataSave"]["isRate"]);
    h.WaitForLosePopup();
    // The game-over popup itself stays on Escape.
    h.Key("Escape");
    EXPECT_TRUE(Play().LosePopup->activeInHierarchy());
}

TEST(RatePromptTest, TheBuiltInPlayerClosesItAndPlaysOn) {
    TempDir dir;
    {
        RawDb raw(dir / "settings.db");
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value)");
        raw.Exec("INSERT INTO settings VALUES('ratePopup', 2)");
    }
    // A player stuck at the prompt would play no second game before the run's frames run out.
    const auto run =
        RunTessaro({"--headless", "--seed", "3", "--data-dir", dir.path().string(), "--autoplay",
                    "2", "--frames", "100000", "--dump", (dir / "d.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("game 2: score"), std::string::npos) << run.output;
    std::ifstream dump(dir / "d.json");
    const auto d = nlohmann::json::parse(dump);
    EXPECT_EQ(d["settings"]["ratePopupActive"], 10) << "the prompt was shown";
    EXPECT_FALSE(d["dataSave"]["isRate"]);
}
