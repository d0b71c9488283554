#include "services/gpg_leaderboard_manager.h"

#include "engine/core/log.h"
#include "services/api.h"
#include "services/gpgs_ids.h"

GPG_LeaderboardManager* GPG_LeaderboardManager::instance = nullptr;

namespace {
constexpr int kLoadedRows = 50;
}  // namespace

GPG_LeaderboardManager::GPG_LeaderboardManager(Log& log, GamesService& service,
                                               std::unique_ptr<LeaderboardRecord> record)
    : Node("GPG_LeaderboardManager"),
      leaderboard(GPGSIds::leaderboard_high_score),
      log_(log),
      service_(service),
      record_(std::move(record)) {
    // The first manager made keeps the pointer; a later one leaves it alone, and the destructor
    // clears it only for the manager it points to.
    if (instance == nullptr) instance = this;
    service_.Activate(true);
}

GPG_LeaderboardManager::~GPG_LeaderboardManager() {
    if (instance == this) instance = nullptr;
}

void GPG_LeaderboardManager::Start() {
    DontDestroyOnLoad();
}

void GPG_LeaderboardManager::Update() {
    service_.Poll();
}

void GPG_LeaderboardManager::LogIn(bool _isShowLeaderBoard) {
    // The callback holds a weak pointer beside `this` and tests it before touching any member,
    // because the service may answer after the manager is destroyed.
    std::weak_ptr<const bool> alive = alive_;
    service_.Authenticate(
        [this, alive, _isShowLeaderBoard](bool success, const std::string& message) {
            if (!alive.expired()) SignInResult(success, message, _isShowLeaderBoard);
        });
}

void GPG_LeaderboardManager::SignInResult(bool success, const std::string& message,
                                          bool showLeaderboard) {
    if (!success) {
        isLoginSuccess = false;
        // Clearing the flag lets the next press of the leaderboard button try to sign in again.
        LoginClicked = false;
        log_.Write("Login failed //// " + message);
        return;
    }
    isLoginSuccess = true;
    log_.Write("Login Sucess " + std::string(65, '/'));
    const GamesService::LocalUser& user = service_.localUser();
    userName = user.userName;
    userId = user.id;
    avata = user.image;
    if (record_) record_->SetLoginedGoogle(true, true);
    LoadScore();
    if (showLeaderboard) OnAddScoreToLeaderBoard(record_ ? record_->bestScore() : 0, true);
}

void GPG_LeaderboardManager::LoadScore() {
    std::weak_ptr<const bool> alive = alive_;
    service_.LoadScores({leaderboard, kLoadedRows},
                        [this, alive](const GamesService::LoadedScores& result) {
                            if (alive.expired() || !result.valid || !result.success) return;
                            // A load that succeeds without a score for the player keeps the score
                            // loaded before.
                            if (result.playerScore) loadedScore_ = result.playerScore;
                        });
}

void GPG_LeaderboardManager::OnShowLeaderBoard() {
    API::IsPauseSystem = true;
    // LoginClicked stops a second press from starting another sign-in while the first is
    // unanswered. When a post made by SignInResult leads back here, isLoginSuccess is already
    // true, so the sign-in does not repeat.
    if (!isLoginSuccess && !LoginClicked) {
        LoginClicked = true;
        LogIn(true);
    }
    service_.ShowLeaderboardUI(leaderboard);
}

void GPG_LeaderboardManager::OnAddScoreToLeaderBoard(int64_t score,
                                                     bool isShowLeaderboardAfterSuccess) {
    if (!service_.localUser().authenticated) return;
    std::weak_ptr<const bool> alive = alive_;
    service_.ReportScore(score, leaderboard,
                         [this, alive, isShowLeaderboardAfterSuccess](bool success) {
                             if (alive.expired()) return;
                             if (!success) {
                                 log_.Write("Update Score Fail");
                                 return;
                             }
                             log_.Write("Update Score Success");
                             if (isShowLeaderboardAfterSuccess) OnShowLeaderBoard();
                         });
}

void GPG_LeaderboardManager::OnLogOut() {
    if (record_) record_->SetLoginedGoogle(false, false);
    service_.SignOut();
}

nlohmann::ordered_json GPG_LeaderboardManager::State() const {
    return {{"isLoginSuccess", isLoginSuccess},
            {"userName", userName},
            {"userId", userId},
            {"loadedScore", loadedScore_ ? nlohmann::ordered_json(*loadedScore_) : nullptr},
            {"service", service_.State()}};
}
