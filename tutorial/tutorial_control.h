#pragma once

#include "engine/core/node.h"
#include "engine/core/routine.h"

class Grid;
class TutorialHand;

// The scripted first game: three steps, each a prepared board, its pieces and a target that the
// hand points at. A step advances when a drop on the target clears a line.
class TutorialControl : public Node {
public:
    TutorialControl();
    ~TutorialControl() override;

    static TutorialControl* instance;

    bool isShowingTutorial = false;
    TutorialHand* tutorialHand = nullptr;
    int count = 0;
    Grid* tutorialGridPos = nullptr;

    void ShowTutorial();

private:
    Routine TutorialRoutine();
    void SetUpStep(int k);
};
