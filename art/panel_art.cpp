#include "art/panel_art.h"

#include <memory>
#include <string>
#include <utility>

#include "art/panel_painter.h"
#include "art/popup_painter.h"

namespace {
constexpr float kQuitPanelHeight = 5.6f;

}  // namespace

SpriteRef MakePillButton(const char* name, float width, const PillStyle& style, PillGlyph glyph,
                         const char* text, const std::filesystem::path& font) {
    auto word = std::make_shared<WordArt>(
        font, text, WordStyle{Color::Hex(0xffffff), Color::Hex(0xeef2ff), style.ink});
    return MakeSprite(name, width, kPillHeight,
                      [style, glyph, word](Pixmap& p) { PaintPillButton(p, style, glyph, *word); });
}

PanelArt BuildPanelArt(const std::filesystem::path& font) {
    PanelArt art;
    art.quitPanel = MakeSprite("quitPanel", kPanelWidth, kQuitPanelHeight, PaintPanel);
    auto pill = [&font](const char* name, float width, const PillStyle& style, PillGlyph glyph,
                        const char* text) {
        return MakePillButton(name, width, style, glyph, text, font);
    };
    art.buttonContinue =
        pill("buttonContinue", kWidePillWidth, kGreenPill, PillGlyph::Play, "CONTINUE");
    art.buttonRestart =
        pill("buttonRestart", kWidePillWidth, kBluePill, PillGlyph::Restart, "RESTART");
    art.buttonQuit = pill("buttonQuit", kWidePillWidth, kCoralPill, PillGlyph::Power, "QUIT");
    art.buttonYes = pill("buttonYes", kShortPillWidth, kCoralPill, PillGlyph::Check, "YES");
    art.buttonNo = pill("buttonNo", kShortPillWidth, kGreenPill, PillGlyph::Cross, "NO");
    auto track = [](const char* name, bool on, SwitchGlyph glyph) {
        return MakeSprite(name, kSwitchWidth, kSwitchHeight,
                          [on, glyph](Pixmap& p) { PaintSwitchTrack(p, on, glyph); });
    };
    art.switchOff = track("switchOff", false, SwitchGlyph::Speaker);
    art.switchOn = track("switchOn", true, SwitchGlyph::Speaker);
    art.colourBlindOff = track("colourBlindOff", false, SwitchGlyph::Marks);
    art.colourBlindOn = track("colourBlindOn", true, SwitchGlyph::Marks);
    art.switchKnob = MakeSprite("switchKnob", kSwitchKnobSize, kSwitchKnobSize, PaintSwitchKnob);
    return art;
}
