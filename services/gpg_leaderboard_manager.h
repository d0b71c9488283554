#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/routine.h"

class Log;

// The leaderboard manager. This build has no games service, so every sign-in ends in failure,
// reported one frame later on the frame loop as an asynchronous result would be.
class GPG_LeaderboardManager : public Node {
public:
    explicit GPG_LeaderboardManager(Log& log);
    ~GPG_LeaderboardManager() override;

    static GPG_LeaderboardManager* instance;

    void LogIn(bool _isShowLeaderBoard);

    bool isLoginSuccess = false;

private:
    Routine SignInResult(std::string message);

    Log& log_;
    bool LoginClicked = false;
};
