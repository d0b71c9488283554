#pragma once

#include <array>

#include "engine/gfx/pixmap.h"

// The shapes the colour-blind look marks its blocks with, one per block colour, so that a block's
// colour can be read from its mark alone: no two alike in outline, and each still plain on a
// waiting piece's small tiles.
enum class BlockMark { Ring, Triangle, Square, Diamond, Star, Plus };

// By block colour, BC_0 to BC_5.
inline constexpr std::array<BlockMark, 6> kBlockMarks = {BlockMark::Ring,   BlockMark::Triangle,
                                                         BlockMark::Square, BlockMark::Diamond,
                                                         BlockMark::Star,   BlockMark::Plus};

// "ring", "triangle", "square", "diamond", "star" or "plus".
const char* BlockMarkName(BlockMark mark);

// Paints `mark` in `c`, centred on (cx, cy) and reaching about `r` pixels from it. The six are
// sized to look equally heavy, not to share a bounding box.
void FillMark(Pixmap& p, BlockMark mark, float cx, float cy, float r, Color c);
