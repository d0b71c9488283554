#pragma once

class Grid;

// The scripted first game as the play screen's controller sees it: whether it runs, the cell a
// drop must land on, the lines cleared on its targets, and its pointing hand. The tutorial itself
// sits above the board and drives it; the play screen's wiring hands it to the controller.
class TutorialGuide {
public:
    virtual ~TutorialGuide() = default;

    virtual bool isShowing() const = 0;
    virtual const Grid* target() const = 0;
    // Drops on the target that cleared a line; each one moves the tutorial on.
    virtual int clears() const = 0;
    virtual void CountClear() = 0;
    virtual void ShowTutorial() = 0;
    virtual bool handShown() const = 0;
    // The hand's picture makes way while the player drags a piece.
    virtual void SetHandDrawn(bool drawn) = 0;
    // A new game after the tutorial: it is no longer showing and its hand goes.
    virtual void StopShowing() = 0;
};
