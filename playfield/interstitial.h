#pragma once

#include <functional>

// The full-screen ad that the game-over sequence offers before its popup, as the play screen's
// controller sees it; the wiring hands it over. `done` runs once the ad has closed, or at once
// when there is none to show.
class Interstitial {
public:
    virtual ~Interstitial() = default;

    virtual void ShowFull(std::function<void()> done) = 0;
};
