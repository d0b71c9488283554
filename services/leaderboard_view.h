#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the local games service shows as its leaderboard screen: the signed-in player's place and
// their best scores. The play screen's leaderboard panel draws it.
struct LeaderboardPage {
    struct Entry {
        int64_t score = 0;
        int64_t postedAt = 0;  // local time in ticks
    };
    std::string playerName;
    // The player's place among everyone on the board (1 is the top), 0 with no score yet.
    int rank = 0;
    int players = 0;
    // The player's own scores, highest first.
    std::vector<Entry> scores;
};

class LeaderboardView {
public:
    virtual ~LeaderboardView() = default;
    virtual void ShowLeaderboard(const LeaderboardPage& page) = 0;
    virtual bool leaderboardShown() const = 0;
};
