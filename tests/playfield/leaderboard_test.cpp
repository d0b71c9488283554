#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"
#include "services/gpgs_ids.h"
#include "services/ios_game_center.h"
#include "tests/playfield/hand_games_service.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
// Said compares whole lines, so the spelling and the 65 slashes must match the logged text
// exactly.
const std::string kSignedIn = "Login Sucess " + std::string(65, '/');

struct LeaderboardTest : ::testing::Test {
    Log log;
    World world;
    HandGamesService service;
    // Points into the record that the manager owns, so it must not be used once the manager is
    // destroyed.
    HandRecord* record = nullptr;
    GPG_LeaderboardManager* manager = nullptr;

    LeaderboardTest() {
        log.SetEcho(false);
        // The flag is static and would carry a value over from an earlier test, so it is cleared
        // here and again in the destructor.
        API::IsPauseSystem = false;
        auto owned = std::make_unique<HandRecord>();
        record = owned.get();
        record->best = 2147483647;
        manager =
            &world.screenRoot().AddChild<GPG_LeaderboardManager>(log, service, std::move(owned));
        // By the end of this step the manager has activated the service and sits under the
        // persistent root, although it was added to the screen root.
        world.Step(kFrame);
    }
    ~LeaderboardTest() override { API::IsPauseSystem = false; }

    long Said(const std::string& line) const {
        return std::count(log.Lines().begin(), log.Lines().end(), line);
    }
};
}  // namespace

TEST_F(LeaderboardTest, MadeItActivatesTheServiceWithItsLogAndOutlivesItsScreen) {
    EXPECT_EQ(world.persistentRoot().Find("GPG_LeaderboardManager"), manager);
    EXPECT_EQ(manager->leaderboard, GPGSIds::leaderboard_high_score);
    EXPECT_EQ(service.activations, std::vector<bool>{true});
    // The service's answers come to the game on the frame loop.
    const int polls = service.polls;
    world.Step(kFrame);
    EXPECT_EQ(service.polls, polls + 1);
}

TEST_F(LeaderboardTest, TheFirstPressSignsInShowsAtOnceAndAgainOnceTheBestIsPosted) {
    manager->OnShowLeaderBoard();
    EXPECT_TRUE(API::IsPauseSystem);
    ASSERT_EQ(service.signIns.size(), 1u);
    EXPECT_EQ(service.screens, std::vector<std::string>{GPGSIds::leaderboard_high_score});

    // The callback carries only success and a message. The name and id come from the service's
    // user, which AnswerSignIn sets before it calls back.
    service.AnswerSignIn(true, "", "Ada");
    EXPECT_TRUE(manager->isLoginSuccess);
    EXPECT_EQ(Said(kSignedIn), 1);
    EXPECT_EQ(manager->userName, "Ada");
    EXPECT_EQ(manager->userId, "id-Ada");
    EXPECT_TRUE(record->logined);
    EXPECT_EQ(record->saves, 1);
    ASSERT_EQ(service.loads.size(), 1u);
    EXPECT_EQ(service.loads[0].query.leaderboard, GPGSIds::leaderboard_high_score);
    EXPECT_EQ(service.loads[0].query.rowCount, 50);
    // The best score, a 32-bit value, goes out as 64 bits.
    ASSERT_EQ(service.reports.size(), 1u);
    EXPECT_EQ(service.reports[0].score, int64_t{2147483647});
    EXPECT_EQ(service.reports[0].leaderboard, GPGSIds::leaderboard_high_score);
    EXPECT_EQ(service.screens.size(), 1u) << "nothing more until the post is answered";

    service.AnswerReport(true);
    EXPECT_EQ(Said("Update Score Success"), 1);
    EXPECT_EQ(service.screens.size(), 2u);
    EXPECT_EQ(service.signIns.size(), 0u) << "signed in, the second showing signs in no more";
}

TEST_F(LeaderboardTest, ASecondPressWhileTheSignInRunsOnlyAsksForTheScreenAgain) {
    manager->OnShowLeaderBoard();
    manager->OnShowLeaderBoard();
    // A running sign-in from the button holds back a second one, but each press still asks for the
    // screen: one sign-in, two screens.
    EXPECT_EQ(service.signIns.size(), 1u);
    EXPECT_EQ(service.screens.size(), 2u);
}

TEST_F(LeaderboardTest, AFailedSignInIsSaidAndTheNextPressTriesAgain) {
    manager->OnShowLeaderBoard();
    service.AnswerSignIn(false, "no network");
    EXPECT_FALSE(manager->isLoginSuccess);
    EXPECT_EQ(Said("Login failed //// no network"), 1);
    EXPECT_FALSE(record->logined);
    EXPECT_TRUE(service.reports.empty());
    EXPECT_TRUE(service.loads.empty());

    manager->OnShowLeaderBoard();
    EXPECT_EQ(service.signIns.size(), 1u);
    // A later failure signs out a player who had signed in.
    service.AnswerSignIn(true);
    EXPECT_TRUE(manager->isLoginSuccess);
    manager->LogIn(false);
    service.AnswerSignIn(false, "expired");
    EXPECT_FALSE(manager->isLoginSuccess);
}

TEST_F(LeaderboardTest, TheBootsSignInPostsNothingButIsRemembered) {
    manager->LogIn(false);
    service.AnswerSignIn(true);
    EXPECT_TRUE(manager->isLoginSuccess);
    EXPECT_TRUE(record->logined);
    EXPECT_TRUE(service.reports.empty());
    EXPECT_TRUE(service.screens.empty());
    EXPECT_EQ(service.loads.size(), 1u);
}

TEST_F(LeaderboardTest, ABootSignInStillRunningDoesNotHoldTheButtonsOwnBack) {
    manager->LogIn(false);
    manager->OnShowLeaderBoard();
    EXPECT_EQ(service.signIns.size(), 2u);
    // The oldest request is answered first: the boot's sign-in, which posts nothing, and then the
    // button's. Had the boot's held the button back, only one sign-in would be waiting and nothing
    // would be posted.
    service.AnswerSignIn(true);
    EXPECT_TRUE(service.reports.empty());
    service.AnswerSignIn(true);
    EXPECT_EQ(service.reports.size(), 1u) << "the button's sign-in posts";
}

TEST_F(LeaderboardTest, PostsGoOutOnlyForASignedInPlayerAndAFailureOpensNothing) {
    manager->OnAddScoreToLeaderBoard(120, true);
    EXPECT_TRUE(service.reports.empty());
    EXPECT_TRUE(log.Lines().empty());

    // Only the service's user is marked as signed in, without a sign-in through the manager.
    // Posting goes by that user and not by isLoginSuccess.
    service.user.authenticated = true;
    manager->OnAddScoreToLeaderBoard(120, true);
    service.AnswerReport(false);
    EXPECT_EQ(Said("Update Score Fail"), 1);
    EXPECT_TRUE(service.screens.empty());

    // The second argument asks for the screen after a good post; with false, success is logged and
    // no screen opens.
    manager->OnAddScoreToLeaderBoard(130, false);
    service.AnswerReport(true);
    EXPECT_EQ(Said("Update Score Success"), 1);
    EXPECT_TRUE(service.screens.empty()) << "a post at the popup's opening opens nothing";
}

TEST_F(LeaderboardTest, TheLoadedScoreIsKeptOnlyFromAValidSuccessfulAnswer) {
    struct Case {
        GamesService::LoadedScores answer;
        std::optional<int64_t> kept;
    };
    const Case cases[] = {
        {{.valid = false, .success = true, .playerScore = 5}, std::nullopt},
        {{.valid = true, .success = false, .playerScore = 6}, std::nullopt},
        {{.valid = true, .success = true, .playerScore = std::nullopt}, std::nullopt},
        {{.valid = true, .success = true, .playerScore = 7}, 7},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, service and manager, so a score kept from one answer
        // cannot reach the next. The manager is given no record here.
        World fresh;
        HandGamesService own;
        auto& m = fresh.screenRoot().AddChild<GPG_LeaderboardManager>(log, own, nullptr);
        m.LoadScore();
        ASSERT_EQ(own.loads.size(), 1u);
        own.loads[0].answer(c.answer);
        EXPECT_EQ(m.loadedScore(), c.kept);
    }
}

TEST_F(LeaderboardTest, SignOutForgetsTheSignInWithTheNextSaveAndKeepsTheRunsState) {
    manager->LogIn(false);
    service.AnswerSignIn(true);
    const int saves = record->saves;
    manager->OnLogOut();
    EXPECT_FALSE(record->logined);
    // The save count stands still: signing out changes the record but leaves the writing to a
    // later save, unlike a sign-in, which saves at once.
    EXPECT_EQ(record->saves, saves);
    EXPECT_EQ(service.signOuts, 1);
    EXPECT_TRUE(manager->isLoginSuccess);
    // Signed out at the service, the popup's post goes nowhere.
    manager->OnAddScoreToLeaderBoard(10, false);
    EXPECT_TRUE(service.reports.empty());
}

TEST_F(LeaderboardTest, AnAnswerThatComesAfterTheManagerIsGoneIsDropped) {
    manager->OnShowLeaderBoard();
    manager->Destroy();
    world.Step(kFrame);
    ASSERT_EQ(GPG_LeaderboardManager::instance, nullptr);
    // The callback is still in the service's queue though its manager has gone. It must notice
    // that and do nothing, not even log the sign-in.
    service.AnswerSignIn(true);
    EXPECT_TRUE(log.Lines().empty());
}

// The center joins after the base constructor's step, so it has not yet had a frame when a test
// begins. The manager is in the same world and shares its log and service.
struct GameCenterTest : LeaderboardTest {
    IOSGameCenter& center = world.screenRoot().AddChild<IOSGameCenter>(log, service);
};

TEST_F(GameCenterTest, ItsStartKeepsTheFirstReturnFromItsSheetFreeOfAnAdvertisement) {
    EXPECT_FALSE(API::IsPauseSystem);
    world.Step(kFrame);
    EXPECT_TRUE(API::IsPauseSystem);
    EXPECT_EQ(center.leaderboardID, GPGSIds::gamecenter_high_score);
}

TEST_F(GameCenterTest, APostSignsInFirstAndOnlyASignedInPostSaysItWasUploaded) {
    center.PostScoreOnLeaderBoard(40);
    ASSERT_EQ(service.signIns.size(), 1u);
    service.AnswerSignIn(false);
    EXPECT_EQ(Said("unsuccessful"), 1);
    EXPECT_TRUE(service.reports.empty());

    center.PostScoreOnLeaderBoard(41);
    service.AnswerSignIn(true);
    EXPECT_TRUE(center.loginSuccessful);
    ASSERT_EQ(service.reports.size(), 1u);
    EXPECT_EQ(service.reports[0].score, 41);
    EXPECT_EQ(service.reports[0].leaderboard, GPGSIds::gamecenter_high_score);
    service.AnswerReport(true);
    EXPECT_EQ(Said("Successfully uploaded"), 0) << "the post after a sign-in is silent";

    center.PostScoreOnLeaderBoard(42);
    EXPECT_TRUE(service.signIns.empty());
    service.AnswerReport(false);
    // The one line is the "unsuccessful" of the first sign-in. The good sign-in, the post that
    // followed it and this failed post have added none.
    EXPECT_EQ(log.Lines().size(), 1u) << "a failure is silent";
    center.PostScoreOnLeaderBoard(43);
    service.AnswerReport(true);
    EXPECT_EQ(Said("Successfully uploaded"), 1);

    center.ShowLeaderBoard();
    EXPECT_EQ(service.screens, std::vector<std::string>{GPGSIds::gamecenter_high_score});
}
