#include "playfield/grid.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "boot/game_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/gfx/particle_burst.h"
#include "playfield/board_model.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "playfield/scale_in.h"
#include "playfield/text_effect.h"

namespace {
constexpr float kBurstLifetime = 2;

SpriteRef BlockSprite(BlockColor color) {
    return BlockColorDefine::instance->GetBlockSpriteByColor(color);
}

Grid& CellAt(GameplayControl& game, BoardCell c) {
    return *game.grids[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
}

// The board cells the shape covers at anchor (x, y) that show no block yet, in the order of the
// shape's entries.
std::vector<Grid*> OpenCellsCovered(GameplayControl& game, const BlockShape& shape, int x, int y) {
    std::vector<Grid*> cells;
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            if (!shape.HasBlock(a, b)) continue;
            const BoardCell c{x + a - BlockShape::kReference, y + b - BlockShape::kReference};
            if (!BoardModel::OnBoard(c.x, c.y)) continue;
            Grid& cell = CellAt(game, c);
            if (!cell.subGrid->activeSelf()) cells.push_back(&cell);
        }
    }
    return cells;
}

// A see-through block of the dragged piece.
void DrawHintBlock(Grid& cell, const SpriteRef& sprite) {
    cell.subGrid->SetActive(true);
    cell.subRender->color = Grid::col2;
    cell.subAnimator->Play("", 1);
    cell.subRender->sprite = sprite;
}

// The lines the drop would complete show in the dragged piece's colour; a cell in two of them
// keeps the sprite it had before the first.
void HighlightLines(GameplayControl& game, const std::vector<BoardCell>& cells,
                    const SpriteRef& sprite) {
    for (BoardCell c : cells) {
        Grid& d = CellAt(game, c);
        if (!d.beforeBlockSprite) d.beforeBlockSprite = d.subRender->sprite;
        d.subRender->sprite = sprite;
    }
}

// Bursts go beside the board, not into a cell, so a cell's pop-in never scales them.
Node& BurstParent(const GameplayControl& game, Grid& cell) {
    if (game.Board != nullptr && game.Board->parent() != nullptr) return *game.Board->parent();
    return cell.parent() != nullptr ? *cell.parent() : cell;
}

}  // namespace

Grid::Grid(GameplayControl& play) : SpriteView("Grid"), play_(play) {
    subGrid = &AddChild<SpriteView>("subGrid");
    subGrid->SetActive(false);
    subRender = subGrid;
    subAnimator = &subGrid->AddChild<Animator>();
    subAnimator->AddState(Clips::CellPop());
    hintGrid = &AddChild<SpriteView>("hintGrid");
    hintGrid->SetActive(false);
}

// X and Y must be set by now, since the name is built from them here: 3 and 5 give Gird_X3_Y5.
void Grid::Start() {
    setName("Gird_X" + std::to_string(X) + "_Y" + std::to_string(Y));
}

bool Grid::haveBlockCell() const {
    return play_.model().Filled(X, Y);
}

BlockColor Grid::gridCol() const {
    return play_.model().ColorAt(X, Y);
}

std::array<bool, 2> Grid::Init(int _id, InitMode mode) {
    const BlockShape& shape = GameManager::instance->Shape(_id);
    const bool fits = play_.model().Fits(shape, X, Y);
    if (mode == InitMode::Check) return {fits, false};
    if (!fits) return {false, false};

    if (mode == InitMode::OnlyMoveHint) {
        for (Grid* cell : OpenCellsCovered(play_, shape, X, Y)) cell->hintGrid->SetActive(true);
        return {false, false};
    }
    const SpriteRef hintSprite = BlockSprite(play_.moveBlock->blockColor());
    for (Grid* cell : OpenCellsCovered(play_, shape, X, Y)) DrawHintBlock(*cell, hintSprite);
    HighlightLines(play_, play_.model().CellsCompletedBy(shape, X, Y), hintSprite);
    return {false, false};
}

void Grid::ShowPlaced(BlockColor blockColor) {
    ShowBlock(blockColor);
    hintGrid->SetActive(false);
}

void Grid::ShowBlock(BlockColor blockColor) {
    subGrid->SetActive(true);
    subRender->color = col1;
    subRender->sprite = BlockSprite(blockColor);
}

void Grid::Fill(BlockColor blockColor) {
    play_.state().FillCell({X, Y}, blockColor);
    ShowBlock(blockColor);
}

void Grid::Empty() {
    play_.state().EmptyCell({X, Y});
    subGrid->SetActive(false);
    subRender->color = col1;
    hintGrid->SetActive(false);
}

void Grid::ClearInit() {
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            const BoardCell c{X + a - BlockShape::kReference, Y + b - BlockShape::kReference};
            if (!BoardModel::OnBoard(c.x, c.y)) continue;
            Grid& cell = CellAt(play_, c);
            if (!cell.haveBlockCell()) cell.subGrid->SetActive(false);
        }
    }
}

void Grid::Clear(float time, BlockColor burstColor) {
    StartRoutine(ClearRoutine(time, burstColor, play_.BeginClear()));
}

Routine Grid::ClearRoutine(float time, BlockColor burstColor, uint64_t ticket) {
    const uint64_t startFrame = Time::frameCount();
    co_await WaitSeconds{time};
    // The placement that started this is still looking at its lines in this frame.
    if (Time::frameCount() == startFrame) co_await NextFrame{};

    if (const BreakEffect* effect = BlockColorDefine::instance->GetBreakEffectByColor(burstColor)) {
        ParticleBurst::Settings settings;
        settings.color = effect->color;
        Node& burst =
            BurstParent(play_, *this)
                .AddChild<ParticleBurst>(effect->particle, settings, play_.runtime().random);
        burst.setPosition(position());
        burst.Destroy(kBurstLifetime);
    }
    // A cell in two lines of one drop bursts twice but empties once: a block dropped into it
    // between the two stays.
    if (play_.FinishClear(*this)) subGrid->SetActive(false);
    play_.EndClear(ticket);
    co_await WaitSeconds{2};
}

void Grid::CreateScoreEffect(int scoreAdd) {
    GameplayControl& game = play_;
    if (game.tGetScoreEffect != nullptr)
        game.tGetScoreEffect->text = "+" + std::to_string(scoreAdd);
    if (game.getScoreEffect != nullptr) game.getScoreEffect->setPosition(position());
    if (game.tGetScoreEffect != nullptr) game.tGetScoreEffect->SetActive(true);
    // A pop-up still on screen from the last drop starts over at the new place.
    if (game.tGetScoreEffect != nullptr) {
        if (Animator* animator = Animator::Of(*game.tGetScoreEffect)) animator->Play("", 0);
    }
}

void Grid::SetGridLose() {
    StartRoutine(LoseEffect());
}

// Fades over one second: after 0.25 s the alpha is about 0.75. The model keeps the block, and the
// node stays active but transparent until ShowBlock or Empty sets col1 again.
Routine Grid::LoseEffect() {
    constexpr Color kEnd = col1.WithAlpha(0);
    float t = 0;
    while (t < 1) {
        // A block that is not shown has nothing to fade; running the clock out changes nothing.
        if (!subGrid->activeSelf()) co_return;
        t += Time::deltaTime();
        subRender->color = Color::Lerp(col1, kEnd, std::min(t, 1.f));
        co_await NextFrame{};
    }
}

// Stops the pop-in before it, so two of them never set the cell's scale at once.
void Grid::AppearEffect() {
    StopRoutine(appear_);
    appear_ = StartRoutine(AppearRoutine());
}

Routine Grid::AppearRoutine() {
    return ScaleIn(*this, {1, 1, 1});
}
