#include "playfield/grid.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boot/game_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/gfx/particle_burst.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "playfield/scale_in.h"
#include "playfield/text_effect.h"

namespace {
constexpr int kBoardSize = 8;
// Cells of a line clear one after another, outwards from the placed block.
constexpr float kClearStep = 0.05f;
constexpr float kBurstLifetime = 2;
// The bonus for 1 … 6 lines completed by one drop.
constexpr int kLineBonus[] = {10, 30, 60, 100, 150, 250};
constexpr int kMaxRewardedLines = 6;

GameplayControl& Game() {
    return *GameplayControl::instance;
}

const BlockShape& ShapeOf(int id) {
    return *GameManager::instance->listBlockData[static_cast<size_t>(id)];
}

// The board cell at (x, y), or none off the board.
Grid* CellAt(int x, int y) {
    if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) return nullptr;
    return Game().grids[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

SpriteRef BlockSprite(BlockColor color) {
    return BlockColorDefine::instance->GetBlockSpriteByColor(color);
}

// One line earns praise by the streak of clearing drops before it; more lines earn it outright.
std::optional<TextEffectType> Praise(int lines, int comboBefore) {
    if (lines > 1) return lines <= 3 ? TextEffectType::TE_GOOD : TextEffectType::TE_EXCELENT;
    if (comboBefore <= 0) return std::nullopt;
    if (comboBefore == 1) return TextEffectType::TE_COOL;
    return comboBefore == 2 ? TextEffectType::TE_GOOD : TextEffectType::TE_EXCELENT;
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

// Puts one block of the dropped piece on `cell` and starts the clear of the lines it completes;
// returns how many lines that is.
int PlaceBlock(Grid& cell, BlockColor color) {
    GameplayControl& game = Game();
    game.setScore(game.score() + 1);
    cell.subGrid->SetActive(true);
    cell.haveBlockCell = true;
    cell.subRender->color = Grid::col1;
    cell.subRender->sprite = BlockSprite(color);
    cell.gridCol = color;
    cell.hintGrid->SetActive(false);
    const std::vector<Grid*>& line = game.CheckMatch(cell);
    for (size_t t = 0; t < line.size(); ++t) {
        line[t]->Clear(static_cast<float>(t) * kClearStep, color);
    }
    if (line.empty()) return 0;
    // More than one line's worth of cells: the row and the column through this cell.
    return line.size() > static_cast<size_t>(kBoardSize) ? 2 : 1;
}

// A see-through block of the dragged piece, and its colour on the lines the drop would complete.
void DrawHintBlock(Grid& cell, const SpriteRef& sprite) {
    cell.subGrid->SetActive(true);
    cell.subRender->color = Grid::col2;
    cell.subAnimator->Play("", 1);
    cell.subRender->sprite = sprite;
    for (Grid* d : Game().CheckMatch(cell)) {
        if (!d->beforeBlockSprite) d->beforeBlockSprite = d->subRender->sprite;
        d->subRender->sprite = sprite;
    }
}

void RewardLines(Grid& anchor, int lines) {
    if (lines < 1 || lines > kMaxRewardedLines) return;
    GameplayControl& game = Game();
    game.SoundEat();
    if (const auto praise = Praise(lines, game.comboMatchCount)) ShowPraise(*praise);
    game.SetAnimationChar();
    anchor.CreateScoreEffect(kLineBonus[lines - 1]);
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

void Grid::Start() {
    setName("Gird_X" + std::to_string(X) + "_Y" + std::to_string(Y));
}

bool Grid::Fits(int id) const {
    const BlockShape& shape = ShapeOf(id);
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            if (!shape.HasBlock(a, b)) continue;
            const Grid* cell = CellAt(X + a - 2, Y + b - 2);
            if (cell == nullptr || cell->haveBlockCell) return false;
        }
    }
    return true;
}

std::array<bool, 2> Grid::Init(int _id, bool _createCell, bool isCheck, bool isCreateHint) {
    const bool fits = Fits(_id);
    if (isCheck) return {fits, false};
    if (!fits) return {false, false};

    const BlockColor pieceColor = Game().moveBlock->blockColor();
    const SpriteRef hintSprite = _createCell || isCreateHint ? nullptr : BlockSprite(pieceColor);
    const BlockShape& shape = ShapeOf(_id);
    bool placed = false;
    int lines = 0;
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            if (!shape.HasBlock(a, b)) continue;
            Grid& cell = *CellAt(X + a - 2, Y + b - 2);
            if (cell.subGrid->activeSelf()) continue;
            if (_createCell) {
                lines += PlaceBlock(cell, pieceColor);
                placed = true;
            } else if (isCreateHint) {
                cell.hintGrid->SetActive(true);
            } else {
                DrawHintBlock(cell, hintSprite);
            }
        }
    }
    if (!_createCell) return {false, false};
    RewardLines(*this, lines);
    return {placed, lines > 0};
}

void Grid::ClearInit() {
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            Grid* cell = CellAt(X + a - 2, Y + b - 2);
            if (cell != nullptr && !cell->haveBlockCell) cell->subGrid->SetActive(false);
        }
    }
}

void Grid::Clear(float time, BlockColor burstColor) {
    StartRoutine(ClearRoutine(time, burstColor));
}

Routine Grid::ClearRoutine(float time, BlockColor burstColor) {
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
    haveBlockCell = false;
    subGrid->SetActive(false);
    co_await WaitSeconds{2};
}

void Grid::CreateScoreEffect(int scoreAdd) {
    GameplayControl& game = Game();
    game.setScore(game.score() + scoreAdd);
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

void Grid::AppearEffect() {
    StopRoutine(appear_);
    appear_ = StartRoutine(AppearRoutine());
}

Routine Grid::AppearRoutine() {
    return ScaleIn(*this, {1, 1, 1});
}
