#include "playfield/block.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "playfield/scale_in.h"

namespace {
constexpr Vec3 kWaitingScale{Block::kSlotScale, Block::kSlotScale, Block::kSlotScale};
constexpr float kDraggedCellScale = 0.9f;
}  // namespace

Block::Block(std::string name) : Node(std::move(name)) {
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            SpriteView& cell =
                AddChild<SpriteView>("Cell_" + std::to_string(a) + "_" + std::to_string(b));
            // View [0][0] sits at (-2, 2) and [4][4] at (2, -2), which puts [2][2] on the piece's
            // origin.
            cell.setLocalPosition({static_cast<float>(a - 2), static_cast<float>(2 - b), 0});
            listBlockCell[static_cast<size_t>(a)][static_cast<size_t>(b)] = &cell;
        }
    }
    setLocalScale(kWaitingScale);
}

void Block::setBlockColor(BlockColor value) {
    _blockColor = value;
    // The sprite comes from the table in use at this moment; switching the look later does not
    // change it here. BlockColorDefine must already exist.
    const SpriteRef sprite = BlockColorDefine::instance->GetBlockSpriteByColor(value);
    for (auto& column : listBlockCell) {
        for (SpriteView* cell : column) cell->sprite = sprite;
    }
}

void Block::setHaveMatchPos(bool value) {
    // OnMouseDown reads this flag as well, so a faded waiting piece cannot be picked up.
    _haveMatchPos = value;
    setSeeThrough(!value);
}

void Block::setSeeThrough(bool value) {
    for (auto& column : listBlockCell) {
        for (SpriteView* cell : column) cell->color = value ? col2 : col1;
    }
}

void Block::InitBlock(int _id) {
    id = _id;
    const BlockShape& shape = GameManager::instance->Shape(_id);
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            // Each view is set either way, which also hides cells left over from an earlier shape.
            listBlockCell[static_cast<size_t>(a)][static_cast<size_t>(b)]->SetActive(
                shape.HasBlock(a, b));
        }
    }
}

void Block::InitScaleBlock() {
    for (auto& column : listBlockCell) {
        for (SpriteView* cell : column) {
            // Only the views shrink, their spacing stays one unit, so gaps of 0.1 open between
            // neighbours.
            cell->setLocalScale({kDraggedCellScale, kDraggedCellScale, kDraggedCellScale});
        }
    }
}

Block::Bounds Block::ShownCellBounds() const {
    constexpr float kFar = 1e9f;
    Bounds box{{kFar, kFar, 0}, {-kFar, -kFar, 0}};
    for (const auto& column : listBlockCell) {
        for (const SpriteView* cell : column) {
            // The whole chain of parents counts: while the piece itself is hidden, no cell is
            // taken in.
            if (!cell->activeInHierarchy()) continue;
            const Vec3 p = cell->localPosition();
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), 0};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), 0};
        }
    }
    return box;
}

void Block::SetPossBlock() {
    // The box starts at the matrix centre, so a shape off to one side is centred on the span
    // from the centre to its far edge.
    const Bounds box = ShownCellBounds();
    // With no cell shown, both spans collapse to 0 and the centre is the origin.
    const float minX = std::min(0.f, box.min.x), maxX = std::max(0.f, box.max.x);
    const float minY = std::min(0.f, box.min.y), maxY = std::max(0.f, box.max.y);
    PossCenter = {(minX + maxX) / 2, (minY + maxY) / 2, 0};
    const Vec3 p = localPosition();
    // Uses the scale at the time of the call: cells from y = 0 to 2 have their centre at 1, so at
    // scale 0.45 the piece moves to y = -0.45. Its x is left alone.
    setLocalPosition({p.x, -(PossCenter.y * localScale().y), p.z});
}

void Block::NewBlockEffect() {
    // Two pop-ins at once would both drive the scale.
    StopRoutine(popIn_);
    popIn_ = StartRoutine(NewBlockRoutine());
}

Routine Block::NewBlockRoutine() {
    return ScaleIn(*this, kWaitingScale);
}

void Block::OnMouseDown() {
    if (play != nullptr) play->TakeUp(*this);
}
