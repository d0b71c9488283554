#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/color.h"

// A line of text centred on its node (or starting or ending there), its capitals `height` world
// units tall at scale 1.
class TextLabel : public Node {
public:
    explicit TextLabel(std::string name = {}, float capHeight = 0.5f)
        : Node(std::move(name)), height(capHeight) {}

    std::string text;
    float height;
    Color color{1, 1, 1, 1};
    Canvas::Align align = Canvas::Align::Center;
    FontCache::Face face = FontCache::Face::Bold;
    bool enabled = true;

protected:
    void Draw(Canvas& canvas) override;
};
