#include "layouts/ads_layout.h"

#include "art/palette.h"
#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "layouts/layout_kit.h"
#include "playfield/gameplay_control.h"
#include "screens/ui_manager.h"

namespace {
// The strip the banner sits on: the room at the bottom of the screen, a shade deeper than the
// background, with a faint edge where the game ends.
class BannerBackdrop : public Node {
public:
    explicit BannerBackdrop(const UiManager& fit) : Node("ShowAdsBanner"), fit_(fit) {
        setSortingOrder(layout::kBackground + 1);
    }

protected:
    void Draw(Canvas& canvas) override {
        const Camera& c = canvas.camera();
        const float h = fit_.bottomRoomPixels() / c.pixelsPerUnit();
        const float w = 2 * c.halfWidth() + 1;
        const float bottom = c.position.y - c.orthographicSize;
        canvas.RoundedRect({c.position.x, bottom + h / 2, 0}, w, h, 0, Color::Hex(0x0d1130),
                           Color::Hex(0x080b22));
        canvas.RoundedRect({c.position.x, bottom + h, 0}, w, 0.03f, 0,
                           palette::kSubtitle.WithAlpha(0.25f));
    }

private:
    const UiManager& fit_;
};
}  // namespace

UiManager& AddScreenFit(Node& root) {
    return root.AddChild<UiManager>();
}

void BuildBannerSpace(Node& root, UiManager& fit, GameplayControl& gc) {
    fit.play = &gc;
    auto& backdrop = root.AddChild<BannerBackdrop>(fit);
    backdrop.SetActive(false);
    fit.ShowAdsBanner = &backdrop;
}
