#include "layouts/piece_viewer_screen.h"

#include <string>

#include "art/board_painter.h"
#include "art/game_art.h"
#include "art/palette.h"
#include "art/theme.h"
#include "boot/game_manager.h"
#include "boot/weight_text.h"
#include "devtools/test_block_control.h"
#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "layouts/layout_kit.h"
#include "playfield/screen_fit.h"

namespace {
using namespace layout;

constexpr Vec3 kPieceAt{0, 0.4f, 0};
constexpr int kSide = 5;
// The plate is the board's, cut down to five cells and a rim.
constexpr float kPlateScale = (kSide + 0.5f) / kBoardBaseSize;

// The screen behind the piece: the background, the plate and its 25 squares in the board's
// checker, the same camera fit as the play screen's.
class ViewerBackdrop : public Node {
public:
    ViewerBackdrop(const GameArt& art, const Theme& look)
        : Node("ViewerBackdrop"), art_(art), look_(look) {
        setSortingOrder(kBackground);
    }

protected:
    void Update() override {
        Camera& camera = world()->camera();
        camera.orthographicSize = FittedOrthographicSize(camera.aspect());
    }

    void Draw(Canvas& canvas) override {
        canvas.VerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
        canvas.DrawSprite(*look_.Base_arena, kPieceAt, {kPlateScale, kPlateScale, 1}, {1, 1, 1, 1});
        for (int a = 0; a < kSide; ++a) {
            for (int b = 0; b < kSide; ++b) {
                const Vec3 at{kPieceAt.x + static_cast<float>(a - 2),
                              kPieceAt.y + static_cast<float>(2 - b), 0};
                const Color tint = (a + b) % 2 == 0 ? look_.ColorSprGrid1 : look_.ColorSprGrid2;
                canvas.DrawSprite(*art_.cellBackground, at, {1, 1, 1}, tint);
            }
        }
    }

private:
    const GameArt& art_;
    const Theme& look_;
};

// The shown piece's id, and below it where that is in the catalogue, kept up with the controller.
class PieceCaption : public TextLabel {
public:
    explicit PieceCaption(const TestBlockControl& viewer)
        : TextLabel("PieceCaption", 0.5f), viewer_(viewer) {
        setSortingOrder(kEffects);
        place_ = &AddChild<TextLabel>("PiecePlace", 0.28f);
        place_->setSortingOrder(kEffects);
        place_->setLocalPosition({0, -0.75f, 0});
        place_->color = palette::kSubtitle;
        place_->face = FontCache::Face::Regular;
    }

protected:
    void Update() override {
        const int id = viewer_.shownId();
        const size_t count = GameManager::instance->listBlockData.size();
        text = "id " + std::to_string(id);
        place_->text = std::to_string(id + 1) + " of " + std::to_string(count);
    }

private:
    const TestBlockControl& viewer_;
    TextLabel* place_;
};
}  // namespace

void BuildPieceViewerScreen(Node& root, Runtime& runtime, const GameArt& art, const Theme& look,
                            const BootContent& content, const StateSections::Scope& sections) {
    auto& gm = root.AddChild<GameManager>(runtime);
    TierArrays tiers;
    ParseDataPercent(content.DataPercent, tiers);
    gm.InitBlockData(&content.DataCube, tiers.Percent0);

    root.AddChild<ViewerBackdrop>(art, look);
    Block& piece = AddBlock(root, "ViewerBlock", art.block[2], kBlocks);
    piece.setLocalPosition(kPieceAt);
    piece.setLocalScale({1, 1, 1});
    // The cell the piece is drawn around and dropped on, over whatever covers it.
    AddSprite(root, "ReferenceCell", art.hintMarker, kPieceAt, kMarkers);
    auto& viewer = root.AddChild<TestBlockControl>();
    viewer.block = &piece;

    AddLabel(root, "Title", {0, 6.1f, 0}, 0.7f, palette::kTitle, kEffects).text = "Piece viewer";
    auto& caption = root.AddChild<PieceCaption>(viewer);
    caption.setLocalPosition({0, 4.6f, 0});
    caption.color = palette::kBarFillTop;
    TextLabel& keys = AddLabel(root, "Keys", {0, -3.8f, 0}, 0.32f, palette::kSubtitle, kEffects);
    keys.text = "\u2190 previous      next \u2192";
    TextLabel& note = AddLabel(root, "Note", {0, -4.6f, 0}, 0.22f, palette::kSubtitle, kEffects);
    note.text = "The ring marks the cell a piece is dropped on";
    note.face = FontCache::Face::Regular;

    sections.Add("dataSave", [&gm] { return gm.RecordState(); });
    sections.Add("catalogue", [&gm] { return gm.CatalogueState(); });
    sections.Add("pieceViewer", [&viewer] { return viewer.State(); });
}
