#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
const std::string kLoginFailed = "Login failed //// no games service is available on this device";

struct LeaderboardTest : ::testing::Test {
    Log log;
    World world;
    GPG_LeaderboardManager* manager = nullptr;

    LeaderboardTest() {
        log.SetEcho(false);
        API::IsPauseSystem = false;
        manager = &world.screenRoot().AddChild<GPG_LeaderboardManager>(log);
        world.Step(kFrame);
    }
    ~LeaderboardTest() override { API::IsPauseSystem = false; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    long Said(const std::string& line) const {
        return std::count(log.Lines().begin(), log.Lines().end(), line);
    }
};
}  // namespace

TEST_F(LeaderboardTest, OutlivesTheScreenItWasCreatedWith) {
    EXPECT_EQ(world.persistentRoot().Find("GPG_LeaderboardManager"), manager);
}

TEST_F(LeaderboardTest, TheButtonSignsInOnceWhileASignInIsUnderWay) {
    manager->OnShowLeaderBoard();
    EXPECT_TRUE(API::IsPauseSystem);
    manager->OnShowLeaderBoard();
    EXPECT_EQ(manager->leaderboardScreenRequests, 2);
    Frames(2);
    EXPECT_EQ(Said(kLoginFailed), 1);
    EXPECT_FALSE(manager->isLoginSuccess);

    // The failure lets the next press try again.
    manager->OnShowLeaderBoard();
    Frames(2);
    EXPECT_EQ(Said(kLoginFailed), 2);
    EXPECT_EQ(manager->leaderboardScreenRequests, 3);
}

TEST_F(LeaderboardTest, NothingIsPostedWhileSignedOut) {
    manager->OnAddScoreToLeaderBoard(120, false);
    Frames(2);
    EXPECT_TRUE(manager->postedScores.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LeaderboardTest, ASignedInPlayersPostIsKeptAndItsFailureSaid) {
    manager->isLoginSuccess = true;
    manager->OnAddScoreToLeaderBoard(int64_t{2147483647}, false);
    manager->OnAddScoreToLeaderBoard(5, true);
    EXPECT_EQ(manager->postedScores, (std::vector<int64_t>{2147483647, 5}));
    EXPECT_EQ(Said("Update Score Fail"), 0);
    Frames(1);
    EXPECT_EQ(Said("Update Score Fail"), 2);
    EXPECT_EQ(manager->leaderboardScreenRequests, 0);

    // Signed in, the button asks for the screen without a new sign-in.
    manager->OnShowLeaderBoard();
    Frames(2);
    EXPECT_EQ(Said(kLoginFailed), 0);
    EXPECT_EQ(manager->leaderboardScreenRequests, 1);
}
