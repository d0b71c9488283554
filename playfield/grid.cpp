/*
 * Draws the board model's state cell by cell and carries a drop from the fit test to the burst of
 * its lines. Init asks the model whether the shape fits, then either draws hints, which touch
 * views alone, or places the piece, which changes the model first and then the views, score and
 * clears. A clear runs on as a routine that empties its cell later, under a ticket from the
 * controller. Cells reach one another through GameplayControl::instance, so it must be set before
 * Init or Clear is called.
 */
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
// Cells of a line clear one after another, outwards from the placed block.
constexpr float kClearStep = 0.05f;
constexpr float kBurstLifetime = 2;

GameplayControl& Game() {
    return *GameplayControl::instance;
}

// The column x comes first, then y. Nothing here checks the range, so callers pass cells tested
// with OnBoard or taken from the model's answers.
Grid& CellAt(BoardCell c) {
    return *Game().grids[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
}

SpriteRef BlockSprite(BlockColor color) {
    return BlockColorDefine::instance->GetBlockSpriteByColor(color);
}

Animator* AnimatorChild(Node& node) {
    for (const auto& child : node.children()) {
        if (auto* animator = dynamic_cast<Animator*>(child.get())) return animator;
    }
    return nullptr;
}

void ShowPraise(TextEffectType type) {
    SpriteView* render = Game().textEffectRender;
    if (TextEffectDefine::instance == nullptr || render == nullptr) return;
    SpriteRef sprite = TextEffectDefine::instance->GetTextEffectSpriteByType(type);
    if (!sprite) return;
    render->SetActive(true);
    render->sprite = std::move(sprite);
    // A word still on screen from the drop before gives way to this one for its whole showing.
    if (Animator* animator = AnimatorChild(*render)) animator->Play("", 0);
}

// The board cells the shape covers at anchor (x, y) that show no block yet, in the order of the
// shape's entries.
std::vector<Grid*> OpenCellsCovered(const BlockShape& shape, int x, int y) {
    std::vector<Grid*> cells;
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            if (!shape.HasBlock(a, b)) continue;
            // Entry (kReference, kReference) lands on the anchor itself; an entry one higher in a
            // lands one column further, at x + 1.
            const BoardCell c{x + a - BlockShape::kReference, y + b - BlockShape::kReference};
            if (!BoardModel::OnBoard(c.x, c.y)) continue;
            Grid& cell = CellAt(c);
            // The view is asked, not the model, so hint blocks already showing count as taken.
            // Until ClearInit hides them, a second call leaves them out.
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
void HighlightLines(const std::vector<BoardCell>& cells, const SpriteRef& sprite) {
    for (BoardCell c : cells) {
        Grid& d = CellAt(c);
        if (!d.beforeBlockSprite) d.beforeBlockSprite = d.subRender->sprite;
        d.subRender->sprite = sprite;
    }
}

// The anchor is the cell Init was called on, so the bonus pop-up appears where the piece was
// dropped, not along the cleared line.
void RewardLines(Grid& anchor, int lines) {
    GameplayControl& game = Game();
    const BoardModel::Reward reward = BoardModel::RewardFor(lines, game.comboMatchCount);
    if (!reward.celebrated) return;
    game.SoundEat();
    if (reward.praise) ShowPraise(*reward.praise);
    game.SetAnimationChar();
    anchor.CreateScoreEffect(reward.bonus);
}

// Bursts go beside the board, not into a cell, so a cell's pop-in never scales them.
Node& BurstParent(Grid& cell) {
    const GameplayControl* game = GameplayControl::instance;
    if (game->Board != nullptr && game->Board->parent() != nullptr) return *game->Board->parent();
    return cell.parent() != nullptr ? *cell.parent() : cell;
}

}  // namespace

Grid::Grid() : SpriteView("Grid") {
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
    return Game().model().Filled(X, Y);
}

BlockColor Grid::gridCol() const {
    return Game().model().ColorAt(X, Y);
}

std::array<bool, 2> Grid::Init(int _id, InitMode mode) {
    GameplayControl& game = Game();
    const BlockShape& shape = GameManager::instance->Shape(_id);
    const bool fits = game.model().Fits(shape, X, Y);
    if (mode == InitMode::Check) return {fits, false};
    if (!fits) return {false, false};

    // Check has returned by here, so it works without a dragged piece; the other modes read
    // moveBlock and need it set.
    const BlockColor pieceColor = game.moveBlock->blockColor();
    if (mode == InitMode::OnlyMoveHint) {
        for (Grid* cell : OpenCellsCovered(shape, X, Y)) cell->hintGrid->SetActive(true);
        return {false, false};
    }
    if (mode == InitMode::DropHint) {
        const SpriteRef hintSprite = BlockSprite(pieceColor);
        for (Grid* cell : OpenCellsCovered(shape, X, Y)) DrawHintBlock(*cell, hintSprite);
        HighlightLines(game.model().CellsCompletedBy(shape, X, Y), hintSprite);
        return {false, false};
    }

    // The model changes before any view, and the loops below draw from its answer. ShowBlock also
    // turns a see-through hint block opaque, since it sets col1.
    const BoardModel::Drop drop = game.model().Place(shape, X, Y, pieceColor);
    for (BoardCell c : drop.placed) {
        Grid& cell = CellAt(c);
        cell.ShowBlock(pieceColor);
        cell.hintGrid->SetActive(false);
    }
    game.setScore(BoardModel::AddScore(game.score(), BoardModel::BlockPoints(drop)));
    for (const BoardModel::LineClear& line : drop.clears) {
        // The delay starts again at zero for each line, so two lines clear side by side: index 0
        // waits 0 s, index 3 waits 0.15 s and index 7 waits 0.35 s.
        for (size_t t = 0; t < line.order.size(); ++t) {
            CellAt(line.order[t]).Clear(static_cast<float>(t) * kClearStep, pieceColor);
        }
    }
    RewardLines(*this, drop.lines);
    return {!drop.placed.empty(), drop.lines > 0};
}

void Grid::ShowBlock(BlockColor blockColor) {
    subGrid->SetActive(true);
    subRender->color = col1;
    subRender->sprite = BlockSprite(blockColor);
}

void Grid::Fill(BlockColor blockColor) {
    Game().model().Fill(X, Y, blockColor);
    ShowBlock(blockColor);
}

void Grid::Empty() {
    Game().model().Empty(X, Y);
    subGrid->SetActive(false);
    // Resets the colour too, because the game-over fade may have left the block transparent.
    subRender->color = col1;
    hintGrid->SetActive(false);
}

// Walks the whole kSize square around the anchor, so it needs no shape. A hint block is told from
// a placed one by the model, where hint cells are not filled. Highlighted sprites are left as they
// are.
void Grid::ClearInit() {
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            const BoardCell c{X + a - BlockShape::kReference, Y + b - BlockShape::kReference};
            if (!BoardModel::OnBoard(c.x, c.y)) continue;
            Grid& cell = CellAt(c);
            if (!cell.haveBlockCell()) cell.subGrid->SetActive(false);
        }
    }
}

// The ticket is taken in the call, not in the routine, so the clear counts as running through its
// delay as well.
void Grid::Clear(float time, BlockColor burstColor) {
    StartRoutine(ClearRoutine(time, burstColor, Game().BeginClear()));
}

Routine Grid::ClearRoutine(float time, BlockColor burstColor, uint64_t ticket) {
    const uint64_t startFrame = Time::frameCount();
    co_await WaitSeconds{time};
    // The placement that started this is still looking at its lines in this frame.
    if (Time::frameCount() == startFrame) co_await NextFrame{};

    if (const BreakEffect* effect = BlockColorDefine::instance->GetBreakEffectByColor(burstColor)) {
        ParticleBurst::Settings settings;
        settings.color = effect->color;
        Node& burst = BurstParent(*this).AddChild<ParticleBurst>(
            effect->particle, settings, GameplayControl::instance->runtime().random);
        burst.setPosition(position());
        burst.Destroy(kBurstLifetime);
    }
    // The cell is emptied in model and view before the ticket ends, so whoever waits for this
    // clear finds it done.
    Game().model().Empty(X, Y);
    subGrid->SetActive(false);
    Game().EndClear(ticket);
    co_await WaitSeconds{2};
}

void Grid::CreateScoreEffect(int scoreAdd) {
    GameplayControl& game = Game();
    game.setScore(BoardModel::AddScore(game.score(), scoreAdd));
    if (game.tGetScoreEffect != nullptr)
        game.tGetScoreEffect->text = "+" + std::to_string(scoreAdd);
    if (game.getScoreEffect != nullptr) game.getScoreEffect->setPosition(position());
    if (game.tGetScoreEffect != nullptr) game.tGetScoreEffect->SetActive(true);
    // A pop-up still on screen from the last drop starts over at the new place.
    if (game.tGetScoreEffect != nullptr) {
        if (Animator* animator = AnimatorChild(*game.tGetScoreEffect)) animator->Play("", 0);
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
