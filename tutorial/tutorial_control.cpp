#include "tutorial/tutorial_control.h"

#include "boot/game_manager.h"
#include "playfield/block_color.h"
#include "playfield/gameplay_control.h"
#include "playfield/grid.h"
#include "tutorial/tutorial_hand.h"

TutorialControl* TutorialControl::instance = nullptr;

namespace {
constexpr int kStepCount = 3;
constexpr float kPauseAfterClear = 1;
constexpr int kFilled = 1;
constexpr int kTarget = 2;
// The step's board is one colour; the record keeps it, so a board resumed from there looks the
// same.
constexpr BlockColor kStepColor = BlockColor::BC_0;
}  // namespace

TutorialControl::TutorialControl(GameplayControl& play) : Node("TutorialControl"), play_(play) {
    instance = this;
}

TutorialControl::~TutorialControl() {
    // A newer control may have taken over the static, and it must keep its place.
    if (instance == this) instance = nullptr;
}

nlohmann::ordered_json TutorialControl::State() const {
    nlohmann::ordered_json target = nullptr;
    if (tutorialGridPos != nullptr) target = {tutorialGridPos->X, tutorialGridPos->Y};
    return {{"isShowingTutorial", isShowingTutorial}, {"count", count}, {"target", target}};
}

void TutorialControl::ShowTutorial() {
    StartRoutine(TutorialRoutine());
}

Routine TutorialControl::TutorialRoutine() {
    // Marked before any step shows, so a player who leaves halfway is not taught again.
    GameManager::instance->dataSave->IsNotToturial = true;
    GameManager::instance->SaveData();
    isShowingTutorial = true;
    // No count equals -1, so the first step is set up without waiting for a clear.
    int lastCount = -1;
    while (count < kStepCount) {
        co_await NextFrame{};
        if (count == lastCount) continue;
        lastCount = count;
        tutorialHand->SetActive(false);
        co_await WaitSeconds{kPauseAfterClear};
        // A clear on the old target during the pause can carry the count past the last step.
        if (count >= kStepCount) break;
        SetUpStep(count);
    }
    isShowingTutorial = false;
    tutorialHand->SetActive(false);
}

void TutorialControl::SetUpStep(int k) {
    const TutorialModule& m = GameManager::instance->listTutorial[static_cast<size_t>(k)];
    GameplayControl& play = play_;
    tutorialGridPos = play.grids[static_cast<size_t>(m.endBlockMovePosX)]
                                [static_cast<size_t>(m.andBlockMovePosY)];
    tutorialHand->SetActive(true);
    const Node* slot = play.listStartBlock[static_cast<size_t>(m.startBlockMovePos - 1)]->parent();
    tutorialHand->Move(slot->position(), tutorialGridPos->position());

    for (auto& column : play.grids) {
        for (Grid* cell : column) cell->Empty();
    }
    for (size_t x = 0; x < 8; ++x) {
        for (size_t y = 0; y < 8; ++y) {
            Grid& cell = *play.grids[x][y];
            const int value = m.grid[x * 8 + y];
            if (value == kFilled) {
                cell.Fill(kStepColor);
            } else if (value == kTarget) {
                cell.hintGrid->SetActive(true);
            }
        }
    }

    play.ShuffleColors();
    for (size_t i = 0; i < play.listStartBlock.size(); ++i) {
        Block& piece = *play.listStartBlock[i];
        const int id = m.startBlock[i];
        play.state().SetSlot(i, id, play.ListColorBlock[i], id >= 0, *GameManager::instance);
        if (id < 0) {
            piece.SetActive(false);
            continue;
        }
        piece.SetActive(true);
        piece.InitBlock(id);
        piece.setBlockColor(play.ListColorBlock[i]);
        piece.setHaveMatchPos(true);
    }
}
