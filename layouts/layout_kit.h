#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/button.h"
#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"
#include "playfield/block.h"

// What the play screen's builders share: the drawing layers and the few ways they make a view.
namespace layout {
// Drawing order, back to front.
enum Layer {
    kBackground = -100,
    kTopBackground = -90,
    kTopPanelLayer = -80,
    kCells = 0,
    kBlocks = 1,
    kMarkers = 2,
    kSlots = 5,
    kCharacter = 20,
    kTopButtons = 30,
    kEffects = 40,
    kDragged = 50,
    kHand = 60,
    kPopupShade = 80,
    kPopup = 81,
    kPopupContent = 82,
    // A panel that opens over a popup (the leaderboard over the game-over popup).
    kOverlayShade = 90,
    kOverlay = 91,
    kOverlayContent = 92,
    // The keys' focus, over whatever it rings.
    kFocusRing = 120,
};

// Dims the game behind a popup or a panel.
class Shade : public Node {
public:
    Shade();

protected:
    void Draw(Canvas& canvas) override;
};

// The world's animation clip played on `target`, with the four event operations hooked up.
Animator& Animate(Node& target, AnimationClip clip);
SpriteView& AddSprite(Node& parent, std::string name, SpriteRef sprite, Vec3 at, int order);
TextLabel& AddLabel(Node& parent, std::string name, Vec3 at, float height, Color color, int order);
// A button named after the handler it calls, so a script's `click NAME` presses it.
Button& AddButton(Node& parent, std::string name, SpriteRef sprite, Vec3 at, int order,
                  std::function<void()> onClick);
// A piece whose cells show `cell` until a colour is given, drawn at `order`.
Block& AddBlock(Node& parent, std::string name, SpriteRef cell, int order);
}  // namespace layout
