#pragma once

// The top bar as the play screen's controller sees it. The bar itself lives with the screens
// above the board; the play screen's wiring hands it to the controller.
class TopBar {
public:
    virtual ~TopBar() = default;

    virtual void ShowScore(int score) = 0;
    virtual void ShowBest(int best) = 0;
    // Plays the bar's entry again, as a new game starts.
    virtual void RestartAnimation() = 0;
    // A piece picked up while the pause menu shows closes its panels.
    virtual bool pauseMenuShowing() const = 0;
};
