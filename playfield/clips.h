#pragma once

#include "engine/gfx/animator.h"

// The game's own animations, for effects that appear, show themselves and go: the praise words,
// the score pop-up, the panels and the cell's block. Each is an Animator state named after its
// function.
namespace Clips {

// Pops up past full size and settles (0.25 s), holds, then fades out by 1.2 s and calls
// "Disable": a message that shows itself and hides again.
AnimationClip PopAndFade();
// Rises 1.2 units over 0.9 s, slowing as it goes, fading from 0.4 s on, then calls "Disable".
AnimationClip RiseAndFade();
// Grows from 0.6 past full size and settles (0.3 s), then calls "StopAni" to hold: a panel.
AnimationClip PopIn();
// Settles from 1.2 to full size in 0.15 s; played at its end, it is the plain look of a block.
AnimationClip CellPop();

}  // namespace Clips
