#include "layouts/backdrop.h"

#include "art/game_art.h"
#include "engine/gfx/canvas.h"
#include "layouts/layout_kit.h"
#include "playfield/gameplay_control.h"

namespace {
void Describe(CachedLayer::Content& content, const SpriteView& v) {
    content.Add(v.activeInHierarchy());
    content.Add(v.sprite.get());
    content.Add(v.position());
    content.Add(v.lossyScale());
    content.Add(v.color);
}
}  // namespace

void ViewFill::Draw(Canvas& canvas) {
    if (!enabled || !sprite) return;
    const Camera& camera = canvas.camera();
    canvas.DrawSprite(*sprite, {camera.position.x, camera.position.y, 0},
                      ViewFillScale(*sprite, camera), color);
}

// Draws the plates and then the cells' squares, each at its own place.
class Backdrop::Squares : public Node {
public:
    explicit Squares(const Backdrop& backdrop) : Node("Squares"), backdrop_(backdrop) {}

protected:
    void Draw(Canvas& canvas) override {
        for (const SpriteView* plate : backdrop_.plates_) {
            if (plate->sprite && plate->activeInHierarchy()) {
                canvas.DrawSprite(*plate->sprite, plate->position(), plate->lossyScale(),
                                  plate->color);
            }
        }
        for (const Grid* g : backdrop_.gc_.listAllGrids) {
            if (g->sprite && g->activeInHierarchy()) {
                canvas.DrawSprite(*g->sprite, g->position(), g->lossyScale(), g->color);
            }
        }
    }

private:
    const Backdrop& backdrop_;
};

Backdrop::Backdrop(const GameplayControl& gc)
    : CachedLayer("Backdrop"), gc_(gc), background_(&AddChild<ViewFill>("ImageBg")) {
    setSortingOrder(layout::kBackground);
    setOpaque(true);  // the background covers the whole screen
    AddChild<Squares>(*this);
}

void Backdrop::AddPlate(SpriteView& plate) {
    plate.enabled = false;
    plates_.push_back(&plate);
}

// The exact values the picture is drawn with; any change repaints it.
void Backdrop::DescribeContent(Content& content) const {
    for (const auto& child : children()) {
        if (const auto* view = dynamic_cast<const SpriteView*>(child.get()))
            Describe(content, *view);
    }
    for (const SpriteView* plate : plates_) Describe(content, *plate);
    for (const Grid* g : gc_.listAllGrids) Describe(content, *g);
}
