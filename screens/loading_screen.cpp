#include "screens/loading_screen.h"

#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include <algorithm>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "playfield/art/palette.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"

namespace {
// The game's name over four tiles in the block colours, and a progress bar beneath.
class LoadingView : public Node {
public:
    LoadingView() : Node("LoadingView") {}

protected:
    // The same fit as the play screen's: a view at least 9.12 units wide and 16.22 tall, so the
    // title and the bar fit a tall phone and a wide desktop window alike.
    void Update() override {
        Camera& camera = world()->camera();
        camera.orthographicSize = std::max(4.561875f / camera.aspect(), 8.11f);
    }

    void Draw(Canvas& canvas) override {
        canvas.VerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
        DrawTiles(canvas, {0, 3.2f, 0});
        canvas.Text("Tessaro", {0, 0.6f, 0}, 1.1f, palette::kTitle, Canvas::Align::Center,
                    FontCache::Face::Bold);
        canvas.Text("block puzzle", {0, -0.6f, 0}, 0.42f, palette::kSubtitle);

        const float progress = LoadingControl::Ins != nullptr ? LoadingControl::Ins->waitProgress() : 0;
        constexpr float kWidth = 5.6f, kHeight = 0.36f;
        const Vec3 at{0, -4.2f, 0};
        canvas.RoundedRect(at, kWidth + 0.12f, kHeight + 0.12f, (kHeight + 0.12f) / 2, palette::kBarTrackEdge);
        canvas.RoundedRect(at, kWidth, kHeight, kHeight / 2, palette::kBarTrack);
        if (progress > 0) {
            const float w = std::max(kHeight, kWidth * progress);
            canvas.RoundedRect({at.x - kWidth / 2 + w / 2, at.y, 0}, w, kHeight, kHeight / 2,
                               palette::kBarFillTop, palette::kBarFillBottom);
        }
        canvas.Text("Loading", {0, -5.0f, 0}, 0.3f, palette::kSubtitle);
    }

private:
    static void DrawTiles(Canvas& canvas, Vec3 center) {
        constexpr float kTile = 0.9f, kGap = 0.12f;
        for (int i = 0; i < 4; ++i) {
            const float x = center.x + (static_cast<float>(i % 2) - 0.5f) * (kTile + kGap);
            const float y = center.y + (0.5f - static_cast<float>(i / 2)) * (kTile + kGap);
            const palette::Jewel& j = palette::kJewels[static_cast<size_t>(i)];
            canvas.RoundedRect({x, y - 0.05f, 0}, kTile, kTile, 0.16f, j.shadow);
            canvas.RoundedRect({x, y, 0}, kTile, kTile, 0.16f, j.light, j.base);
            canvas.RoundedRect({x, y + kTile * 0.22f, 0}, kTile * 0.7f, kTile * 0.22f, 0.1f,
                               palette::kHighlight);
        }
    }
};
}  // namespace

void BuildLoadingScreen(Node& root, Runtime& runtime, BootContent content) {
    root.AddChild<GameManager>(runtime);
    root.AddChild<API>(runtime.log);
    root.AddChild<GPG_LeaderboardManager>(runtime.log);
    root.AddChild<LoadingControl>(runtime, std::move(content));
    root.AddChild<LoadingView>();
}
