#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/gfx/sprite.h"
#include "services/games_service.h"
#include "services/leaderboard_record.h"

class Log;

// The leaderboard manager: signs the player in to the games service, posts the best score and
// opens the service's leaderboard. Made with the first screen, it outlives every screen.
class GPG_LeaderboardManager : public Node {
public:
    // Without a `record`, a sign-in is not remembered and the best score read as 0.
    GPG_LeaderboardManager(Log& log, GamesService& service,
                           std::unique_ptr<LeaderboardRecord> record);
    ~GPG_LeaderboardManager() override;

    static GPG_LeaderboardManager* instance;

    std::string leaderboard;
    // The last sign-in of this run succeeded.
    bool isLoginSuccess = false;
    // The signed-in player as the last successful sign-in found them.
    std::string userName;
    std::string userId;
    SpriteRef avata;

    // Starts a sign-in; when `_isShowLeaderBoard`, a successful one posts the best score and opens
    // the leaderboard.
    void LogIn(bool _isShowLeaderBoard);
    void LoadScore();
    // The leaderboard button: signs in first when needed, and asks for the leaderboard screen
    // without waiting for the sign-in.
    void OnShowLeaderBoard();
    // Posts `score` for the signed-in player (nothing while signed out); a successful post opens
    // the leaderboard when `isShowLeaderboardAfterSuccess`.
    void OnAddScoreToLeaderBoard(int64_t score, bool isShowLeaderboardAfterSuccess);
    void OnLogOut();

    GamesService& service() const { return service_; }
    // The player's own score as the last load of the scores gave it.
    std::optional<int64_t> loadedScore() const { return loadedScore_; }
    // For the state dump: the last sign-in as the manager keeps it, and the service's own state.
    nlohmann::ordered_json State() const;

protected:
    // The game-over popup of the play screen reaches it, so it outlives the loading screen.
    void Start() override;
    // The service's answers come to the game here.
    void Update() override;

private:
    void SignInResult(bool success, const std::string& message, bool showLeaderboard);

    Log& log_;
    GamesService& service_;
    std::unique_ptr<LeaderboardRecord> record_;
    bool LoginClicked = false;
    std::optional<int64_t> loadedScore_;
    // The service's callbacks hold this weakly: an answer that comes after the manager is gone
    // finds it expired.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
