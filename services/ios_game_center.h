#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "services/games_service.h"

class Log;

// The iOS leaderboard component: posts a score to the game centre's leaderboard, signing in first
// when needed, and opens it. It is made only where the game centre serves the games service; the
// desktop and Android builds have none. Nothing in the game calls it: its two operations are for
// buttons of an iOS layout.
class IOSGameCenter : public Node {
public:
    IOSGameCenter(Log& log, GamesService& service);

    bool loginSuccessful = false;
    std::string leaderboardID;

    void PostScoreOnLeaderBoard(int myScore);
    void ShowLeaderBoard();

protected:
    // The game centre's own sign-in sheet may come up as it starts.
    void Start() override;
    void Update() override;

private:
    void Report(int myScore, bool sayWhenUploaded);

    Log& log_;
    GamesService& service_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
