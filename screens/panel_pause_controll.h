#pragma once

#include "engine/core/node.h"
#include "engine/gfx/animator.h"

class GameplayControl;

// The pause panel: it stops play while it is open and offers continue, restart, quit and the
// sound switch. Each showing sets the switch to the saved setting and sets the input block.
class PanelPauseControll : public Node {
public:
    // The panel stops and restarts this controller's game.
    explicit PanelPauseControll(GameplayControl& play);

    // The sound switch, with the states "SoundOn" and "SoundOff".
    Animator* AnimatorSound = nullptr;
    // The panel's show animation, played afresh on each showing; none is fine.
    Animator* ani = nullptr;

    void ButtonContinue();
    void ButtonRestart();
    void ButtonQuit();
    void ButtonSound();

protected:
    void OnEnable() override;

private:
    GameplayControl& play_;
};
