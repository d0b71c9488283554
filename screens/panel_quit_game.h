#pragma once

#include "engine/core/node.h"
#include "engine/gfx/animator.h"

class GameplayControl;
class Platform;

// The quit panel, reached from the pause panel: Yes quits the application, No goes back to the
// game as it was. The input block the pause panel set stays while it is open.
class PanelQuitGame : public Node {
public:
    PanelQuitGame(GameplayControl& play, Platform& platform);

    // The first animator on the panel or beneath it, found on its first showing: its show
    // animation, played afresh on each showing.
    Animator* AnimatorPopup = nullptr;

    void BYes();
    void BNo();

protected:
    void OnEnable() override;

private:
    GameplayControl& play_;
    Platform& platform_;
};
