#pragma once

// What the leaderboard manager keeps in the saved record: that the player has signed in once, so
// later launches sign in by themselves, and the best score it posts. The record belongs to the
// game state above the services; the wiring hands the manager this view of it.
class LeaderboardRecord {
public:
    virtual ~LeaderboardRecord() = default;
    virtual int bestScore() const = 0;
    // Sets the record's isLoginedGoogle; saved at once when `save`, else with the next save.
    virtual void SetLoginedGoogle(bool signedIn, bool save) = 0;
};
