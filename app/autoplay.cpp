#include "app/autoplay.h"

#include <limits>

#include "boot/game_manager.h"
#include "engine/core/world.h"
#include "playfield/board_model.h"
#include "playfield/gameplay_control.h"
#include "screens/lose_popup_control.h"
#include "tutorial/tutorial_control.h"
#include "tutorial/tutorial_hand.h"

namespace {
constexpr int kDragFrames = 6;
// Long enough for a drop's follow-up (0.45 s, or the clears) to have run before the next pick-up.
constexpr int kSettleFrames = 48;

struct Candidate {
    size_t slot = 0;
    int x = 0, y = 0;
    int value = std::numeric_limits<int>::min();
};

// How open a board is: empty cells count for it, empty cells walled in on all four sides (holes
// only a single block can fill) and ragged edges between empty and filled count against it.
int Openness(const BoardModel& b) {
    int value = 0;
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y) {
            const bool filled = b.Filled(x, y);
            if (!filled) value += 2;
            int walls = 0;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                const bool edge = !BoardModel::OnBoard(nx[k], ny[k]);
                const bool other = edge || b.Filled(nx[k], ny[k]);
                if (!filled && other) ++walls;
                if (!edge && filled != b.Filled(nx[k], ny[k])) value -= 1;
            }
            if (!filled && walls == 4) value -= 12;
        }
    }
    return value;
}

Candidate Choose(const GameplayControl& gc) {
    const BoardModel& board = gc.model();
    Candidate best;
    for (size_t k = 0; k < gc.listStartBlock.size(); ++k) {
        const Block& piece = *gc.listStartBlock[k];
        if (!piece.activeSelf() || !piece.haveMatchPos()) continue;
        const BlockShape& shape = GameManager::instance->Shape(piece.id);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                if (!board.Fits(shape, x, y)) continue;
                BoardModel after = board;
                const BoardModel::Drop drop = after.Place(shape, x, y, piece.blockColor());
                after.ClearAtOnce(drop);
                const int value = drop.lines * 1000 + Openness(after);
                if (value > best.value) best = {k, x, y, value};
            }
        }
    }
    return best;
}
}  // namespace

bool Autoplay::Press(World& world, const Node* button) {
    if (button == nullptr || !button->activeInHierarchy()) return false;
    world.input().PointerDown(world.camera().WorldToScreen(button->position()));
    state_ = State::Tapping;
    return true;
}

bool Autoplay::CloseAd(World& world) {
    for (const char* name : {"CloseInterstitial", "CloseRewarded"})
        if (Press(world, world.persistentRoot().Find(name))) return true;
    return false;
}

void Autoplay::BeforeFrame(World& world) {
    if (done()) return;
    Input& input = world.input();
    const Camera& camera = world.camera();
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    // An ad may come up before the play screen (at launch) and at every game over.
    if (state_ == State::Waiting && CloseAd(world)) return;
    GameplayControl* gc = GameplayControl::instance;
    if (gc == nullptr) return;
    switch (state_) {
        case State::Waiting: {
            // The one-time rating prompt holds the game over back until it is answered.
            if (gc->RatePopup != nullptr && gc->RatePopup->activeInHierarchy()) {
                Press(world, gc->RatePopup->Find("Close"));
                return;
            }
            const LosePopupControl* popup = LosePopupControl::instance;
            if (gc->isLost() && popup != nullptr && popup->activeInHierarchy() &&
                popup->canReplay()) {
                NoteGameEnd(world);
                Press(world, world.screenRoot().Find("bPlay"));
                return;
            }
            // The cross-promotion panel covers the board until it is closed.
            if (Node* ads = world.screenRoot().Find("CrossAds");
                ads != nullptr && ads->activeInHierarchy()) {
                Press(world, ads->Find("ButtonClose"));
                return;
            }
            if (!gc->isFailed && !gc->moveBlock->activeSelf()) StartMove(world);
            return;
        }
        case State::Dragging: {
            ++dragFrame_;
            const float t = static_cast<float>(dragFrame_) / kDragFrames;
            input.PointerMove(camera.WorldToScreen(Vec3::Lerp(from_, to_, t)));
            if (dragFrame_ >= kDragFrames) state_ = State::Settling;
            return;
        }
        case State::Settling:
            input.PointerUp();
            ++moves_;
            framesLeft_ = kSettleFrames;
            state_ = State::Waiting;
            return;
        case State::Tapping:
            input.PointerUp();
            framesLeft_ = 2;
            state_ = State::Waiting;
            return;
    }
}

void Autoplay::StartMove(World& world) {
    GameplayControl& gc = *GameplayControl::instance;
    Candidate move;
    const TutorialControl* tutorial = TutorialControl::instance;
    if (tutorial != nullptr && tutorial->isShowingTutorial) {
        // The tutorial accepts only its target: take the piece the hand starts from.
        if (tutorial->tutorialGridPos == nullptr || tutorial->tutorialHand == nullptr ||
            !tutorial->tutorialHand->activeSelf()) {
            return;
        }
        for (size_t k = 0; k < gc.listStartBlock.size(); ++k) {
            if (gc.listStartBlock[k]->activeSelf()) {
                move = {k, tutorial->tutorialGridPos->X, tutorial->tutorialGridPos->Y, 0};
                break;
            }
        }
        if (move.value == std::numeric_limits<int>::min()) return;
    } else {
        move = Choose(gc);
        if (move.value == std::numeric_limits<int>::min()) return;
    }
    const Block& piece = *gc.listStartBlock[move.slot];
    from_ = piece.position();
    const Vec3 cell =
        gc.grids[static_cast<size_t>(move.x)][static_cast<size_t>(move.y)]->position();
    to_ = {cell.x + piece.PossCenter.x, cell.y - 3, 0};
    if (moves_ == 0) gameStartedAt_ = world.clock().time;
    world.input().PointerDown(world.camera().WorldToScreen(from_));
    dragFrame_ = 0;
    state_ = State::Dragging;
}

void Autoplay::NoteGameEnd(World& world) {
    ++finished_;
    if (report_ != nullptr) {
        // Until replay starts the next game, the play screen still holds the final score; the
        // record's best already counts it.
        std::fprintf(report_, "game %llu: score %d, moves %d, time %.1f, best %d\n",
                     static_cast<unsigned long long>(finished_), GameplayControl::instance->score(),
                     moves_, world.clock().time - gameStartedAt_,
                     GameManager::instance->dataSave->bestScore);
        std::fflush(report_);
    }
    moves_ = 0;
}
