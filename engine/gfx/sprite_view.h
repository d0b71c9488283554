#pragma once

#include "engine/core/node.h"
#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"

// Draws a sprite centred on its node, at the node's world scale, tinted by `color` (alpha
// included). `enabled` switches the drawing off without hiding the node, so its children and
// routines go on.
class SpriteView : public Node {
public:
    explicit SpriteView(std::string name = {}, SpriteRef image = nullptr)
        : Node(std::move(name)), sprite(std::move(image)) {}

    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    bool enabled = true;

protected:
    void Draw(Canvas& canvas) override;
};
