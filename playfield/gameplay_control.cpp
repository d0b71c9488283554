#include "playfield/gameplay_control.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "boot/character_unlocks.h"
#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include "boot/piece_generator.h"
#include "boot/shuffle_list.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "playfield/board_bits.h"
#include "playfield/colour_blind_setting.h"
#include "playfield/screen_fit.h"
#include "playfield/text_effect.h"
#include "playfield/theme_unlocks.h"
#include "services/api.h"
#include "sound/audio_manager.h"

GameplayControl* GameplayControl::instance = nullptr;

namespace {
// In world units, where neighbouring cells lie one apart: a piece further than this from the
// nearest cell shows no hint and cannot be dropped.
constexpr float kDropReach = 1.0f;
constexpr float kFollowUpWait = 0.45f;

DataSaveModule& Record() {
    return *GameManager::instance->dataSave;
}

// Maps an index to the record's own field, so writing through the pointer changes the record. n is
// not checked and must be 0 to 2.
bool* ThemeFlag(DataSaveModule& r, int n) {
    bool* flags[] = {&r.ActiveTheme1, &r.ActiveTheme2, &r.ActiveTheme3};
    return flags[n];
}

// `wanted` moved the least that keeps every block of `shape` on the board around it.
BoardCell KeepOnBoard(const BlockShape& shape, BoardCell wanted) {
    const BoardBits::Piece piece = BoardBits::PieceOf(shape);
    return {std::clamp(wanted.x, piece.minX, piece.maxX),
            std::clamp(wanted.y, piece.minY, piece.maxY)};
}

bool* CharacterFlag(DataSaveModule& r, int n) {
    bool* flags[] = {&r.ActiveCharacter1, &r.ActiveCharacter2, &r.ActiveCharacter3,
                     &r.ActiveCharacter4, &r.ActiveCharacter5, &r.ActiveCharacter6,
                     &r.ActiveCharacter7, &r.ActiveCharacter8, &r.ActiveCharacter9,
                     &r.ActiveCharacter10};
    return flags[n];
}
}  // namespace

void GameplayControl::PlaySound(AudioClipType type) {
    if (audio != nullptr) audio->PlaySound(type);
}

GameplayControl::GameplayControl(Runtime& runtime)
    : Node("GameplayControl"), comboMatchCount(state_.combo), runtime_(runtime) {
    instance = this;
    // A puzzle waits for the player: nothing is lost when the screen sleeps as the system says.
    runtime_.platform.FollowSystemScreenSleep();
    listMatch_.reserve(16);
}

GameplayControl::~GameplayControl() {
    if (instance == this) instance = nullptr;
    // The source set in Start captures this object, so it must not outlive it.
    if (GameManager::instance != nullptr) GameManager::instance->SetScoreSource(nullptr);
}

void GameplayControl::setScore(int value) {
    state_.score = value;
    if (topBar != nullptr) topBar->ShowScore(value);
}

void GameplayControl::setStartBlock(Block* value) {
    if (value == nullptr) return;
    _startBlock = value;
    _moveBlockId = value->id;
    PickUp(*value);
}

// ---- Start-up and camera ----------------------------------------------------------------------

void GameplayControl::Start() {
    GameManager::instance->SetScoreSource([this] { return state_.score; });
    for (Block* p : listStartBlock) p->play = this;
    if (moveBlock != nullptr) moveBlock->play = this;
    SettingsStore& settings = runtime_.settings;
    settings.SetInt("ratePopup", settings.GetInt("ratePopup", 0) + 1);
    if (topBar != nullptr) topBar->RestartAnimation();
    if (character != nullptr) character->SetAnimation(0, AnimationIdle1, true);
    const DataSaveModule& record = Record();
    if (themes != nullptr) themes->SetThemHandle(record.IdTheme);
    if (characters != nullptr) characters->SetCharacterHandle(record.IdCharacter);
    if (NotificationCharacter != nullptr)
        NotificationCharacter->SetActive(settings.GetInt("notificationCharacter", 0) == 1);
    if (NotificationTheme != nullptr)
        NotificationTheme->SetActive(settings.GetInt("notificationTheme", 0) == 1);
    if (TopPoss != nullptr) authoredTop_ = TopPoss->position();
    SetColourBlindMode(ReadColourBlind(settings, runtime_.log));
    InitCamera();
    CreateBoard();
    StartRoutine(CameraRoutine());
    ShuffleColors();
}

void GameplayControl::InitCamera() {
    Camera& camera = world()->camera();
    const FitAboveRoom fit = FittedAboveRoom(static_cast<float>(camera.pixelWidth),
                                             static_cast<float>(camera.pixelHeight), bottomRoom_);
    camera.orthographicSize = fit.orthographicSize;
    camera.position.y = fit.positionY;
    // Every call lowers the top by one more unit at an aspect of 0.5 or less: a height of 4
    // becomes 3 at the first fit and 2 at the second. RefitAfterResize therefore restores the
    // position before it repeats both fits.
    if (fit.aspect <= 0.5f && TopPoss != nullptr) {
        const Vec3 p = TopPoss->position();
        TopPoss->setPosition({p.x, p.y - 1, 0});
    }
    fittedWidth_ = camera.pixelWidth;
    fittedHeight_ = camera.pixelHeight;
    SetPossBoardBackGround();
}

Routine GameplayControl::CameraRoutine() {
    co_await NextFrame{};
    InitCamera();
}

void GameplayControl::RefitAfterResize() {
    // A desktop window can change shape at any time. Fit it from the authored layout exactly as
    // the start does, with its two fits (before the first frame and once more a frame later), so a
    // resized window looks the same as one launched at that shape.
    if (TopPoss != nullptr) TopPoss->setPosition(authoredTop_);
    InitCamera();
    InitCamera();
}

void GameplayControl::SetBottomRoom(float pixels) {
    bottomRoom_ = std::max(pixels, 0.f);
    // A screen fitted already is fitted anew at the next frame, as after a resize.
    fittedWidth_ = 0;
}

void GameplayControl::SetPossBoardBackGround() {
    if (blockBg != nullptr && blockBgPos != nullptr) blockBg->setPosition(blockBgPos->position());
    if (Board != nullptr && PossMid1 != nullptr && PossMid2 != nullptr) {
        const Vec3 a = PossMid1->position(), b = PossMid2->position();
        Board->setPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
    }
}

void GameplayControl::SetColourBlindMode(bool on) {
    BlockColorDefine* table = BlockColorDefine::instance;
    if (table == nullptr) return;
    table->SetColourBlind(on);
    // A cell may show a placed block, a see-through hint, a highlighted line (keeping the sprite
    // to go back to) or a fading block: each keeps what it shows, in the new look.
    for (Grid* g : listAllGrids) {
        g->subRender->sprite = table->InLookInUse(g->subRender->sprite);
        g->beforeBlockSprite = table->InLookInUse(g->beforeBlockSprite);
    }
    for (Block* b : listStartBlock) b->setBlockColor(b->blockColor());
    if (moveBlock != nullptr) moveBlock->setBlockColor(moveBlock->blockColor());
}

bool GameplayControl::colourBlindMode() const {
    return BlockColorDefine::instance != nullptr && BlockColorDefine::instance->colourBlind();
}

void GameplayControl::ShuffleColors() {
    BoardModel::ShuffleColors(ListColorBlock, runtime_.random);
}

BoardModel::Deal GameplayControl::DealPieces() {
    return BoardModel::DealPieces(ListColorBlock, runtime_.random,
                                  [] { return GameManager::instance->GetRandomBlockId(); });
}

void GameplayControl::ShowDealt(const BoardModel::Deal& deal) {
    state_.Deal(deal, *GameManager::instance);
    for (size_t k = 0; k < listStartBlock.size(); ++k) {
        Block& p = *listStartBlock[k];
        p.SetActive(true);
        p.InitBlock(deal.ids[k]);
        p.SetPossBlock();
        p.setBlockColor(deal.colors[k]);
        p.NewBlockEffect();
    }
}

// ---- The board --------------------------------------------------------------------------------

void GameplayControl::CreateBoard() {
    PlaySound(AudioClipType::AC_BatDauChoi);
    listAllGrids.clear();
    DataSaveModule& r = Record();
    state_.NewGame();
    state_.best = r.bestScore;
    setScore(r.currentScore);
    _bestScore = r.bestScore;
    if (topBar != nullptr) topBar->ShowBest(r.bestScore);
    const Vec3 b = Board->position();
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            Grid& g = Board->AddChild<Grid>(*this);
            g.setPosition(
                {b.x - 3.5f + static_cast<float>(x), b.y + 3.5f - static_cast<float>(y), 0});
            if (gridPrefap) gridPrefap(g);
            listAllGrids.push_back(&g);
            g.X = x;
            g.Y = y;
            grids[static_cast<size_t>(x)][static_cast<size_t>(y)] = &g;
            if (BlockColorDefine::instance != nullptr)
                g.render->sprite = BlockColorDefine::instance->sprGrid;
            g.render->color = (x + y) % 2 == 0 ? ColorSprGrid1 : ColorSprGrid2;
            const size_t i = static_cast<size_t>(x * 8 + y);
            // A full line in a restored board stays as it is: only a drop completes a line.
            if (r.board[i] == 1) g.Fill(static_cast<BlockColor>(r.boardColor[i]));
        }
    }
    moveBlock->SetActive(false);
    if (r.IsNotToturial) {
        for (size_t k = 0; k < listStartBlock.size(); ++k) {
            Block& p = *listStartBlock[k];
            if (r.startBlockVisible[k] == 1) {
                BlockColor color;
                if (r.startIds[k] < 0) {
                    p.InitBlock(GameManager::instance->GetRandomBlockId());
                    color = ListColorBlock[k];
                } else {
                    p.InitBlock(r.startIds[k]);
                    color = static_cast<BlockColor>(r.startBlockColor[k]);
                }
                state_.SetSlot(k, p.id, color, true, *GameManager::instance);
                p.SetActive(true);
                p.setBlockColor(color);
                p.SetPossBlock();
                p.NewBlockEffect();
            } else {
                state_.SetSlot(k, r.startIds[k], static_cast<BlockColor>(r.startBlockColor[k]),
                               false, *GameManager::instance);
                p.SetActive(false);
            }
        }
        CheckHaveStartBlockMatch();
        CheckLose();
    } else {
        for (Block* p : listStartBlock) p->SetActive(false);
        if (tutorial != nullptr) tutorial->ShowTutorial();
    }
}

void GameplayControl::CreateBoardEffect() {
    PlaySound(AudioClipType::AC_BatDauChoi);
    StartRoutine(BoardEntry());
}

Routine GameplayControl::BoardEntry() {
    for (Block* p : listStartBlock) p->SetActive(false);
    // Column x appears from the left while column 7 - x appears from the right: 0 and 7 in the
    // first step, 3 and 4 in the fourth. All eight steps run, so each cell plays its effect twice.
    // Emptying goes from left to right only and is complete after the eighth step.
    for (int x = 0; x < 8; ++x) {
        if (x > 0) co_await NextFrame{};
        for (int y = 0; y < 8; ++y) {
            grids[static_cast<size_t>(x)][static_cast<size_t>(y)]->AppearEffect();
            grids[static_cast<size_t>(7 - x)][static_cast<size_t>(7 - y)]->AppearEffect();
            grids[static_cast<size_t>(x)][static_cast<size_t>(y)]->Empty();
        }
    }
    co_await NextFrame{};
    ShowDealt(DealPieces());
    // No fit check runs here: the board has just been emptied, so each new piece is simply marked
    // as having a move.
    for (Block* p : listStartBlock) p->setHaveMatchPos(true);
}

// ---- Fit check, nearest cell, highlight, line check ----------------------------------------

void GameplayControl::CheckHaveStartBlockMatch() {
    for (Block* p : listStartBlock) {
        p->setHaveMatchPos(true);
        p->listGridsCanMatch.clear();
        const BlockShape& shape = GameManager::instance->Shape(p->id);
        for (BoardCell a : state_.board.Anchors(shape)) {
            Grid* anchor = grids[static_cast<size_t>(a.x)][static_cast<size_t>(a.y)];
            p->listGridsCanMatch.push_back(anchor);
        }
        p->setHaveMatchPos(!p->listGridsCanMatch.empty());
    }
}

// Leaves the cell in nearlestGrid_ and returns its distance. With no cell closer than 100 the
// earlier cell stays and 100 comes back; on a tie the first cell in column order wins.
float GameplayControl::GetNearlestGrid() {
    float best = 100;
    const Vec3 m = moveBlock->position();
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            Grid* g = grids[static_cast<size_t>(x)][static_cast<size_t>(y)];
            const Vec3 d = m - g->position();
            const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (dist < best) {
                best = dist;
                nearlestGrid_ = g;
            }
        }
    }
    return best;
}

void GameplayControl::ClearHighLight() {
    for (Grid* g : listAllGrids) {
        if (g->beforeBlockSprite) {
            g->subRender->sprite = g->beforeBlockSprite;
            g->beforeBlockSprite = nullptr;
        }
    }
}

const std::vector<Grid*>& GameplayControl::CheckMatch(const Grid& _grid) {
    listMatch_.clear();
    for (BoardCell c : state_.board.LinesThrough(_grid.X, _grid.Y)) {
        listMatch_.push_back(grids[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]);
    }
    return listMatch_;
}

// Tickets only rise, so the values of nextClear_ read before and after a drop bound the clears it
// started. Each ticket must be handed back to EndClear, or the drop that waits for it never goes
// on.
uint64_t GameplayControl::BeginClear() {
    clearsRunning_.insert(nextClear_);
    return nextClear_++;
}

void GameplayControl::EndClear(uint64_t ticket) {
    clearsRunning_.erase(ticket);
}

bool GameplayControl::AnyClearRunning(uint64_t first, uint64_t end) const {
    // Finds the lowest running ticket from first on and tests it against end, which is not part of
    // the range. With 4 and 6 running, a drop owning 5 and 6 finds 6 and waits; one owning only 5
    // also finds 6, but its end is 6, so it goes on.
    const auto it = clearsRunning_.lower_bound(first);
    return it != clearsRunning_.end() && *it < end;
}

void GameplayControl::SoundEat() {
    static constexpr AudioClipType kCycle[] = {
        AudioClipType::AC_MATCH_1, AudioClipType::AC_MATCH_2, AudioClipType::AC_MATCH_3,
        AudioClipType::AC_MATCH_4, AudioClipType::AC_MATCH_5, AudioClipType::AC_MATCH_6};
    // Each call plays the next of six sounds, the sixth followed by the first again; InitNewGame
    // starts over at the first. A value outside 0 to 5 plays nothing and stays.
    if (_sound < 0 || _sound > 5) return;
    PlaySound(kCycle[_sound]);
    _sound = (_sound + 1) % 6;
}

// ---- Dragging and placing ---------------------------------------------------------------------

Vec3 GameplayControl::DragPosition(float possCenterX) const {
    const Vec3 w = world()->PointerWorld();
    return {w.x - possCenterX, w.y + 3, w.z + 10};
}

void GameplayControl::PickUp(Block& start) {
    moveBlock->SetActive(true);
    moveBlock->InitBlock(start.id);
    moveBlock->InitScaleBlock();
    moveBlock->setBlockColor(start.blockColor());
    moveBlock->setLocalScale({1, 1, 1});
    moveBlock->setSeeThrough(false);
    moveBlock->setPosition(DragPosition(start.PossCenter.x));
    moveBlock->PossCenter = start.PossCenter;
    // Arms one release: LetGo clears the flag before it starts the routine, so a second button-up
    // cannot place the piece again.
    canMoveBlock = true;
}

void GameplayControl::TakeUp(Block& piece) {
    if (isFailed || moveBlock->activeSelf() || !piece.activeSelf() || !piece.haveMatchPos()) return;
    setStartBlock(&piece);
    piece.SetActive(false);
    PlaySound(AudioClipType::AC_TAKE_BLOCK);
    if (topBar != nullptr && topBar->pauseMenuShowing()) {
        if (PausePopup != nullptr) PausePopup->SetActive(false);
        if (PanelChooseTheme != nullptr) PanelChooseTheme->SetActive(false);
    }
}

bool GameplayControl::TutorialShowing() const {
    return tutorial != nullptr && tutorial->isShowing();
}

void GameplayControl::Update() {
    const Camera& camera = world()->camera();
    if (camera.pixelWidth != fittedWidth_ || camera.pixelHeight != fittedHeight_)
        RefitAfterResize();
    // CheckLose sets the flag when no piece fits while a panel is open. Once play resumes the
    // check runs again, a single time because the flag is cleared first.
    if (losePending_ && !isFailed) {
        losePending_ = false;
        CheckLose();
    }
    if (isFailed) return;
    TimePlay += Time::deltaTime();
    const Input& input = world()->input();
    if (moveBlock->activeSelf() && input.GetMouseButton() && canMoveBlock) {
        // The pointer takes over a piece held with keys.
        if (heldByKeys_) {
            heldByKeys_ = false;
            moveBlock->setSeeThrough(false);
        }
        FollowHeld(DragPosition(moveBlock->PossCenter.x));
    }
    // A tap that never took a piece held with keys does not let it go.
    if (input.GetMouseButtonUp() && !heldByKeys_) LetGo(true);
}

void GameplayControl::FollowHeld(Vec3 at) {
    moveBlock->setPosition(at);
    const float d = GetNearlestGrid();
    // The hint is redrawn only when the nearest cell changes. The old hint and highlight go first,
    // as clearing them after Init could wipe the new ones. Out of reach, lastNearlestGrid_ becomes
    // null, so coming back to the same cell shows its hint again.
    if (d <= kDropReach && nearlestGrid_ != lastNearlestGrid_) {
        if (lastNearlestGrid_ != nullptr) lastNearlestGrid_->ClearInit();
        lastNearlestGrid_ = nearlestGrid_;
        ClearHighLight();
        nearlestGrid_->Init(moveBlock->id, Grid::InitMode::DropHint);
    }
    if (d > kDropReach) {
        ClearHighLight();
        if (lastNearlestGrid_ != nullptr) lastNearlestGrid_->ClearInit();
        lastNearlestGrid_ = nullptr;
    }
    if (TutorialShowing() && tutorial->handShown()) tutorial->SetHandDrawn(false);
}

void GameplayControl::LetGo(bool overBoard) {
    heldByKeys_ = false;
    if (TutorialShowing() && tutorial->handShown()) tutorial->SetHandDrawn(true);
    if (_startBlock == nullptr) return;
    ClearHighLight();
    if (canMoveBlock) {
        canMoveBlock = false;
        moveBlock->setSeeThrough(false);
        PlaySound(AudioClipType::AC_PUT_BLOCK);
        StartRoutine(OnMouseRelease(overBoard));
    }
}

// ---- Holding with keys ------------------------------------------------------------------------

bool GameplayControl::HoldByKeys(Block& piece) {
    if (isFailed) return false;
    if (heldByKeys_) PutBackHeld();
    const bool waiting = piece.activeSelf();
    piece.OnMouseDown();
    if (!waiting || piece.activeSelf()) return false;
    heldByKeys_ = true;
    const BlockShape& shape = GameManager::instance->Shape(piece.id);
    const Grid* target = TutorialShowing() ? tutorial->target() : nullptr;
    const BoardCell wanted = target != nullptr ? BoardCell{target->X, target->Y} : keyCell_;
    // It comes up where it can go, as near the last cell as there is.
    keyCell_ = KeepOnBoard(shape, wanted);
    int nearest = std::numeric_limits<int>::max();
    for (BoardCell a : state_.board.Anchors(shape, BoardModel::kSize * BoardModel::kSize)) {
        const int d = (a.x - wanted.x) * (a.x - wanted.x) + (a.y - wanted.y) * (a.y - wanted.y);
        if (d < nearest) {
            nearest = d;
            keyCell_ = a;
        }
    }
    ShowKeyCell();
    return true;
}

void GameplayControl::MoveHeld(int dx, int dy) {
    if (!heldByKeys_ || isFailed) return;
    const BlockShape& shape = GameManager::instance->Shape(moveBlock->id);
    // dy counts upwards and rows downwards, hence the minus: from (3, 3), dy = 1 asks for (3, 2).
    // At the edge the clamp keeps the piece where it is.
    keyCell_ = KeepOnBoard(shape, {keyCell_.x + dx, keyCell_.y - dy});
    ShowKeyCell();
}

void GameplayControl::ShowKeyCell() {
    Grid& cell = *grids[static_cast<size_t>(keyCell_.x)][static_cast<size_t>(keyCell_.y)];
    // Standing exactly on the cell, the piece finds it again as the nearest, so a later release
    // lands there by the same path as the pointer's.
    FollowHeld(cell.position());
    moveBlock->setSeeThrough(!cell.Init(moveBlock->id, Grid::InitMode::Check)[0]);
}

void GameplayControl::DropHeld() {
    if (heldByKeys_ && !isFailed) LetGo(true);
}

void GameplayControl::CancelHeld() {
    if (heldByKeys_ && !isFailed) LetGo(false);
}

// Returns the piece at once, without the slide CancelHeld leads to: HoldByKeys picks up the next
// one right after, and a running slide would still be moving moveBlock.
void GameplayControl::PutBackHeld() {
    ClearHighLight();
    if (lastNearlestGrid_ != nullptr) lastNearlestGrid_->ClearInit();
    lastNearlestGrid_ = nullptr;
    heldByKeys_ = false;
    canMoveBlock = false;
    moveBlock->setSeeThrough(false);
    moveBlock->SetActive(false);
    _startBlock->SetActive(true);
    if (TutorialShowing() && tutorial->handShown()) tutorial->SetHandDrawn(true);
}

Routine GameplayControl::OnMouseRelease(bool overBoard) {
    const float d = GetNearlestGrid();
    nearlestGrid_->ClearInit();
    lastNearlestGrid_ = nullptr;
    Grid* target = nearlestGrid_;

    bool accepted = overBoard && d <= kDropReach;
    if (accepted && TutorialShowing()) {
        const Grid* t = tutorial->target();
        accepted = t != nullptr && t->X == target->X && t->Y == target->Y;
    }
    // The clears this drop starts: the follow-up waits for these and no others, so a line that
    // was already full (a damaged record) or that a later drop fills cannot hold it up.
    const uint64_t firstClear = nextClear_;
    if (accepted) accepted = PlayDrop(SlotOf(*_startBlock), target->X, target->Y).accepted;
    const uint64_t endClear = nextClear_;
    if (accepted) {
        moveBlock->SetActive(false);
    } else {
        moveBlockMoveIn = StartRoutine(MoveBlockMoveIn());
    }
    if (!world()->scheduler().IsRunning(moveBlockMoveIn) &&
        (!TutorialShowing() || tutorial->clears() >= 3)) {
        CreateNewStartBlock();
    }
    co_await WaitSeconds{kFollowUpWait};
    while (AnyClearRunning(firstClear, endClear)) co_await NextFrame{};

    if (!state_.AnyWaiting() || moveBlock->activeSelf()) co_return;
    CheckHaveStartBlockMatch();
    CheckLose();
    co_await NextFrame{};
    InitDataAndSave();
}

Routine GameplayControl::MoveBlockMoveIn() {
    canMoveBlock = false;
    const Vec3 startScale{0.9f, 0.9f, 1}, endScale{0.5f, 0.5f, 1};
    const Vec3 startPos = moveBlock->position();
    const Vec3 endPos = _startBlock->position();
    // t gains 10 a second, so the slide takes about 0.1 s, well within kFollowUpWait: the piece is
    // normally back in its slot when the checks after the release count it.
    for (float t = 0;; t += Time::deltaTime() * 10) {
        if (t >= 1) break;
        const float k = std::clamp(t, 0.f, 1.f);
        moveBlock->setPosition(Vec3::Lerp(startPos, endPos, k));
        moveBlock->setLocalScale(Vec3::Lerp(startScale, endScale, k));
        co_await NextFrame{};
    }
    moveBlock->SetActive(false);
    _startBlock->SetActive(true);
    moveBlockMoveIn = {};
}

// ---- The turn ----------------------------------------------------------------------------------

size_t GameplayControl::SlotOf(const Block& piece) const {
    const auto it = std::find(listStartBlock.begin(), listStartBlock.end(), &piece);
    return static_cast<size_t>(it - listStartBlock.begin());
}

GameState::Outcome GameplayControl::PlayDrop(size_t slot, int x, int y) {
    const GameState::Outcome outcome = state_.Drop(slot, x, y);
    if (!outcome.accepted) return outcome;
    savePending_ = true;
    ++dropsPlayed_;
    // A played slot keeps its piece's colour.
    ShowOutcome(outcome, *grids[static_cast<size_t>(x)][static_cast<size_t>(y)],
                state_.slots[slot].color);
    if (outcome.drop.lines > 0 && TutorialShowing()) tutorial->CountClear();
    return outcome;
}

void GameplayControl::ShowOutcome(const GameState::Outcome& outcome, Grid& anchor,
                                  BlockColor color) {
    for (BoardCell c : outcome.drop.placed) {
        grids[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]->ShowPlaced(color);
    }
    setScore(outcome.score);
    for (const BoardModel::LineClear& line : outcome.drop.clears) {
        for (size_t t = 0; t < line.order.size(); ++t) {
            const BoardCell c = line.order[t];
            grids[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]->Clear(
                static_cast<float>(t) * Grid::kClearStep, color);
        }
    }
    const BoardModel::Reward& reward = outcome.reward;
    if (!reward.celebrated) return;
    SoundEat();
    if (reward.praise) ShowPraise(*reward.praise);
    SetAnimationChar();
    anchor.CreateScoreEffect(reward.bonus);
}

void GameplayControl::ShowPraise(TextEffectType type) {
    if (TextEffectDefine::instance == nullptr || textEffectRender == nullptr) return;
    SpriteRef sprite = TextEffectDefine::instance->GetTextEffectSpriteByType(type);
    if (!sprite) return;
    textEffectRender->SetActive(true);
    textEffectRender->sprite = std::move(sprite);
    // A word still on screen from the drop before gives way to this one for its whole showing.
    if (Animator* animator = Animator::Of(*textEffectRender)) animator->Play("", 0);
}

bool GameplayControl::FinishClear(const Grid& cell) {
    return state_.FinishClear({cell.X, cell.Y});
}

// ---- Refill and game over ---------------------------------------------------------------------

void GameplayControl::CreateNewStartBlock() {
    if (state_.DealDue()) ShowDealt(DealPieces());
    CheckHaveStartBlockMatch();
}

void GameplayControl::CheckLose() {
    int fitting = 0;
    Block* onlyPiece = nullptr;
    for (size_t k = 0; k < listStartBlock.size(); ++k) {
        Block* p = listStartBlock[k];
        if (state_.WaitingShape(k) != nullptr && p->haveMatchPos()) {
            ++fitting;
            onlyPiece = p;
        }
    }
    if (fitting == 1 && onlyPiece->listGridsCanMatch.size() == 1) {
        onlyPiece->listGridsCanMatch.front()->Init(onlyPiece->id, Grid::InitMode::OnlyMoveHint);
    }
    if (fitting > 0) return;
    if (isFailed) {
        // A panel covers the board: the game ends when it closes, not behind it.
        if (!state_.lost) losePending_ = true;
        return;
    }
    if (API::Instance != nullptr)
        API::Instance->LogEvent("TimePlay", "Lose", static_cast<double>(TimePlay));
    isFailed = true;
    state_.lost = true;
    if (character != nullptr) character->SetAnimation(0, AnimationSad, true);
    SettingsStore& settings = runtime_.settings;
    const int shown = settings.GetInt("ratePopup", 0);
    const int active = settings.GetInt("ratePopupActive", 3);
    // Once per installation the rating prompt comes first; its buttons start the sequence. A
    // screen built without one goes straight on and keeps the prompt for when it has one.
    if (RatePopup != nullptr && shown >= active && active == 3) {
        settings.SetInt("ratePopupActive", 10);
        settings.SetInt("ratePopup", 0);
        // Stored at once: a run that ends while the prompt is up must not show it again.
        settings.Save();
        RatePopup->SetActive(true);
    } else {
        StartLoseSequence();
    }
}

void GameplayControl::StartLoseSequence() {
    StartRoutine(LoseSequence());
}

Routine GameplayControl::LoseSequence() {
    PlaySound(AudioClipType::AC_LOSE_EFFECT);
    float t = 0;
    ShuffleList::Shuffle(listAllGrids, runtime_.random);
    for (Grid* g : listAllGrids) {
        if (!g->subGrid->activeSelf()) continue;
        g->SetGridLose();
        co_await WaitSeconds{0.01f};
        t += 0.01f;
    }
    co_await WaitSeconds{t + 1.0f};
    if (RatePopup != nullptr) RatePopup->SetActive(false);
    co_await WaitRealtime{0.5f};
    auto showPopup = [this] {
        StartRoutine(OutAnimation(EndOutAnimationType::EOT_SHOW_LOSE_POPUP));
    };
    if (interstitial != nullptr) {
        interstitial->ShowFull(showPopup);
    } else {
        showPopup();
    }
}

Routine GameplayControl::OutAnimation(EndOutAnimationType type) {
    co_await NextFrame{};
    if (type == EndOutAnimationType::EOT_SHOW_RATE_POPUP) {
        if (RatePopup != nullptr) RatePopup->SetActive(true);
    } else {
        PlaySound(AudioClipType::AC_LOSE);
        if (LosePopup != nullptr) LosePopup->SetActive(true);
    }
}

Routine GameplayControl::InAnimation(EndInAnimationType type) {
    if (topBar != nullptr) topBar->RestartAnimation();
    co_await NextFrame{};
    if (type == EndInAnimationType::EIT_NEW_GAME) InitNewGame();
}

// ---- Lifecycle --------------------------------------------------------------------------------

void GameplayControl::StartNewGame() {
    StartRoutine(InAnimation(EndInAnimationType::EIT_NEW_GAME));
}

void GameplayControl::InitNewGame() {
    // A drop whose follow-up is still to come is kept, and the best it reached recorded.
    SavePendingMove();
    if (character != nullptr) character->SetAnimation(0, AnimationIdle1, true);
    isFailed = false;
    losePending_ = false;
    state_.NewGame();
    setScore(0);
    if (topBar != nullptr) topBar->ShowBest(Record().bestScore);
    _sound = 0;
    CreateBoardEffect();
    PieceGenerator::StartNewGame(*GameManager::instance, LoadingControl::Ins->tiers);
    if (Record().IsNotToturial && tutorial != nullptr) tutorial->StopShowing();
}

void GameplayControl::SetAnimationChar() {
    if (character == nullptr) return;
    character->SetAnimation(0, AnimationHappy, false);
    character->AddAnimation(0, AnimationIdle2, false, 0);
    character->AddAnimation(0, AnimationIdle1, true, 0);
}

// ---- Snapshot ---------------------------------------------------------------------------------

void GameplayControl::Announce(TextEffectType effect, const char* key, Node* badge) {
    SpriteRef sprite = TextEffectDefine::instance != nullptr
                           ? TextEffectDefine::instance->GetTextEffectSpriteByType(effect)
                           : nullptr;
    if (sprite && textEffectUnlockRender != nullptr) {
        textEffectUnlockRender->SetActive(true);
        textEffectUnlockRender->sprite = sprite;
    }
    // Start reads this key to show the badge again the next time the screen opens; a missing
    // sprite drops only the message.
    runtime_.settings.SetInt(key, 1);
    if (badge != nullptr) badge->SetActive(true);
}

void GameplayControl::InitDataAndSave() {
    savePending_ = false;
    DataSaveModule& r = Record();
    const int score = state_.score;
    if (score > r.bestScore) {
        r.bestScore = score;
        for (int n = 0; n < 3; ++n) {
            if (score < kThemeThresholds[static_cast<size_t>(n)]) break;
            if (!*ThemeFlag(r, n)) {
                *ThemeFlag(r, n) = true;
                Announce(TextEffectType::TE_UnlockTheme, "notificationTheme", NotificationTheme);
                break;
            }
        }
        for (int n = 0; n < 10; ++n) {
            if (score < kCharacterThresholds[static_cast<size_t>(n)]) break;
            if (!*CharacterFlag(r, n)) {
                *CharacterFlag(r, n) = true;
                Announce(TextEffectType::TE_UnlockCharacter, "notificationCharacter",
                         NotificationCharacter);
                break;
            }
        }
    }
    // Only a lost game is reset: a panel that covers the board must not throw the game away.
    if (state_.lost) {
        ClearDataSave();
        return;
    }
    state_.WriteGame(r);
    GameManager::instance->SaveData();
}

void GameplayControl::SavePendingMove() {
    if (savePending_) InitDataAndSave();
}

void GameplayControl::ClearDataSave() {
    DataSaveModule& r = Record();
    r.currentScore = 0;
    std::fill(r.board.begin(), r.board.end(), 0);
    std::fill(r.boardColor.begin(), r.boardColor.end(), 0);
    for (size_t k = 0; k < 3; ++k) {
        // An id of -1 in a visible slot makes CreateBoard draw a fresh piece; the colour of -1 is
        // not read then, as the id is tested first.
        r.startIds[k] = -1;
        r.startBlockColor[k] = -1;
        r.startBlockVisible[k] = 1;
    }
    GameManager::instance->SaveData();
}
