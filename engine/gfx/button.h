#pragma once

#include <functional>
#include <string>

#include "engine/core/hit_area.h"
#include "engine/gfx/sprite_view.h"

// A pressable picture. Its hit area covers the sprite (or the size given), so a press anywhere on
// the picture counts. A button that is not `interactable` still takes the press, as a greyed
// button on a panel does, but does nothing with it.
class Button : public SpriteView {
public:
    Button(std::string name, SpriteRef image, std::function<void()> onClick);
    // A hit area of `halfWidth` x `halfHeight` around the node instead of the sprite's own size.
    Button(std::string name, SpriteRef image, float halfWidth, float halfHeight,
           std::function<void()> onClick);

    bool interactable = true;
    std::function<void()> onClick;

    HitArea& area() { return *area_; }

private:
    void Press();

    HitArea* area_;
};
