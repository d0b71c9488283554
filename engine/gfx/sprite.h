#pragma once

#include <functional>
#include <memory>
#include <string>

class Pixmap;

// A picture made by code: its size in world units at scale 1, and how to paint it at any pixel
// size. The canvas paints it at the size it is drawn and keeps the result, so it is crisp on every
// screen and costs one texture copy a frame once painted.
class Sprite {
public:
    using Painter = std::function<void(Pixmap&)>;
    // An opaque sprite's painter covers every pixel with opaque paint (a full-screen background):
    // it is copied without blending, which costs a software renderer a fraction of a blend. Its
    // tint's alpha is then ignored.
    enum class Fill { Blended, Opaque };

    Sprite(std::string name, float width, float height, Painter painter, Fill fill = Fill::Blended)
        : name_(std::move(name)),
          width_(width),
          height_(height),
          painter_(std::move(painter)),
          fill_(fill) {}

    const std::string& name() const { return name_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void Paint(Pixmap& target) const { painter_(target); }
    bool opaque() const { return fill_ == Fill::Opaque; }

private:
    std::string name_;
    float width_;
    float height_;
    Painter painter_;
    Fill fill_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, float width, float height, Sprite::Painter painter,
                            Sprite::Fill fill = Sprite::Fill::Blended) {
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(painter), fill);
}
