#pragma once

// The leaderboard identifiers, one per platform: configuration values of the games services.
// The local games service keeps its scores under the Android one.
struct GPGSIds {
    static constexpr const char* leaderboard_high_score = "tessaro_high_score";
    // The game centre's identifier of the same board, as authored for the iOS component.
    static constexpr const char* gamecenter_high_score = "com.tessaro.game.high_score";
};
