#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

// The colours of a styled word: its fill from top to bottom, and the outline around it.
struct WordStyle {
    Color top, bottom, outline;
};

// A word painted at any size as a game's title words are: a thick outline, a top-to-bottom fill
// with a gloss on its upper half, and a soft drop shadow. Its letters are rendered once, large,
// from the font on the first paint, so building the game's art costs no font work.
class WordArt {
public:
    WordArt(std::filesystem::path font, std::string text, WordStyle style);

    // Empty when `font` opens; otherwise what went wrong.
    static std::string FontProblem(const std::filesystem::path& font);

    // The word as large as fits, centred in the rectangle (x, y, w, h) of `target`. Nothing when
    // the font cannot be opened.
    void Paint(Pixmap& target, float x, float y, float w, float h);
    void Paint(Pixmap& target) {
        Paint(target, 0, 0, static_cast<float>(target.width()),
              static_cast<float>(target.height()));
    }

private:
    const Pixmap& Letters();

    std::filesystem::path font_;
    std::string text_;
    WordStyle style_;
    std::optional<Pixmap> letters_;  // white; the letters' coverage in alpha, cut to their ink
};
