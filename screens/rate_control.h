#pragma once

#include "engine/core/node.h"
#include "engine/gfx/animator.h"

class GameplayControl;

// The rating prompt, shown once per installation in place of the start of a lost game's exit
// sequence (the controller's game-over test decides when). Each of its three buttons closes it
// and lets the sequence go on to the game-over popup.
class RateControl : public Node {
public:
    // The state the prompt's animation plays at each showing.
    static constexpr const char* kShowState = "RatePopup";

    explicit RateControl(GameplayControl& play);

    Animator* ani = nullptr;

    // Opens the game's store page, marks the record as rated, and the return from the store shows
    // no advertisement.
    void Rate();
    // Opens the store page too, without marking the record.
    void Later();
    void Close();

protected:
    void OnEnable() override;

private:
    GameplayControl& play_;
};
