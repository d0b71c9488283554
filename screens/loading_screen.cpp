#include "screens/loading_screen.h"

#include <algorithm>
#include <optional>

#include "art/palette.h"
#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include "boot/saved_leaderboard_record.h"
#include "engine/core/world.h"
#include "engine/gfx/cached_layer.h"
#include "engine/gfx/canvas.h"
#include "playfield/screen_fit.h"
#include "screens/ui_manager.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"

namespace {
constexpr float kBarWidth = 5.6f, kBarHeight = 0.36f;
constexpr Vec3 kBarAt{0, -4.2f, 0};

// What never changes while the game loads: the background, the game's name over four tiles in the
// block colours, and the bar's empty track.
class LoadingPicture : public Node {
public:
    LoadingPicture() : Node("LoadingPicture") {}

protected:
    void Draw(Canvas& canvas) override {
        canvas.VerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
        DrawTiles(canvas, {0, 3.2f, 0});
        canvas.Text("Tessaro", {0, 0.6f, 0}, 1.1f, palette::kTitle, Canvas::Align::Center,
                    FontCache::Face::Bold);
        canvas.Text("block puzzle", {0, -0.6f, 0}, 0.42f, palette::kSubtitle);
        canvas.RoundedRect(kBarAt, kBarWidth + 0.12f, kBarHeight + 0.12f, (kBarHeight + 0.12f) / 2,
                           palette::kBarTrackEdge);
        canvas.RoundedRect(kBarAt, kBarWidth, kBarHeight, kBarHeight / 2, palette::kBarTrack);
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

// The part of the bar that fills as the wait goes on, the only thing drawn afresh each frame.
class LoadingBar : public Node {
public:
    LoadingBar() : Node("LoadingBar") { setSortingOrder(1); }

protected:
    void Draw(Canvas& canvas) override {
        const float progress =
            LoadingControl::Ins != nullptr ? LoadingControl::Ins->waitProgress() : 0;
        if (!(progress > 0)) return;
        const float w = std::max(kBarHeight, kBarWidth * progress);
        canvas.RoundedRect({kBarAt.x - kBarWidth / 2 + w / 2, kBarAt.y, 0}, w, kBarHeight,
                           kBarHeight / 2, palette::kBarFillTop, palette::kBarFillBottom);
    }
};

// The loading screen's look: its still picture kept in one texture, and the bar over it. The wait
// is also the time to paint the next screen's art, so the switch does not paint it all at once.
class LoadingView : public Node {
public:
    explicit LoadingView(NextScreenArt nextScreenArt)
        : Node("LoadingView"), nextScreenArt_(std::move(nextScreenArt)) {
        auto& still = AddChild<CachedLayer>("LoadingStill");
        still.setOpaque(true);  // the gradient covers the whole screen
        still.AddChild<LoadingPicture>();
        AddChild<LoadingBar>();
    }

protected:
    // The same fit as the play screen's.
    void Update() override {
        Camera& camera = world()->camera();
        camera.orthographicSize = FittedOrthographicSize(camera.aspect());
    }

    // The art is painted at the sizes the play screen will draw it: through its camera, fitted
    // above the banner's room once a banner has loaded. A size asked for again is not painted
    // twice; a banner that loads during the wait has the art painted again at its new sizes.
    void Draw(Canvas& canvas) override {
        if (!art_) {
            const GameManager* gm = GameManager::instance;
            if (gm == nullptr || !gm->dataSave || !nextScreenArt_) return;
            art_ = nextScreenArt_(*gm->dataSave);
        }
        const Camera play = PlayCamera(canvas.camera());
        for (const SpriteUse& use : *art_) {
            canvas.Prepaint(
                use.sprite,
                use.fillsView && use.sprite ? ViewFillScale(*use.sprite, play) : use.scale,
                play.pixelsPerUnit());
        }
    }

    static Camera PlayCamera(Camera camera) {
        const float banner = API::Instance != nullptr ? API::Instance->GetBannerHeight() : 0;
        const float room = UiManager::RoomPixelsFor(banner, camera.pixelWidth, camera.pixelHeight);
        camera.orthographicSize = FittedAboveRoom(static_cast<float>(camera.pixelWidth),
                                                  static_cast<float>(camera.pixelHeight), room)
                                      .orthographicSize;
        return camera;
    }

private:
    NextScreenArt nextScreenArt_;
    std::optional<std::vector<SpriteUse>> art_;
};
}  // namespace

void BuildLoadingScreen(Node& root, Runtime& runtime, GamesService& games, BootContent content,
                        NextScreenArt nextScreenArt, ApiServices services,
                        const StateSections::Scope& sections) {
    const auto& game = root.AddChild<GameManager>(runtime);
    const auto& hub = root.AddChild<API>(runtime.log, std::move(services));
    const auto& leaderboard = root.AddChild<GPG_LeaderboardManager>(
        runtime.log, games, std::make_unique<SavedLeaderboardRecord>());
    const auto& loading = root.AddChild<LoadingControl>(runtime, std::move(content));
    root.AddChild<LoadingView>(std::move(nextScreenArt));
    sections.Add("boot", [&loading] { return loading.State(); });
    sections.Add("dataSave", [&game] { return game.RecordState(); });
    sections.Add("catalogue", [&game] { return game.CatalogueState(); });
    sections.Add("services", [&hub] { return hub.State(); });
    sections.Add("services.leaderboard", [&leaderboard] { return leaderboard.State(); });
    sections.Add("analytics", [&hub] { return hub.AnalyticsState(); });
}
