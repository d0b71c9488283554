#pragma once

#include "art/block_mark.h"
#include "art/palette.h"
#include "engine/gfx/pixmap.h"

// The coloured pieces of the game: a block as a glossy bevelled tile, and the shard that flies
// off when it breaks. Each fills whatever pixmap it is given.
void PaintJewelBlock(Pixmap& p, const palette::Jewel& jewel);
void PaintShard(Pixmap& p, const palette::Jewel& jewel);
// The colour-blind look: the same tile with its colour's mark on the face, in white or in a deep
// shade of the tile, whichever stands out more, edged in the other; and a shard cut in the mark's
// shape, so a burst says its colour too.
void PaintMarkedBlock(Pixmap& p, const palette::Jewel& jewel, BlockMark mark);
void PaintMarkedShard(Pixmap& p, const palette::Jewel& jewel, BlockMark mark);
// The mark alone, centred on (cx, cy) and reaching about `r` pixels from it, inked as on a tile of
// `jewel`: for pictures that show blocks smaller than a tile of their own.
void PaintBlockMark(Pixmap& p, const palette::Jewel& jewel, BlockMark mark, float cx, float cy,
                    float r);
