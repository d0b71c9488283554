#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/button.h"
#include "engine/gfx/text_label.h"
#include "playfield/top_bar.h"

class GameplayControl;

// The top bar: the score and best labels, and the pause, theme and character buttons. The buttons
// act on the play screen's controller and do nothing while its input block is set.
class UITopControl : public Node, public TopBar {
public:
    explicit UITopControl(GameplayControl& play);

    TextLabel* tScore = nullptr;
    TextLabel* tBest = nullptr;
    Animator* ani = nullptr;
    bool isShowingPauseMenu = false;
    // The three buttons' pictures, which a theme dresses.
    Button* ButtonSetting = nullptr;
    Button* ButtonChooseThem = nullptr;
    Button* ButtonChoseChar = nullptr;

    void ShowScore(int score) override;
    void ShowBest(int best) override;
    // Restarts the bar's animation: "Speed" 1, "State" 0, its current state from the start.
    void RestartAnimation() override;
    void StopAni();
    bool pauseMenuShowing() const override { return isShowingPauseMenu; }

    void ShowPauseMenu();
    void ChooseTheme();
    void ChooseCharacter();

    // For the state dump: the texts the two labels show, and whether the pause button was pressed.
    nlohmann::ordered_json State() const;

private:
    // Shows `panel` unless play is stopped (a panel is open or the game is lost).
    void Open(Node* panel);

    GameplayControl& play_;
};
