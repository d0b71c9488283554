#pragma once

#include <functional>
#include <string>

#include "engine/gfx/button.h"

// A switch of the pause panel (the sound's, the colour-blind mode's): a pill-shaped track with a
// knob that slides between off (to the left) and on (to the right). The track's on look shows over
// its off look as far as the knob has slid, so the switch's animation, which moves only the knob,
// also carries the colour.
class SoundSwitch : public Button {
public:
    // `offLook` is the button's own picture; the knob rests `travel` units either side of the
    // switch's centre.
    SoundSwitch(std::string name, SpriteRef offLook, SpriteRef onLook, float travel,
                std::function<void()> onClick);

    Node* knob = nullptr;

protected:
    void Draw(Canvas& canvas) override;

private:
    SpriteRef onLook_;
    float travel_;
};
