#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "services/games_service.h"
#include "services/leaderboard_record.h"

// A games service that answers only when the test says so: every request waits in its queue, in
// order, and the test answers the oldest.
class HandGamesService final : public GamesService {
public:
    struct Report {
        int64_t score;
        std::string leaderboard;
        ReportCallback answer;
    };
    struct Load {
        ScoreQuery query;
        LoadCallback answer;
    };

    void Activate(bool debugLog) override { activations.push_back(debugLog); }
    void Authenticate(SignInCallback callback) override { signIns.push_back(std::move(callback)); }
    const LocalUser& localUser() const override { return user; }
    void ReportScore(int64_t score, const std::string& leaderboard,
                     ReportCallback callback) override {
        reports.push_back({score, leaderboard, std::move(callback)});
    }
    void LoadScores(const ScoreQuery& query, LoadCallback callback) override {
        loads.push_back({query, std::move(callback)});
    }
    void ShowLeaderboardUI(const std::string& leaderboard) override {
        screens.push_back(leaderboard);
    }
    void SignOut() override {
        ++signOuts;
        user.authenticated = false;
    }
    void Poll() override { ++polls; }
    nlohmann::ordered_json State() const override { return nullptr; }

    // Answers the oldest sign-in; a success signs `name` in first, as a service does.
    void AnswerSignIn(bool success, const std::string& message = "",
                      const std::string& name = "Ada") {
        SignInCallback answer = std::move(signIns.front());
        signIns.pop_front();
        user = success ? LocalUser{true, name, "id-" + name, nullptr} : LocalUser{};
        answer(success, message);
    }
    void AnswerReport(bool success) {
        Report report = std::move(reports.front());
        reports.pop_front();
        report.answer(success);
    }

    std::vector<bool> activations;
    std::deque<SignInCallback> signIns;
    std::deque<Report> reports;
    std::deque<Load> loads;
    std::vector<std::string> screens;
    LocalUser user;
    int signOuts = 0;
    int polls = 0;
};

// The saved record's part the leaderboard keeps, in memory.
struct HandRecord final : LeaderboardRecord {
    int bestScore() const override { return best; }
    void SetLoginedGoogle(bool signedIn, bool save) override {
        logined = signedIn;
        if (save) ++saves;
    }
    int best = 0;
    bool logined = false;
    int saves = 0;
};
