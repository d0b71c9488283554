#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "playfield/tutorial_guide.h"
#include "tutorial/tutorial_hand.h"

class GameplayControl;
class Grid;

// The scripted first game: three steps, each a prepared board, its pieces and a target that the
// hand points at. A step advances when a drop on the target clears a line.
class TutorialControl : public Node, public TutorialGuide {
public:
    // The tutorial sets up the board of this controller, which asks it back through TutorialGuide.
    explicit TutorialControl(GameplayControl& play);
    ~TutorialControl() override;

    static TutorialControl* instance;

    bool isShowingTutorial = false;
    TutorialHand* tutorialHand = nullptr;
    int count = 0;
    Grid* tutorialGridPos = nullptr;

    void ShowTutorial() override;
    // What the state dump shows of it: whether it shows, its step and the cell a drop must hit.
    nlohmann::ordered_json State() const;

    bool isShowing() const override { return isShowingTutorial; }
    const Grid* target() const override { return tutorialGridPos; }
    int clears() const override { return count; }
    void CountClear() override { ++count; }
    bool handShown() const override {
        return tutorialHand != nullptr && tutorialHand->activeSelf();
    }
    void SetHandDrawn(bool drawn) override {
        if (tutorialHand != nullptr) tutorialHand->render->enabled = drawn;
    }
    void StopShowing() override {
        isShowingTutorial = false;
        if (tutorialHand != nullptr) tutorialHand->SetActive(false);
    }

private:
    Routine TutorialRoutine();
    void SetUpStep(int k);

    GameplayControl& play_;
};
