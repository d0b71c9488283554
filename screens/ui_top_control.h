#pragma once

#include "engine/core/node.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/text_label.h"
#include "playfield/top_bar.h"

// The top bar: the score and best labels (and, later, the pause, theme and character buttons).
class UITopControl : public Node, public TopBar {
public:
    UITopControl();
    ~UITopControl() override;

    static UITopControl* instance;

    TextLabel* tScore = nullptr;
    TextLabel* tBest = nullptr;
    Animator* ani = nullptr;
    bool isShowingPauseMenu = false;

    void ShowScore(int score) override;
    void ShowBest(int best) override;
    // Restarts the bar's animation: "Speed" 1, "State" 0, its current state from the start.
    void RestartAnimation() override;
    void StopAni();
    bool pauseMenuShowing() const override { return isShowingPauseMenu; }
};
