#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"

class Log;

// The leaderboard manager. This build has no games service, so every sign-in and every score
// report ends in failure, reported one frame later on the frame loop as an asynchronous result
// would be.
class GPG_LeaderboardManager : public Node {
public:
    explicit GPG_LeaderboardManager(Log& log);
    ~GPG_LeaderboardManager() override;

    static GPG_LeaderboardManager* instance;

    void LogIn(bool _isShowLeaderBoard);
    // The leaderboard button: signs in first when needed, and asks for the leaderboard screen
    // without waiting for the sign-in.
    void OnShowLeaderBoard();
    // Reports `score` for the signed-in player; nothing while signed out.
    void OnAddScoreToLeaderBoard(int64_t score, bool isShowLeaderboardAfterSuccess);

    bool isLoginSuccess = false;
    // What the game asked of the games service, in order, for tests and the state dump.
    std::vector<int64_t> postedScores;
    int leaderboardScreenRequests = 0;

protected:
    // The game-over popup of the play screen reaches it, so it outlives the loading screen.
    void Start() override;

private:
    Routine SignInResult(std::string message);
    Routine ReportFailed();

    Log& log_;
    bool LoginClicked = false;
};
