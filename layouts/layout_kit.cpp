#include "layouts/layout_kit.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/on_end_animation.h"

namespace layout {
Shade::Shade() : Node("Shade") {
    setSortingOrder(kPopupShade);
}

void Shade::Draw(Canvas& canvas) {
    const Camera& c = canvas.camera();
    canvas.RoundedRect(c.position, 2 * c.halfWidth() + 1, 2 * c.orthographicSize + 1, 0,
                       Color::Hex(0x070a1f, 0.62f));
}

Animator& Animate(Node& target, AnimationClip clip) {
    auto& ani = target.AddChild<Animator>();
    ani.AddState(std::move(clip));
    OnEndAnimation hook(ani);
    return ani;
}

SpriteView& AddSprite(Node& parent, std::string name, SpriteRef sprite, Vec3 at, int order) {
    auto& v = parent.AddChild<SpriteView>(std::move(name), std::move(sprite));
    v.setLocalPosition(at);
    v.setSortingOrder(order);
    return v;
}

TextLabel& AddLabel(Node& parent, std::string name, Vec3 at, float height, Color color, int order) {
    auto& l = parent.AddChild<TextLabel>(std::move(name), height);
    l.setLocalPosition(at);
    l.color = color;
    l.setSortingOrder(order);
    return l;
}

Button& AddButton(Node& parent, std::string name, SpriteRef sprite, Vec3 at, int order,
                  std::function<void()> onClick) {
    auto& b = parent.AddChild<Button>(std::move(name), std::move(sprite), std::move(onClick));
    b.setLocalPosition(at);
    b.setSortingOrder(order);
    return b;
}

Block& AddBlock(Node& parent, std::string name, SpriteRef cell, int order) {
    auto& b = parent.AddChild<Block>(std::move(name));
    b.setSortingOrder(order);
    for (auto& column : b.listBlockCell) {
        for (SpriteView* view : column) {
            view->setSortingOrder(order);
            view->sprite = cell;
        }
    }
    return b;
}
}  // namespace layout
