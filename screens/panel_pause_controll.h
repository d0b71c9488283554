#pragma once

#include "engine/core/node.h"
#include "engine/gfx/animator.h"

class GameplayControl;

// The pause panel: it stops play while it is open and offers continue, restart, quit, the sound
// switch and the colour-blind mode's switch. Each showing sets the switches to the saved settings
// and sets the input block.
class PanelPauseControll : public Node {
public:
    // The panel stops and restarts this controller's game.
    explicit PanelPauseControll(GameplayControl& play);

    // The sound switch, with the states "SoundOn" and "SoundOff".
    Animator* AnimatorSound = nullptr;
    // The colour-blind mode's switch, with the states "ColourBlindOn" and "ColourBlindOff".
    Animator* AnimatorColourBlind = nullptr;
    // The panel's show animation, played afresh on each showing; none is fine.
    Animator* ani = nullptr;

    void ButtonContinue();
    void ButtonRestart();
    void ButtonQuit();
    void ButtonSound();
    void ButtonColourBlind();

protected:
    void OnEnable() override;

private:
    GameplayControl& play_;
};
