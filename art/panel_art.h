#pragma once

#include <filesystem>

#include "art/panel_painter.h"
#include "engine/gfx/sprite.h"

// The pause and quit panels' pictures, painted by code (sizes in world units at scale 1 in
// panel_painter.h). The pause panel itself is the game-over popup's panel.
struct PanelArt {
    SpriteRef quitPanel;  // 7 x 5.6, the game-over popup's panel made shorter
    // Wide pills with a glyph and a word: play, circular arrow, power.
    SpriteRef buttonContinue, buttonRestart, buttonQuit;
    // Short pills: a check and a cross.
    SpriteRef buttonYes, buttonNo;
    SpriteRef switchOff, switchOn, switchKnob;
    // The colour-blind mode's switch: the same track with block marks for the speaker.
    SpriteRef colourBlindOff, colourBlindOn;
};

// The words use DejaVuSans-Bold.ttf at `font`.
PanelArt BuildPanelArt(const std::filesystem::path& font);
// A pill button `width` wide with `glyph` and the word `text` (DejaVuSans-Bold.ttf at `font`).
SpriteRef MakePillButton(const char* name, float width, const PillStyle& style, PillGlyph glyph,
                         const char* text, const std::filesystem::path& font);
