/*
 * Checks the popup shown after a lost game, from its opening through the count-up of the score to
 * the replay button. Lose sets the record's best and the play screen's scores and lets CheckLose
 * fail the game. Showing the popup then resets the board, stores the best, reports the score and
 * starts the count-up, which advances with the frames a test runs. Results are read from the
 * popup's labels, from the record in memory and from a fresh SaveStore on the same settings.
 */
#include <string>
#include <variant>
#include <vector>

#include "boot/boot_content.h"
#include "boot/loading_control.h"
#include "engine/gfx/animator.h"
#include "save/save_store.h"
#include "screens/lose_popup_control.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"
#include "tests/playfield/hand_games_service.h"
#include "tests/playfield/playfield_fixture.h"
#include "tests/playfield/start_slots.h"

namespace {
// The 1 s wait of the count-up, in frames, when the popup opens between two frames.
constexpr int kWaitFrames = 59;

class LosePopupTest : public PlayfieldTest {
protected:
    API api{services.log};
    LoadingControl loading{services.runtime, LoadBootContent(TESSARO_CONTENT_DIR)};
    HandGamesService games;
    GPG_LeaderboardManager& leaderboard =
        world.screenRoot().AddChild<GPG_LeaderboardManager>(services.log, games, nullptr);
    LosePopupControl& popup = world.screenRoot().AddChild<LosePopupControl>(game);
    Animator& ani = popup.AddChild<SpriteView>("Panel").AddChild<Animator>();

    LosePopupTest() {
        loading.LoadData();
        manager.dataSave.emplace();
        game.listStartBlock = AddStartSlots(world.screenRoot());
        popup.tScore = &popup.AddChild<TextLabel>("tScore");
        popup.tBest = &popup.AddChild<TextLabel>("tBest");
        popup.ImgNewScore = &popup.AddChild<Node>("ImgNewScore");
        AnimationClip show;
        show.name = "Show";
        show.length = 0.5f;
        show.curves = {{AnimationClip::Property::Scale, {{0, 0}, {0.5f, 1}}}};
        ani.AddState(show);
        popup.ani = &ani;
        popup.SetActive(false);
        Frames(1);
    }

    // Ends the game with no piece left: `boardBest` is the best the play screen showed since its
    // board was built, `recordBest` what the record holds after the game's last move.
    void Lose(int finalScore, int boardBest, int recordBest) {
        manager.dataSave->bestScore = recordBest;
        game.setBestScore(boardBest);
        game.setScore(finalScore);
        game.CheckLose();
        // On failure this leaves just the helper, not the test that called it.
        ASSERT_TRUE(game.isFailed);
    }

    // Runs the count-up to its end; false when it has not ended in 10 s.
    bool CountUp() {
        for (int i = 0; i < 600 && !popup.canReplay(); ++i) Frames(1);
        return popup.canReplay();
    }

    int StoredBest() {
        // A new SaveStore on the same settings, so the value comes from what was stored and not
        // from the record in memory.
        SaveStore store(*services.settings, services.log, services.clock);
        return store.Load(static_cast<int>(manager.listBlockData.size())).bestScore;
    }

    std::vector<int64_t> ScoreEvents() const {
        std::vector<int64_t> turns;
        for (const API::AnalyticsEvent& e : api.events()) {
            if (e.name == "Score" && e.parameter == "Turn")
                turns.push_back(std::get<int64_t>(e.value));
        }
        return turns;
    }
};

struct CountUpCase {
    int finalScore;
    // Frames from the end of the wait until the full score shows; 0 when the score is 0.
    int steps;
    friend void PrintTo(const CountUpCase& c, std::ostream* os) {
        *os << "score " << c.finalScore << " in " << c.steps << " steps";
    }
};

class PopupCountUp : public LosePopupTest, public ::testing::WithParamInterface<CountUpCase> {};

// A new best has to beat the board's best and be no lower than the record's: 80 against 50 and 80
// is one, 80 against 50 and 100 is not.
struct NewBestCase {
    const char* name;
    int boardBest;
    int recordBest;
    int finalScore;
    bool newBest;
    int bestAfter;
    friend void PrintTo(const NewBestCase& c, std::ostream* os) { *os << c.name; }
};

class PopupNewBest : public LosePopupTest, public ::testing::WithParamInterface<NewBestCase> {};
}  // namespace

// For a score of 10 the text stays 0 for 59 frames, reaches 10 after 23 steps at frame 82, and
// replay opens at frame 83. For 0 there is nothing to count, so replay opens at frame 60.
TEST_P(PopupCountUp, WaitsOneSecondThenCountsOneStepAFrameAndOnlyThenAllowsReplay) {
    const CountUpCase c = GetParam();
    Lose(c.finalScore, 0, c.finalScore);
    popup.SetActive(true);
    EXPECT_EQ(popup.tScore->text, "0");
    EXPECT_FALSE(popup.canReplay());
    // The score event goes out on opening, before any counting; the last check of the test shows
    // that neither the count-up nor the click sends another.
    EXPECT_EQ(ScoreEvents(), (std::vector<int64_t>{c.finalScore}));

    Frames(kWaitFrames);
    EXPECT_EQ(popup.tScore->text, "0");
    EXPECT_EQ(popup.shownScore(), 0);
    if (c.steps > 1) {
        Frames(c.steps - 1);
        EXPECT_NE(popup.tScore->text, std::to_string(c.finalScore));
    }
    if (c.steps > 0) Frames(1);
    EXPECT_EQ(popup.tScore->text, std::to_string(c.finalScore));
    EXPECT_FALSE(popup.canReplay());
    // The full score already shows, but replay is allowed one frame later, so this click does
    // nothing: no sound, and the popup stays.
    popup.bPlayClick();
    EXPECT_TRUE(audio.played().empty());
    EXPECT_TRUE(popup.activeSelf());

    Frames(1);
    EXPECT_TRUE(popup.canReplay());
    popup.bPlayClick();
    EXPECT_EQ(audio.played(), (std::vector<AudioClipType>{AudioClipType::AC_BUTTON}));
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(ScoreEvents(), (std::vector<int64_t>{c.finalScore}));
}

// The steps do not grow in proportion to the score: a hundred times 10 takes 57 of them instead of
// 23.
INSTANTIATE_TEST_SUITE_P(Playfield, PopupCountUp,
                         ::testing::Values(CountUpCase{0, 0}, CountUpCase{1, 6},
                                           CountUpCase{10, 23}, CountUpCase{1000, 57}),
                         [](const ::testing::TestParamInfo<CountUpCase>& p) {
                             return "Score" + std::to_string(p.param.finalScore);
                         });

TEST_F(LosePopupTest, OpeningResetsTheBoardBehindThePopupAndShowsTheBestBeforeIt) {
    // Dirties cells, hint and pieces, since a fresh board could pass the checks below without any
    // reset.
    Fill(2, 3, BlockColor::BC_1);
    Fill(7, 7, BlockColor::BC_3);
    Cell(4, 4).hintGrid->SetActive(true);
    for (Block* piece : game.listStartBlock) piece->setHaveMatchPos(false);
    Lose(120, 90, 110);
    popup.SetActive(true);

    // Three different values tell the sources apart: the label shows the board's 90, not the
    // record's 110 and not the new 120, which the game and the store already hold.
    EXPECT_EQ(popup.tBest->text, "90");
    EXPECT_EQ(game.bestScore(), 120);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            EXPECT_FALSE(Cell(x, y).haveBlockCell());
            EXPECT_FALSE(Cell(x, y).subGrid->activeSelf());
            EXPECT_FALSE(Cell(x, y).hintGrid->activeSelf());
        }
    }
    for (size_t k = 0; k < 3; ++k) {
        const Block& piece = *game.listStartBlock[k];
        EXPECT_TRUE(piece.activeSelf());
        EXPECT_TRUE(piece.haveMatchPos());
        EXPECT_EQ(piece.blockColor(), game.ListColorBlock[k]);
    }
    const DataSaveModule& r = *manager.dataSave;
    EXPECT_EQ(r.currentScore, 0);
    EXPECT_EQ(r.board, std::vector<int32_t>(64, 0));
    EXPECT_EQ(r.startIds, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(r.startBlockVisible, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(StoredBest(), 120);
}

TEST_F(LosePopupTest, EveryShowingStartsAfresh) {
    // Leaves behind what the second showing has to undo: the new-best mark, permission to replay,
    // a counted 40 and an animation stopped at speed 0.
    Lose(40, 10, 40);
    popup.SetActive(true);
    ASSERT_TRUE(CountUp());
    ASSERT_TRUE(popup.ImgNewScore->activeSelf());
    popup.StopAni();
    EXPECT_EQ(ani.GetFloat("Speed"), 0);
    popup.SetActive(false);

    // 7 is below the best of 40, so a mark seen after this opening could only be left from the
    // first showing.
    Lose(7, 40, 40);
    popup.SetActive(true);
    EXPECT_FALSE(popup.ImgNewScore->activeSelf());
    EXPECT_FALSE(popup.canReplay());
    EXPECT_EQ(popup.shownScore(), 0);
    EXPECT_EQ(popup.tScore->text, "0");
    EXPECT_EQ(popup.tBest->text, "40");
    EXPECT_EQ(ani.GetFloat("Speed"), 1);
    EXPECT_EQ(ani.normalizedTime(), 0);
    ASSERT_TRUE(CountUp());
    EXPECT_EQ(popup.tScore->text, "7");
    EXPECT_EQ(ScoreEvents(), (std::vector<int64_t>{40, 7}));
}

TEST_P(PopupNewBest, DecidesANewBestAtTheEndWithoutEverLoweringTheRecord) {
    const NewBestCase c = GetParam();
    Lose(c.finalScore, c.boardBest, c.recordBest);
    popup.SetActive(true);
    EXPECT_FALSE(popup.ImgNewScore->activeSelf());
    ASSERT_TRUE(CountUp());

    EXPECT_EQ(popup.ImgNewScore->activeSelf(), c.newBest);
    // Without a new best the label keeps the board's best even where the record is higher: it
    // shows 50 while the record holds 100.
    EXPECT_EQ(popup.tBest->text, std::to_string(c.newBest ? c.finalScore : c.boardBest));
    EXPECT_EQ(manager.dataSave->bestScore, c.bestAfter);
    EXPECT_EQ(game.bestScore(), c.bestAfter);
    EXPECT_EQ(StoredBest(), c.bestAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Playfield, PopupNewBest,
    ::testing::Values(NewBestCase{"BeatsTheBest", 50, 50, 80, true, 80},
                      NewBestCase{"BestAlreadyTakenDuringPlay", 50, 80, 80, true, 80},
                      NewBestCase{"BelowTheBest", 50, 50, 30, false, 50},
                      NewBestCase{"EqualsTheBest", 50, 50, 50, false, 50},
                      NewBestCase{"RecordHigherThanTheScreenKnew", 50, 100, 80, false, 100},
                      NewBestCase{"NothingScored", 0, 0, 0, false, 0}),
    [](const ::testing::TestParamInfo<NewBestCase>& param) { return param.param.name; });

TEST_F(LosePopupTest, ANewBestFromOutsideRaisesTheRecordButNeverLowersIt) {
    struct Case {
        int recordBest;
        int newBest;
        int bestAfter;
    };
    for (const Case c : {Case{50, 70, 70}, Case{100, 80, 100}}) {
        SCOPED_TRACE(c.newBest);
        manager.dataSave->bestScore = c.recordBest;
        // Turned off again, so the second case shows that the call itself turns the mark on, even
        // for 80 against a record of 100.
        popup.ImgNewScore->SetActive(false);
        popup.UpdateNewBestFromLeaderboard(c.newBest);
        EXPECT_TRUE(popup.ImgNewScore->activeSelf());
        EXPECT_EQ(manager.dataSave->bestScore, c.bestAfter);
        EXPECT_EQ(game.bestScore(), c.bestAfter);
        EXPECT_EQ(popup.tBest->text, std::to_string(c.bestAfter));
        EXPECT_EQ(StoredBest(), c.bestAfter);
    }
}

TEST_F(LosePopupTest, PostsTheRecordsBestOnlyWhenSignedIn) {
    Lose(60, 20, 60);
    popup.SetActive(true);
    EXPECT_TRUE(games.reports.empty());
    popup.SetActive(false);

    leaderboard.isLoginSuccess = true;
    games.user.authenticated = true;
    // This game ends at 30, below the record's 60, and the post carries 60: what is sent is the
    // record's best, not the last score.
    Lose(30, 60, 60);
    popup.SetActive(true);
    ASSERT_EQ(games.reports.size(), 1u);
    EXPECT_EQ(games.reports[0].score, 60);
    // The opening's post opens no leaderboard when it succeeds.
    games.AnswerReport(true);
    EXPECT_TRUE(games.screens.empty());
}

TEST_F(LosePopupTest, TheLeaderboardButtonWorksDuringTheCountUpSilently) {
    // IsPauseSystem is static and outlives this test: cleared here so that the click is what sets
    // it, and again at the end for the tests that follow.
    API::IsPauseSystem = false;
    Lose(25, 0, 25);
    popup.SetActive(true);
    // No frame has run, so replay is still barred while this button works. Nobody is signed in,
    // and the one click leads to a sign-in request as well as a leaderboard request.
    popup.bLeaderboardClick();
    EXPECT_EQ(games.screens.size(), 1u);
    EXPECT_EQ(games.signIns.size(), 1u);
    EXPECT_TRUE(API::IsPauseSystem);
    EXPECT_TRUE(audio.played().empty());
    API::IsPauseSystem = false;
}

TEST_F(LosePopupTest, RateMarksTheRecordAndOpensTheStorePageWithoutHoldingTheReturnAd) {
    API::IsPauseSystem = false;
    Lose(25, 0, 25);
    popup.SetActive(true);
    popup.bRateClick();
    EXPECT_EQ(
        services.platform.openedUrls(),
        std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tessaro.game"});
    EXPECT_TRUE(manager.dataSave->isRate);
    // Read back through a new store, which shows that the click saved the flag and did not just
    // set it in memory.
    SaveStore store(*services.settings, services.log, services.clock);
    EXPECT_TRUE(store.Load(static_cast<int>(manager.listBlockData.size())).isRate);
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_BUTTON});
    // The player's return from the store is an ordinary one.
    EXPECT_FALSE(API::IsPauseSystem);
}
