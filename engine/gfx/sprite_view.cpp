/*
 * Draws nothing when disabled, without a sprite, or when alpha is not above zero, NaN included.
 */
#include "engine/gfx/sprite_view.h"

#include "engine/gfx/canvas.h"

void SpriteView::Draw(Canvas& canvas) {
    if (!enabled || !sprite || !(color.a > 0)) return;
    canvas.DrawSprite(*sprite, position(), lossyScale(), color);
}
