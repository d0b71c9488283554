#pragma once

#include <array>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/vec3.h"
#include "engine/gfx/sprite_view.h"
#include "playfield/block_color.h"

class GameplayControl;
class Grid;
class HitArea;

// A piece on screen: 5 x 5 cell views, of which those of its shape are shown. Used for the three
// waiting pieces and the dragged one.
class Block : public Node {
public:
    explicit Block(std::string name);

    // [a][b]: a the column (0 left), b the row (0 top); view [a][b] sits at (a - 2, 2 - b).
    std::array<std::array<SpriteView*, 5>, 5> listBlockCell{};
    std::vector<Grid*> listGridsCanMatch;
    int id = 0;
    Vec3 PossCenter;

    BlockColor blockColor() const { return _blockColor; }
    // Also recolours the hidden cell views, so a later shape shows in the same colour.
    void setBlockColor(BlockColor value);
    bool haveMatchPos() const { return _haveMatchPos; }
    // A piece that fits nowhere looks faded.
    void setHaveMatchPos(bool value);
    // The same faded look alone: the held piece over a cell where it cannot be dropped.
    void setSeeThrough(bool value);

    void InitBlock(int _id);
    void InitScaleBlock();
    void SetPossBlock();
    // The box round the centres of the cells shown, in the piece's own units (a cell is one);
    // `min` above `max` when none is shown.
    struct Bounds {
        Vec3 min, max;
    };
    Bounds ShownCellBounds() const;
    void NewBlockEffect();
    // The press on a waiting piece: the pick-up test.
    void OnMouseDown();

    // The waiting pieces' authored hit area: the slot around them.
    HitArea* hitArea = nullptr;
    // The play screen whose piece this is, set as it starts; none in the piece viewer, where a
    // press picks nothing up.
    GameplayControl* play = nullptr;

    static constexpr Color col1{1, 1, 1, 1};
    static constexpr Color col2{1, 1, 1, 0.4f};
    static constexpr float kSlotScale = 0.45f;

private:
    Routine NewBlockRoutine();

    BlockColor _blockColor = BlockColor::BC_0;
    bool _haveMatchPos = true;
    RoutineRef popIn_;
};
