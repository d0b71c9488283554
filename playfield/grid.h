#pragma once

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/sprite_view.h"
#include "playfield/block_color.h"

// One board cell: its background square (the Grid's own sprite view), the block that fills it
// (`subGrid`) and the only-move marker (`hintGrid`).
class Grid : public SpriteView {
public:
    Grid();

    int X = 0;
    int Y = 0;
    SpriteView* render = this;
    SpriteView* subGrid = nullptr;
    SpriteView* hintGrid = nullptr;
    bool haveBlockCell = false;
    BlockColor gridCol = BlockColor::BC_0;
    SpriteView* subRender = nullptr;
    // The block's sprite before the line highlight changed it; none otherwise.
    SpriteRef beforeBlockSprite;
    // The animation controller of the block: its state's end pose is what a hint block shows.
    Animator* subAnimator = nullptr;

    // The fit test at this anchor and, by the flags, report / place / only-move hint / drop hint.
    // [0]: fits (check) or placed (place); [1]: a line was completed (place only).
    std::array<bool, 2> Init(int _id, bool _createCell, bool isCheck, bool isCreateHint);
    // Removes the hint blocks of a drop hint anchored here.
    void ClearInit();
    // Starts the clear routine: after `time` seconds the block bursts in `color` and empties.
    void Clear(float time, BlockColor color);
    // Adds the line bonus to the score and shows the score pop-up at this cell.
    void CreateScoreEffect(int scoreAdd);
    // Starts the game-over fade of the block.
    void SetGridLose();
    // The pop-in of the cell, 0.2 s.
    void AppearEffect();
    // Empties the cell for a board set up from outside the play (the tutorial's steps, the reset
    // behind the game-over popup): no block, its view white again, no only-move marker.
    void Empty() {
        subGrid->SetActive(false);
        haveBlockCell = false;
        subRender->color = col1;
        hintGrid->SetActive(false);
    }

    // White, opaque: a placed block. White at 0.3: a hint block.
    static constexpr Color col1{1, 1, 1, 1};
    static constexpr Color col2{1, 1, 1, 0.3f};

protected:
    void Start() override;

private:
    bool Fits(int id) const;
    Routine ClearRoutine(float time, BlockColor color);
    Routine LoseEffect();
    Routine AppearRoutine();

    RoutineRef appear_;
};
