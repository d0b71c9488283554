#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/text_label.h"

class GameplayControl;

// The game-over popup: counts the final score up, shows the best score and posts it to the
// leaderboard, and offers replay, the leaderboard, rating the game and sharing a picture of the
// finished game.
// Shown by the game-over sequence; each showing runs the opening steps.
class LosePopupControl : public Node {
public:
    // The popup shows the game of this controller, resets its board and starts the next one.
    explicit LosePopupControl(GameplayControl& play);
    ~LosePopupControl() override;

    static LosePopupControl* instance;
    // The picture a share attaches, in the data folder.
    static constexpr const char* kScreenShotFile = "screenShot.png";

    TextLabel* tScore = nullptr;
    TextLabel* tBest = nullptr;
    Node* ImgNewScore = nullptr;
    Animator* ani = nullptr;

    void UpdateNewBestFromLeaderboard(int newBest);
    void bPlayClick();
    void bLeaderboardClick();
    void bRateClick();
    void bShareClick();
    void StopAni();

    bool canReplay() const { return canReplay_; }
    float shownScore() const { return score_; }

protected:
    void OnEnable() override;

private:
    Routine IncreaseScore();
    // Waits for the screenshot to be written, then shares it.
    Routine delayedShare(std::string screenShotPath, std::string text);
    void ClearGameData();

    GameplayControl& play_;
    float score_ = 0;
    bool canReplay_ = false;
    // The best score in the record when this showing opened; a count-up past it is a new best.
    int bestAtOpening_ = 0;
};
