/*
 * Drives a games service frame by frame over a settings store in a temporary folder and checks its
 * sign-in, its stored scores and its leaderboard page. A test builds a service with Make, starts a
 * request and runs Frames, which steps the world and then polls the service; the callbacks write
 * into the test's locals. Store, log, clock and world belong to the fixture and outlive a single
 * service, so scores posted through one are still there for the next, which has to sign in anew.
 */
#include "services/local_games_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "tests/support/raw_db.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
// Half a second of real time: the frames until a sign-in's answer comes.
constexpr int kSignInFrames = 30;
const std::string kBoard = "board";

// The pages the service asks it to show.
struct PageRecorder : LeaderboardView {
    void ShowLeaderboard(const LeaderboardPage& page) override { pages.push_back(page); }
    bool leaderboardShown() const override { return !pages.empty(); }
    std::vector<LeaderboardPage> pages;
};

class LocalGamesServiceTest : public ::testing::Test {
protected:
    LocalGamesServiceTest() {
        log.SetEcho(false);
        store = SettingsStore::Open(dir.path(), log, clock);
    }

    // Replaces the service with a new one over the same store; emplace destroys the old one first,
    // so references to it end here. With no answer given, the service falls back on the stored
    // setting and then on success.
    LocalGamesService& Make(std::optional<SignInAnswer> answer = std::nullopt) {
        service.emplace(*store, log, clock, answer);
        service->Activate(false);
        return *service;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
            service->Poll();
        }
    }
    // Signs in and waits for the answer; what it said.
    std::optional<bool> SignIn() {
        std::optional<bool> said;
        service->Authenticate([&said](bool success, const std::string&) { said = success; });
        // One frame past the half second, 31 in all; `said` stays empty if no answer has come by
        // then.
        Frames(kSignInFrames + 1);
        return said;
    }

    TempDir dir;
    Log log;
    ManualClock clock{kUnixEpochTicks};
    std::unique_ptr<SettingsStore> store;
    World world;
    // Declared last and so destroyed first, before the store, log and clock it was built on.
    std::optional<LocalGamesService> service;
};
}  // namespace

TEST_F(LocalGamesServiceTest, ASignInIsAnsweredHalfASecondLaterAsTheSettingSays) {
    struct Case {
        SignInAnswer answer;
        std::optional<bool> said;
        const char* state;
    };
    for (const Case& c : {Case{SignInAnswer::Succeed, true, "signed in"},
                          Case{SignInAnswer::Fail, false, "signed out"},
                          Case{SignInAnswer::Never, std::nullopt, "signing in"}}) {
        SCOPED_TRACE(std::string(SignInAnswerName(c.answer)));
        Make(c.answer);
        std::optional<bool> said;
        std::string message;
        service->Authenticate([&](bool success, const std::string& m) {
            said = success;
            message = m;
        });
        // 29 frames are 0.483 s, just short of the half second; the two more below make 31, or
        // 0.517 s, just past it. Frame 30 itself is left unchecked.
        Frames(kSignInFrames - 1);
        EXPECT_FALSE(said.has_value());
        EXPECT_EQ(service->State()["signIn"], "signing in");
        Frames(2);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(service->State()["signIn"], c.state);
        EXPECT_EQ(service->localUser().authenticated, c.answer == SignInAnswer::Succeed);
        if (c.answer == SignInAnswer::Succeed) {
            EXPECT_EQ(service->localUser().userName, LocalGamesService::kPlayerName);
            EXPECT_EQ(service->localUser().id, LocalGamesService::kPlayerId);
        }
        if (c.answer == SignInAnswer::Fail) {
            EXPECT_EQ(message, "the local games service refuses sign-ins (gamesSignIn is fail)");
        }
    }
}

TEST_F(LocalGamesServiceTest, TheAnswerIsTheCommandLinesThenTheSettingsThenSuccess) {
    struct Case {
        const char* name;
        std::optional<SignInAnswer> commandLine;
        std::optional<SettingsStore::Value> setting;
        SignInAnswer answer;
        const char* said;  // the log's line, if any
    };
    // "Fail " differs from an accepted word by its capital and its trailing space and is not taken
    // for it. In the last row the command line decides, so the bad setting is not even logged.
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, SignInAnswer::Succeed, nullptr},
        {"setting", std::nullopt, std::string("never"), SignInAnswer::Never, nullptr},
        {"both", SignInAnswer::Succeed, std::string("fail"), SignInAnswer::Succeed, nullptr},
        {"strange text", std::nullopt, std::string("Fail "), SignInAnswer::Succeed,
         "games: the setting gamesSignIn holds \"Fail \", which is none of succeed, fail and "
         "never; sign-ins succeed"},
        {"a number", std::nullopt, int64_t{1}, SignInAnswer::Succeed,
         "games: the setting gamesSignIn holds a value that is no text, which is none of "
         "succeed, fail and never; sign-ins succeed"},
        {"strange but overruled", SignInAnswer::Fail, std::string("maybe"), SignInAnswer::Fail,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log caseLog;
        caseLog.SetEcho(false);
        // Takes away the setting that the case before left in the shared store; the rows without a
        // setting need the key absent.
        store->DeleteKey(LocalGamesService::kSignInKey);
        if (c.setting) store->SetValue(LocalGamesService::kSignInKey, *c.setting);
        const LocalGamesService made(*store, caseLog, clock, c.commandLine);
        EXPECT_EQ(made.signInAnswer(), c.answer);
        EXPECT_EQ(caseLog.Lines(),
                  c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
    }
}

TEST_F(LocalGamesServiceTest, OnlyASignedInPlayersPostIsKeptAndEachAnswerComesAFrameLater) {
    Make();
    std::vector<bool> answers;
    const auto keep = [&answers](bool success) { answers.push_back(success); };
    service->ReportScore(50, kBoard, keep);
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(service->scores().rows().empty());

    ASSERT_EQ(SignIn(), true);
    // Moves the clock on after the service was built, so a row stamped 7 ticks later shows that
    // the time is not one kept from construction.
    clock.Set(kUnixEpochTicks + 7);
    // 3,000,000,000 is above 2,147,483,647, the largest 32-bit int, so a narrowing on the way to
    // the row or back to the loaded score would change it.
    service->ReportScore(int64_t{3000000000}, kBoard, keep);
    // Polled again in the same frame, the service still answers in the next.
    service->Poll();
    EXPECT_EQ(answers.size(), 1u);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    const ScoreRow kept{kBoard, LocalGamesService::kPlayerId, 3000000000, kUnixEpochTicks + 7};
    EXPECT_EQ(service->scores().rows(), std::vector<ScoreRow>{kept});

    std::optional<GamesService::LoadedScores> loaded;
    service->LoadScores({kBoard, 50}, [&loaded](const auto& result) { loaded = result; });
    Frames(1);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->valid && loaded->success);
    EXPECT_EQ(loaded->playerScore, 3000000000);
}

TEST_F(LocalGamesServiceTest, ThePageRanksThePlayerAmongEveryoneAndListsTheirBestFirst) {
    Make();
    ASSERT_EQ(SignIn(), true);
    // Ten posts with 300 twice make nine different scores. The page lists 300 once and has room
    // for seven, so 20 and 10 fall off its end.
    for (const int64_t score : {40, 300, 120, 300, 90, 10, 20, 30, 50, 60}) {
        service->ReportScore(score, kBoard, [](bool) {});
    }
    // Would put the player first if boards were mixed up, as 999 beats Bob's 500.
    service->ReportScore(999, "another board", [](bool) {});
    Frames(1);
    service.reset();
    {
        // Other players on the same board, as a networked board would hold them.
        RawDb raw(dir / "settings.db");
        raw.Exec(
            "INSERT INTO leaderboard_scores VALUES('board', 'bob', 500, 1), "
            "('board', 'bob', 20, 1), ('board', 'cyd', 300, 1), ('board', 'dee', 100, 1)");
    }
    Make();
    ASSERT_EQ(SignIn(), true);
    const LeaderboardPage page = service->Page(kBoard);
    EXPECT_EQ(page.playerName, LocalGamesService::kPlayerName);
    // Bob's 500 is ahead; Cyd's 300 ties with the player's best and is not.
    EXPECT_EQ(page.rank, 2);
    // Bob has two rows but counts once, by his 500. The bests are 500, 300, 300 and 100: four
    // players, one of them strictly ahead, so rank 1 + 1 = 2.
    EXPECT_EQ(page.players, 4);
    std::vector<int64_t> listed;
    for (const auto& entry : page.scores) listed.push_back(entry.score);
    EXPECT_EQ(listed, (std::vector<int64_t>{300, 120, 90, 60, 50, 40, 30}));
    EXPECT_EQ(listed.size(), LocalGamesService::kPageRows);

    Make();
    EXPECT_EQ(service->Page("empty board").rank, 0);
}

TEST_F(LocalGamesServiceTest, TheLeaderboardShowsOnlyASignedInPlayerAndOnlyWhereThereIsAView) {
    Make();
    service->Activate(true);
    PageRecorder view;
    // Asked once without a view and once with one: both times the missing sign-in is what gets
    // logged, so it is checked before the view.
    service->ShowLeaderboardUI(kBoard);
    service->SetLeaderboardView(&view);
    service->ShowLeaderboardUI(kBoard);
    EXPECT_TRUE(view.pages.empty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>(
                               2, "games: the leaderboard is not shown: no player is signed in"));

    ASSERT_EQ(SignIn(), true);
    // No frame runs between the post and the request, yet the page holds the score: a post is
    // stored at once and just its answer waits.
    service->ReportScore(70, kBoard, [](bool) {});
    service->ShowLeaderboardUI(kBoard);
    ASSERT_EQ(view.pages.size(), 1u);
    EXPECT_EQ(view.pages[0].scores.size(), 1u);
    EXPECT_EQ(service->State()["leaderboardShown"], true);

    service->SetLeaderboardView(nullptr);
    service->ShowLeaderboardUI(kBoard);
    EXPECT_EQ(log.Lines().back(),
              "games: the leaderboard is not shown: there is no screen to show it on");
    // Refused requests count too: two while signed out, one shown, one without a view.
    EXPECT_EQ(service->leaderboardRequests(), 4);
}

TEST_F(LocalGamesServiceTest, SignOutEndsTheSignIn) {
    Make();
    ASSERT_EQ(SignIn(), true);
    service->SignOut();
    EXPECT_FALSE(service->localUser().authenticated);
    EXPECT_EQ(service->State()["signIn"], "signed out");
    EXPECT_EQ(service->State()["player"], nullptr);
}
