#include "services/gpg_leaderboard_manager.h"

#include "engine/core/log.h"

GPG_LeaderboardManager* GPG_LeaderboardManager::instance = nullptr;

GPG_LeaderboardManager::GPG_LeaderboardManager(Log& log) : Node("GPG_LeaderboardManager"), log_(log) {
    if (instance == nullptr) instance = this;
}

GPG_LeaderboardManager::~GPG_LeaderboardManager() {
    if (instance == this) instance = nullptr;
}

void GPG_LeaderboardManager::LogIn(bool) {
    StartRoutine(SignInResult("no games service is available on this device"));
}

Routine GPG_LeaderboardManager::SignInResult(std::string message) {
    co_await NextFrame{};
    isLoginSuccess = false;
    LoginClicked = false;
    log_.Write("Login failed //// " + message);
}
