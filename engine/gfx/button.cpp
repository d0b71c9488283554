/*
 * Makes a sprite pressable by giving it a child hit area that calls back into Press; without an
 * image the area is one unit square.
 */
#include "engine/gfx/button.h"

Button::Button(std::string name, SpriteRef image, std::function<void()> click)
    : Button(std::move(name), image, image ? image->width() / 2 : 0.5f,
             image ? image->height() / 2 : 0.5f, std::move(click)) {}

Button::Button(std::string name, SpriteRef image, float halfWidth, float halfHeight,
               std::function<void()> click)
    : SpriteView(std::move(name), std::move(image)), onClick(std::move(click)) {
    // Reads the name from the node, since the parameter has already been moved from.
    area_ = &AddChild<HitArea>(this->name() + "Area", halfWidth, halfHeight, [this] { Press(); });
}

void Button::Press() {
    if (interactable && onClick) onClick();
}
