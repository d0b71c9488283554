/*
 * Stands in for an online games service with a local score table and one fixed player. Requests
 * queue their answers with Later, and Poll runs them in a later frame, so callers meet the same
 * delay as with a real service. The signed-in user in user_ decides whether scores are accepted,
 * loaded and shown. Page computes the player's rank and best scores from the table for both
 * LoadScores and the leaderboard screen.
 */
#include "services/local_games_service.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/settings_store.h"

namespace {
// Used for parsing and for naming, so both directions agree; the match is exact, including case.
constexpr std::pair<SignInAnswer, std::string_view> kAnswerNames[] = {
    {SignInAnswer::Succeed, "succeed"},
    {SignInAnswer::Fail, "fail"},
    {SignInAnswer::Never, "never"},
};

// The answer the setting asks for; Succeed, said in the log, for one the service cannot read.
SignInAnswer AnswerFromSetting(const SettingsStore& settings, Log& log) {
    const auto value = settings.GetValue(LocalGamesService::kSignInKey);
    // A missing setting is normal and is not logged, unlike one that holds something unreadable.
    if (!value) return SignInAnswer::Succeed;
    const std::string* text = std::get_if<std::string>(&*value);
    if (text != nullptr) {
        if (const auto answer = ParseSignInAnswer(*text)) return *answer;
    }
    log.Write(std::string("games: the setting ") + LocalGamesService::kSignInKey + " holds " +
              (text != nullptr ? "\"" + *text + "\"" : std::string("a value that is no text")) +
              ", which is none of succeed, fail and never; sign-ins succeed");
    return SignInAnswer::Succeed;
}
}  // namespace

std::optional<SignInAnswer> ParseSignInAnswer(std::string_view text) {
    for (const auto& [answer, name] : kAnswerNames) {
        if (text == name) return answer;
    }
    return std::nullopt;
}

std::string_view SignInAnswerName(SignInAnswer answer) {
    for (const auto& [value, name] : kAnswerNames) {
        if (value == answer) return name;
    }
    return {};
}

LocalGamesService::LocalGamesService(const SettingsStore& settings, Log& log, const Clock& clock,
                                     std::optional<SignInAnswer> answer)
    : log_(log), clock_(clock), settings_(settings) {
    // An answer given by the caller wins, and the setting is then not read at all.
    answer_ = answer ? *answer : AnswerFromSetting(settings, log);
}

ScoreTable& LocalGamesService::Table() const {
    // Opened at first use, by a post, a page or State, and kept from then on.
    if (!table_) table_ = ScoreTable::Open(settings_, log_);
    return *table_;
}

void LocalGamesService::Activate(bool debugLog) {
    debugLog_ = debugLog;
}

void LocalGamesService::Debug(const std::string& line) const {
    if (debugLog_) log_.Write("games: " + line);
}

void LocalGamesService::Later(double seconds, std::function<void()> run) {
    // Keeps the frame of the request as well as the time, because a delay of 0 is already due in
    // the same frame.
    answers_.push_back(
        {Time::realtimeSinceStartup() + seconds, Time::frameCount(), std::move(run)});
}

void LocalGamesService::Poll() {
    const double now = Time::realtimeSinceStartup();
    const uint64_t frame = Time::frameCount();
    // An answer never comes in the frame it was asked in, however often the service is polled.
    std::vector<Answer> due;
    for (auto it = answers_.begin(); it != answers_.end();) {
        // A score reported in frame 10 is due at once, but 10 < 10 fails, so it is answered by the
        // first poll of frame 11 or later.
        if (it->due <= now && it->askedIn < frame) {
            due.push_back(std::move(*it));
            it = answers_.erase(it);
        } else {
            ++it;
        }
    }
    // Run after the scan, since a callback may ask for something else and Later would add to
    // answers_ while it was being walked. Answers due in the same poll run in the order they were
    // asked for.
    for (Answer& answer : due) answer.run();
}

void LocalGamesService::Authenticate(SignInCallback callback) {
    ++signInsAsked_;
    ++signInsWaiting_;
    if (answer_ == SignInAnswer::Never) {
        // The waiting count stays raised, so State goes on reporting "signing in".
        Debug("the sign-in is left unanswered (" + std::string(kSignInKey) + " is never)");
        return;
    }
    Later(kSignInSeconds, [this, callback = std::move(callback)] {
        --signInsWaiting_;
        if (answer_ == SignInAnswer::Succeed) {
            // The user is set before the callback runs, so a score reported from inside it is
            // accepted.
            user_ = {true, kPlayerName, kPlayerId, nullptr};
            callback(true, "");
        } else {
            user_ = {};
            callback(false, "the local games service refuses sign-ins (" + std::string(kSignInKey) +
                                " is fail)");
        }
    });
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboard,
                                    ReportCallback callback) {
    // Decided at the time of the call: signing out before the answer arrives does not change it.
    // The row is added at once too, and only the callback waits.
    const bool accepted = user_.authenticated;
    if (accepted) {
        Table().Add({leaderboard, user_.id, score, clock_.NowTicks()});
        Debug("score " + std::to_string(score) + " posted to " + leaderboard);
    }
    Later(0, [accepted, callback = std::move(callback)] { callback(accepted); });
}

void LocalGamesService::LoadScores(const ScoreQuery& query, LoadCallback callback) {
    Later(0, [this, query, callback = std::move(callback)] {
        // Unlike a report, this looks at the user when the answer runs, so signing in or out in
        // between counts. A signed-in player without scores gets a success with the player score
        // left at its default.
        LoadedScores result{.valid = true, .success = user_.authenticated, .playerScore = {}};
        if (result.success) {
            const LeaderboardPage page = Page(query.leaderboard);
            if (!page.scores.empty()) result.playerScore = page.scores.front().score;
        }
        callback(result);
    });
}

void LocalGamesService::ShowLeaderboardUI(const std::string& leaderboard) {
    // Counts refused requests too.
    ++leaderboardRequests_;
    if (!user_.authenticated) {
        Debug("the leaderboard is not shown: no player is signed in");
        return;
    }
    if (view_ == nullptr) {
        Debug("the leaderboard is not shown: there is no screen to show it on");
        return;
    }
    view_->ShowLeaderboard(Page(leaderboard));
}

void LocalGamesService::SignOut() {
    // The rows stay in the table and count again once the same player signs in.
    user_ = {};
}

LeaderboardPage LocalGamesService::Page(const std::string& leaderboard) const {
    LeaderboardPage page;
    page.playerName = user_.userName;
    std::map<std::string, int64_t> best;
    for (const ScoreRow& row : Table().rows()) {
        if (row.leaderboard != leaderboard) continue;
        const auto [it, added] = best.try_emplace(row.player, row.score);
        // One best score per player, so several posts by one player take up a single place in the
        // ranking.
        if (!added) it->second = std::max(it->second, row.score);
        if (row.player == user_.id) page.scores.push_back({row.score, row.postedAt});
    }
    page.players = static_cast<int>(best.size());
    std::sort(page.scores.begin(), page.scores.end(),
              [](const auto& a, const auto& b) { return a.score > b.score; });
    // Cut after sorting, so the front is still the player's best; the rank does not depend on how
    // many rows are kept.
    if (page.scores.size() > kPageRows) page.scores.resize(kPageRows);
    if (!page.scores.empty()) {
        const int64_t mine = page.scores.front().score;
        // One more than the number of players with a strictly better best. With bests of 50, 40
        // and 40, both players at 40 are second.
        page.rank = 1 + static_cast<int>(std::count_if(
                            best.begin(), best.end(), [mine](auto& b) { return b.second > mine; }));
    }
    return page;
}

nlohmann::ordered_json LocalGamesService::State() const {
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (const ScoreRow& row : Table().rows()) {
        scores.push_back({{"leaderboard", row.leaderboard},
                          {"player", row.player},
                          {"score", row.score},
                          {"postedAt", row.postedAt}});
    }
    // Being signed in comes first, so a further sign-in still waiting does not hide the current
    // player.
    const char* signIn = user_.authenticated   ? "signed in"
                         : signInsWaiting_ > 0 ? "signing in"
                                               : "signed out";
    return {{"service", "local"},
            {"signIn", signIn},
            {"signInAnswer", SignInAnswerName(answer_)},
            {"signInsAsked", signInsAsked_},
            {"player", user_.authenticated ? nlohmann::ordered_json(user_.userName) : nullptr},
            {"scores", std::move(scores)},
            {"scoresKept", Table().IsPersistent() ? "settings.db" : "memory"},
            {"scoresWaiting", Table().PendingCount()},
            {"leaderboardRequests", leaderboardRequests_},
            {"leaderboardShown", view_ != nullptr && view_->leaderboardShown()}};
}
