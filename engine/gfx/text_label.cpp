/*
 * Passes the text on with its height scaled by the node's vertical world scale alone.
 */
#include "engine/gfx/text_label.h"

void TextLabel::Draw(Canvas& canvas) {
    if (!enabled || text.empty() || !(color.a > 0)) return;
    canvas.Text(text, position(), height * lossyScale().y, color, align, face);
}
