#include "services/gpg_leaderboard_manager.h"

#include "engine/core/log.h"
#include "services/api.h"

GPG_LeaderboardManager* GPG_LeaderboardManager::instance = nullptr;

GPG_LeaderboardManager::GPG_LeaderboardManager(Log& log)
    : Node("GPG_LeaderboardManager"), log_(log) {
    if (instance == nullptr) instance = this;
}

GPG_LeaderboardManager::~GPG_LeaderboardManager() {
    if (instance == this) instance = nullptr;
}

void GPG_LeaderboardManager::Start() {
    DontDestroyOnLoad();
}

void GPG_LeaderboardManager::LogIn(bool) {
    StartRoutine(SignInResult("no games service is available on this device"));
}

void GPG_LeaderboardManager::OnShowLeaderBoard() {
    API::IsPauseSystem = true;
    if (!isLoginSuccess && !LoginClicked) {
        LoginClicked = true;
        LogIn(true);
    }
    ++leaderboardScreenRequests;
}

// Only a successful report opens the leaderboard afterwards, so the flag has nothing to do here.
void GPG_LeaderboardManager::OnAddScoreToLeaderBoard(int64_t score, bool) {
    if (!isLoginSuccess) return;
    postedScores.push_back(score);
    StartRoutine(ReportFailed());
}

Routine GPG_LeaderboardManager::SignInResult(std::string message) {
    co_await NextFrame{};
    isLoginSuccess = false;
    LoginClicked = false;
    log_.Write("Login failed //// " + message);
}

Routine GPG_LeaderboardManager::ReportFailed() {
    co_await NextFrame{};
    log_.Write("Update Score Fail");
}
