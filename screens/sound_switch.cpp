/*
 * Draws the button's own picture, then the on look over it with an opacity taken from the knob's
 * position.
 */
#include "screens/sound_switch.h"

#include <algorithm>

#include "engine/gfx/canvas.h"

SoundSwitch::SoundSwitch(std::string name, SpriteRef offLook, SpriteRef onLook, float travel,
                         std::function<void()> click)
    : Button(std::move(name), std::move(offLook), std::move(click)),
      onLook_(std::move(onLook)),
      travel_(travel) {}

void SoundSwitch::Draw(Canvas& canvas) {
    Button::Draw(canvas);
    if (!enabled || !onLook_ || knob == nullptr || !(travel_ > 0)) return;
    // Maps -travel_..travel_ to 0..1: with a travel of 20, x = -20 gives 0, 0 gives 0.5 and 20
    // gives 1. Overshoot is clamped.
    const float on = std::clamp((knob->localPosition().x + travel_) / (2 * travel_), 0.f, 1.f);
    if (on > 0)
        canvas.DrawSprite(*onLook_, position(), lossyScale(), color.WithAlpha(color.a * on));
}
