#include "app/autoplay.h"

#include <optional>
#include <vector>

#include "boot/game_manager.h"
#include "engine/core/world.h"
#include "playfield/gameplay_control.h"
#include "playfield/move_choice.h"
#include "screens/lose_popup_control.h"
#include "tutorial/tutorial_control.h"
#include "tutorial/tutorial_hand.h"

namespace {
constexpr int kDragFrames = 6;
// Long enough for a drop's follow-up (0.45 s, or the clears) to have run before the next pick-up.
constexpr int kSettleFrames = 48;

// The drop the heuristic prefers among the waiting pieces that fit.
std::optional<Move> Choose(const GameplayControl& gc) {
    std::vector<const BlockShape*> waiting;
    for (size_t k = 0; k < GameState::kSlots; ++k) waiting.push_back(gc.state().WaitingShape(k));
    return ChooseMove(gc.model(), waiting);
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

void Autoplay::BeforeFrame(World& world, GameplayControl* play) {
    if (done()) return;
    Input& input = world.input();
    const Camera& camera = world.camera();
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    // An ad may come up before the play screen (at launch) and at every game over.
    if (state_ == State::Waiting && CloseAd(world)) return;
    GameplayControl* gc = play;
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
                NoteGameEnd(world, *gc);
                Press(world, world.screenRoot().Find("bPlay"));
                return;
            }
            // The cross-promotion panel covers the board until it is closed.
            if (Node* ads = world.screenRoot().Find("CrossAds");
                ads != nullptr && ads->activeInHierarchy()) {
                Press(world, ads->Find("ButtonClose"));
                return;
            }
            if (!gc->isFailed && !gc->moveBlock->activeSelf()) StartMove(world, *gc);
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

void Autoplay::StartMove(World& world, GameplayControl& gc) {
    std::optional<Move> move;
    const TutorialControl* tutorial = TutorialControl::instance;
    if (tutorial != nullptr && tutorial->isShowingTutorial) {
        // The tutorial accepts only its target: take the piece the hand starts from.
        if (tutorial->tutorialGridPos == nullptr || tutorial->tutorialHand == nullptr ||
            !tutorial->tutorialHand->activeSelf()) {
            return;
        }
        for (size_t k = 0; k < gc.listStartBlock.size(); ++k) {
            if (gc.state().slots[k].waiting) {
                move = Move{k, tutorial->tutorialGridPos->X, tutorial->tutorialGridPos->Y};
                break;
            }
        }
    } else {
        move = Choose(gc);
    }
    if (!move) return;
    const Block& piece = *gc.listStartBlock[move->slot];
    from_ = piece.position();
    const Vec3 cell =
        gc.grids[static_cast<size_t>(move->x)][static_cast<size_t>(move->y)]->position();
    to_ = {cell.x + piece.PossCenter.x, cell.y - 3, 0};
    if (moves_ == 0) gameStartedAt_ = world.clock().time;
    world.input().PointerDown(world.camera().WorldToScreen(from_));
    dragFrame_ = 0;
    state_ = State::Dragging;
}

void Autoplay::NoteGameEnd(World& world, const GameplayControl& play) {
    ++finished_;
    if (report_ != nullptr) {
        // Until replay starts the next game, the play screen still holds the final score; the
        // record's best already counts it.
        std::fprintf(report_, "game %llu: score %d, moves %d, time %.1f, best %d\n",
                     static_cast<unsigned long long>(finished_), play.score(), moves_,
                     world.clock().time - gameStartedAt_,
                     GameManager::instance->dataSave->bestScore);
        std::fflush(report_);
    }
    moves_ = 0;
}
