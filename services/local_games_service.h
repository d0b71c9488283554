#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/score_table.h"
#include "services/games_service.h"
#include "services/leaderboard_view.h"

class Clock;
class Log;
class SettingsStore;

// How the local service answers a sign-in: with the local player signed in, with a refusal, or
// never (as a service that does not answer).
enum class SignInAnswer { Succeed, Fail, Never };
std::optional<SignInAnswer> ParseSignInAnswer(std::string_view text);
std::string_view SignInAnswerName(SignInAnswer answer);

// A games service kept on this device, for a build with no network service: it signs one local
// player in a short while after being asked, keeps the scores posted in the settings store's file
// (ScoreTable), and shows them on the leaderboard view the play screen hands it.
class LocalGamesService final : public GamesService {
public:
    // The setting that chooses the answer to a sign-in when the command line does not.
    static constexpr const char* kSignInKey = "gamesSignIn";
    // Seconds of real time a sign-in takes to answer; every other answer comes a frame later.
    static constexpr double kSignInSeconds = 0.5;
    static constexpr const char* kPlayerName = "Player";
    static constexpr const char* kPlayerId = "local-player";
    // Scores on the leaderboard page.
    static constexpr size_t kPageRows = 7;

    // `answer` is the command line's choice; without it the setting's, then Succeed. A setting the
    // service cannot read is said in the log and sign-ins succeed.
    LocalGamesService(const SettingsStore& settings, Log& log, const Clock& clock,
                      std::optional<SignInAnswer> answer);

    void Activate(bool debugLog) override;
    void Authenticate(SignInCallback callback) override;
    const LocalUser& localUser() const override { return user_; }
    void ReportScore(int64_t score, const std::string& leaderboard,
                     ReportCallback callback) override;
    void LoadScores(const ScoreQuery& query, LoadCallback callback) override;
    void ShowLeaderboardUI(const std::string& leaderboard) override;
    void SignOut() override;
    void Poll() override;
    nlohmann::ordered_json State() const override;

    // Where the leaderboard is shown; none (the default, and for a view that goes) shows nothing.
    void SetLeaderboardView(LeaderboardView* view) { view_ = view; }
    LeaderboardView* leaderboardView() const { return view_; }

    SignInAnswer signInAnswer() const { return answer_; }
    const ScoreTable& scores() const { return Table(); }
    // What the board shows the signed-in player.
    LeaderboardPage Page(const std::string& leaderboard) const;
    int leaderboardRequests() const { return leaderboardRequests_; }

private:
    struct Answer {
        double due;        // real time
        uint64_t askedIn;  // frame
        std::function<void()> run;
    };
    // Answers after `seconds` of real time, at the first Poll from then on in a later frame.
    void Later(double seconds, std::function<void()> run);
    void Debug(const std::string& line) const;

    Log& log_;
    const Clock& clock_;
    // The scores' table, opened when first needed: most runs post or show no score before the
    // player has played a while, and opening it is a second connection to the store's file that
    // the start need not wait for.
    ScoreTable& Table() const;
    const SettingsStore& settings_;
    mutable std::unique_ptr<ScoreTable> table_;
    SignInAnswer answer_ = SignInAnswer::Succeed;
    bool debugLog_ = false;
    LocalUser user_;
    LeaderboardView* view_ = nullptr;
    std::vector<Answer> answers_;
    int signInsAsked_ = 0;
    int signInsWaiting_ = 0;
    int leaderboardRequests_ = 0;
};
