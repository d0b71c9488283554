#pragma once

#include "engine/gfx/pixmap.h"
#include "playfield/art/palette.h"

// The coloured pieces of the game: a block as a glossy bevelled tile, and the shard that flies
// off when it breaks. Both fill whatever pixmap they are given.
void PaintJewelBlock(Pixmap& p, const palette::Jewel& jewel);
void PaintShard(Pixmap& p, const palette::Jewel& jewel);
