#pragma once

#include "services/leaderboard_record.h"

// The saved record of the game state object, as the leaderboard manager keeps what it needs in it.
// Before the record is loaded the best score reads as 0 and a sign-in is not kept.
class SavedLeaderboardRecord final : public LeaderboardRecord {
public:
    int bestScore() const override;
    void SetLoginedGoogle(bool signedIn, bool save) override;
};
