#pragma once

#include <array>

// Who may stand beside the board: character 0 from the start, characters 1 to 9 once the best
// score reaches their threshold, and character 10 always (the bonus one, behind the chooser's
// ButtonCharacterAds).
inline constexpr int kCharacterCount = 11;
inline constexpr int kCharacterAds = 10;

// The best score that opens character n + 1. The tenth entry opens nothing (character 10 is open
// from the start); it only announces itself, once, like the others.
inline constexpr std::array<int, 10> kCharacterThresholds = {500,  1000, 1500, 2000, 2500,
                                                             3000, 5000, 7000, 9000, 10000};

// Whether the chooser lets the player pick character `id` with best score `bestScore`.
constexpr bool CharacterOpen(int id, int bestScore) {
    if (id == 0 || id == kCharacterAds) return true;
    if (id < 1 || id >= kCharacterAds) return false;
    return bestScore >= kCharacterThresholds[static_cast<size_t>(id - 1)];
}
