#pragma once

#include <array>
#include <filesystem>

#include "engine/gfx/sprite.h"

// The pictures of the game-over popup's leaderboard and rate buttons, the rating prompt and the
// leaderboard panel, painted by code (sizes in world units at scale 1 in social_painter.h and
// popup_painter.h).
struct SocialArt {
    SpriteRef buttonLeaderboard, buttonRate;  // 1.6 x 1.6, as the popup's other round buttons
    SpriteRef ratePanel;                      // 7 x 6.2, the popup's panel made shorter
    SpriteRef leaderboardPanel;               // 7 x 9.8, the popup's panel made taller
    SpriteRef starRow;                        // 4.6 x 0.95
    SpriteRef buttonRateNow, buttonLater;     // short pills: a star and a clock
    SpriteRef trophy;                         // 1 x 1
    SpriteRef playerCard;                     // 6 x 1.4
    SpriteRef scorePlate, bestScorePlate, freePlate;  // 6 x 0.68
    // The place of a score: gold, silver and bronze for the first three, then a plain one.
    std::array<SpriteRef, 4> medals;
};

// The words use DejaVuSans-Bold.ttf at `font`.
SocialArt BuildSocialArt(const std::filesystem::path& font);

inline constexpr float kRatePanelHeight = 6.2f;
inline constexpr float kLeaderboardPanelHeight = 9.8f;
