#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/routine.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/sprite_view.h"
#include "playfield/block_color.h"

class GameplayControl;

// One board cell: its background square (the Grid's own sprite view), the block that fills it
// (`subGrid`) and the only-move marker (`hintGrid`). What the cell holds is the game state's;
// the cell shows it.
class Grid : public SpriteView {
public:
    explicit Grid(GameplayControl& play);

    // Cells of a line clear one after another, outwards from the placed block.
    static constexpr float kClearStep = 0.05f;

    int X = 0;
    int Y = 0;
    SpriteView* render = this;
    SpriteView* subGrid = nullptr;
    SpriteView* hintGrid = nullptr;
    SpriteView* subRender = nullptr;
    // The block's sprite before the line highlight changed it; none otherwise.
    SpriteRef beforeBlockSprite;
    // The animation controller of the block: its state's end pose is what a hint block shows.
    Animator* subAnimator = nullptr;

    // The cell is filled: what the fit test and the saved board see (the board model's state).
    bool haveBlockCell() const;
    // The colour of the block in the cell; meaningful while the cell is filled.
    BlockColor gridCol() const;

    // What Init does at this anchor once the fit test has passed. Placing a piece is the game
    // state's turn (GameplayControl::PlayDrop), which these cells then show.
    enum class InitMode {
        Check,         // nothing: only report whether the shape fits
        OnlyMoveHint,  // mark the cells the piece would cover
        DropHint,      // show the piece see-through and the lines it would complete
    };
    // The fit test of shape `_id` at this anchor, then the mode's step where it fits.
    // [0]: fits (check only); [1]: always false, where a place once reported its lines.
    std::array<bool, 2> Init(int _id, InitMode mode);
    // Removes the hint blocks of a drop hint anchored here.
    void ClearInit();
    // A block of the dropped piece, just placed here.
    void ShowPlaced(BlockColor blockColor);
    // Starts the clear routine: after `time` seconds the block bursts in `color` and the cell
    // empties, unless it has emptied already.
    void Clear(float time, BlockColor color);
    // Shows the score pop-up of a drop's line bonus at this cell; the score is the game state's.
    void CreateScoreEffect(int scoreAdd);
    // Starts the game-over fade of the block.
    void SetGridLose();
    // The pop-in of the cell, 0.2 s.
    void AppearEffect();
    // Puts a block of `blockColor` in the cell, as a restored or prepared board has it.
    void Fill(BlockColor blockColor);
    // Empties the cell for a board set up from outside the play (the tutorial's steps, the reset
    // behind the game-over popup): no block, its view white again, no only-move marker.
    void Empty();

    // White, opaque: a placed block. White at 0.3: a hint block.
    static constexpr Color col1{1, 1, 1, 1};
    static constexpr Color col2{1, 1, 1, 0.3f};

protected:
    void Start() override;

private:
    void ShowBlock(BlockColor blockColor);
    Routine ClearRoutine(float time, BlockColor color, uint64_t ticket);
    Routine LoseEffect();
    Routine AppearRoutine();

    GameplayControl& play_;
    RoutineRef appear_;
};
