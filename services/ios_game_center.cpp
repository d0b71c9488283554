#include "services/ios_game_center.h"

#include "engine/core/log.h"
#include "services/api.h"
#include "services/gpgs_ids.h"

IOSGameCenter::IOSGameCenter(Log& log, GamesService& service)
    : Node("IOSGameCenter"),
      leaderboardID(GPGSIds::gamecenter_high_score),
      log_(log),
      service_(service) {}

void IOSGameCenter::Start() {
    API::IsPauseSystem = true;
}

void IOSGameCenter::Update() {
    service_.Poll();
}

void IOSGameCenter::PostScoreOnLeaderBoard(int myScore) {
    if (loginSuccessful) {
        Report(myScore, true);
        return;
    }
    std::weak_ptr<const bool> alive = alive_;
    service_.Authenticate([this, alive, myScore](bool success, const std::string&) {
        if (alive.expired()) return;
        if (!success) {
            log_.Write("unsuccessful");
            return;
        }
        // Later posts skip the sign-in. This score is reported without a log line on success,
        // unlike those posted when already signed in.
        loginSuccessful = true;
        Report(myScore, false);
    });
}

void IOSGameCenter::Report(int myScore, bool sayWhenUploaded) {
    std::weak_ptr<const bool> alive = alive_;
    service_.ReportScore(int64_t{myScore}, leaderboardID,
                         [this, alive, sayWhenUploaded](bool success) {
                             if (!alive.expired() && success && sayWhenUploaded) {
                                 log_.Write("Successfully uploaded");
                             }
                         });
}

void IOSGameCenter::ShowLeaderBoard() {
    service_.ShowLeaderboardUI(leaderboardID);
}
