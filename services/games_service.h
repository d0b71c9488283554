#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/gfx/sprite.h"

// What the game asks of a games service: signing the player in, the signed-in player, posting
// and loading scores, and the service's own leaderboard screen. The leaderboard manager and the
// game-centre component talk to this only, so a networked service replaces the local one where
// the run is wired, without a change to either.
//
// Every answer is asynchronous, and handed to the game on the main loop: an implementation keeps
// what has come (from its worker thread, its network client, its timer) and runs the callbacks in
// Poll, which the leaderboard manager calls once a frame. A callback may ask the service for more.
class GamesService {
public:
    struct LocalUser {
        bool authenticated = false;
        std::string userName;
        std::string id;
        SpriteRef image;  // the player's picture; none when the service has none
    };

    // The page of `rowCount` rows of a leaderboard around the signed-in player, among the
    // player's circle of friends, over all time: what the leaderboard manager loads.
    struct ScoreQuery {
        std::string leaderboard;
        int rowCount = 50;
    };
    struct LoadedScores {
        bool valid = false;
        bool success = false;
        std::optional<int64_t> playerScore;  // the signed-in player's own best
    };

    using SignInCallback = std::function<void(bool success, const std::string& message)>;
    using ReportCallback = std::function<void(bool success)>;
    using LoadCallback = std::function<void(const LoadedScores& result)>;

    virtual ~GamesService() = default;

    // Configures the client with its defaults and makes it the service the game's calls go to;
    // `debugLog` switches on the client's own lines in the log.
    virtual void Activate(bool debugLog) = 0;
    virtual void Authenticate(SignInCallback callback) = 0;
    virtual const LocalUser& localUser() const = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboard,
                             ReportCallback callback) = 0;
    virtual void LoadScores(const ScoreQuery& query, LoadCallback callback) = 0;
    // Opens the service's leaderboard screen. What it does for a player who is not signed in is
    // the service's affair.
    virtual void ShowLeaderboardUI(const std::string& leaderboard) = 0;
    virtual void SignOut() = 0;

    // Runs, on the main loop, the callbacks of the answers that have come.
    virtual void Poll() = 0;
    // The service's state for the state dump.
    virtual nlohmann::ordered_json State() const = 0;
};
