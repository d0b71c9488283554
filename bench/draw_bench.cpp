// What drawing a mid-game frame from the game's sprites costs on the software renderer (the one a
// headless run and a machine without a graphics driver use), against the least any drawn frame
// costs there: one full-screen blended texture copied and presented.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/gfx/cached_layer.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font_cache.h"
#include "engine/gfx/pixmap.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"
#include "playfield/art/game_art.h"
#include "screens/palette.h"
#include "tests/engine/soft_screen.h"

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr float kBoardY = 0.95f;
constexpr float kSlotsY = -5.75f;

class Backdrop : public Node {
protected:
    void Draw(Canvas& canvas) override {
        canvas.VerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
    }
};

SpriteView& AddSprite(Node& parent, const SpriteRef& sprite, Vec3 at, float scale = 1) {
    auto& view = parent.AddChild<SpriteView>("view", sprite);
    view.setLocalPosition(at);
    view.setLocalScale({scale, scale, 1});
    return view;
}

// The play screen as a game in progress shows it: what never moves (the backdrop, the board's
// plate and cells) cached in a layer, thirty placed blocks, the slot strip with three waiting
// pieces of four blocks, the score.
void BuildMidGame(Node& root, const GameArt& art) {
    auto& layer = root.AddChild<CachedLayer>("StillLayer");
    layer.setSortingOrder(-10);
    layer.setLocalPosition({0, kBoardY, 0});
    layer.AddChild<Backdrop>().setSortingOrder(-2);
    AddSprite(layer, art.boardBase, {0, 0, 0}).setSortingOrder(-1);
    Node& blocks = root.AddChild<Node>("Blocks");
    blocks.setLocalPosition({0, kBoardY, 0});
    int placed = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const Vec3 at{static_cast<float>(x) - 3.5f, 3.5f - static_cast<float>(y), 0};
            AddSprite(layer, art.cellBackground, at).color =
                (x + y) % 2 == 0 ? palette::kCellLight : palette::kCellDark;
            if ((x * 3 + y * 5) % 7 < 4 && placed < 30) {
                AddSprite(blocks, art.block[static_cast<size_t>((x + 2 * y) % 6)], at);
                ++placed;
            }
        }
    }
    AddSprite(root, art.slotBackground, {0, kSlotsY, 0});
    const float square[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 3; ++k) {
        Node& piece = root.AddChild<Node>("Piece");
        piece.setLocalPosition({static_cast<float>(k - 1) * 3.05f, kSlotsY, 0});
        piece.setLocalScale({0.45f, 0.45f, 1});
        for (const auto& cell : square) {
            AddSprite(piece, art.block[static_cast<size_t>(2 * k)],
                      {cell[0] - 0.5f, 0.5f - cell[1], 0});
        }
    }
    auto& score = root.AddChild<TextLabel>("tScore", 0.95f);
    score.text = "1234";
    score.setLocalPosition({0, 6.9f, 0});
    score.color = palette::kTitle;
}

// A mid-game frame; with `repaint` the still layer is drawn afresh in it, as after a theme change.
void DrawMidGame(benchmark::State& state, bool repaint) {
    SoftScreen screen(kWidth, kHeight);
    FontCache fonts(TESSARO_FONT_DIR);
    const GameArt art = BuildGameArt(TESSARO_FONT_DIR);
    if (!art.fontError.empty()) state.SkipWithError(art.fontError.c_str());
    {
        Canvas canvas(screen.renderer(), fonts);
        World world;
        world.camera().pixelWidth = kWidth;
        world.camera().pixelHeight = kHeight;
        BuildMidGame(world.screenRoot(), art);
        auto* layer = dynamic_cast<CachedLayer*>(world.screenRoot().Find("StillLayer"));
        // The first frames paint the sprites and the layer, as the screen's first frame does.
        world.Draw(canvas);
        world.Draw(canvas);
        for (auto _ : state) {
            if (repaint) layer->MarkDirty();
            world.Draw(canvas);
            SDL_RenderPresent(screen.renderer());
        }
    }
    fonts.ReleaseTextures();
}

void BM_DrawMidGameFrame(benchmark::State& state) {
    DrawMidGame(state, false);
}
BENCHMARK(BM_DrawMidGameFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawMidGameFrameRepaintingTheLayer(benchmark::State& state) {
    DrawMidGame(state, true);
}
BENCHMARK(BM_DrawMidGameFrameRepaintingTheLayer)->Unit(benchmark::kMicrosecond);

// The floor: a full-screen picture with alpha everywhere, blended over the screen in one copy.
void BM_FullScreenBlendedCopy(benchmark::State& state) {
    SoftScreen screen(kWidth, kHeight);
    Pixmap picture(kWidth, kHeight);
    picture.RoundedRect(0, 0, kWidth, kHeight, 0, palette::kBackgroundTop.WithAlpha(0.9f),
                        palette::kBackgroundBottom.WithAlpha(0.8f));
    SDL_Texture* texture = SDL_CreateTexture(screen.renderer(), SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    SDL_UpdateTexture(texture, nullptr, picture.bytes().data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(screen.renderer(), texture, nullptr, nullptr);
        SDL_RenderPresent(screen.renderer());
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_FullScreenBlendedCopy)->Unit(benchmark::kMicrosecond);
}  // namespace
