#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

// The colours of a styled word: its fill from top to bottom, and the outline around it.
struct WordStyle {
    Color top, bottom, outline;
};

// A word rendered once, large, from a font, and painted at any size as a game's title words are:
// a thick outline, a top-to-bottom fill with a gloss on its upper half, and a soft drop shadow.
class WordArt {
public:
    // Without a font the word is empty and paints nothing.
    WordArt(TTF_Font* font, const std::string& text, WordStyle style);

    // Width over height of the painted word, outline and shadow included.
    float aspect() const;
    // The word as large as fits, centred in the rectangle (x, y, w, h) of `target`.
    void Paint(Pixmap& target, float x, float y, float w, float h) const;
    void Paint(Pixmap& target) const {
        Paint(target, 0, 0, static_cast<float>(target.width()),
              static_cast<float>(target.height()));
    }

private:
    Pixmap mask_;  // white; the letters' coverage in alpha, cut to their ink
    WordStyle style_;
};
