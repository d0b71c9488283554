#include "playfield/art/panel_art.h"

#include <memory>
#include <string>
#include <utility>

#include "playfield/art/panel_painter.h"
#include "playfield/art/popup_painter.h"

namespace {
constexpr float kQuitPanelHeight = 5.6f;

constexpr PillStyle kGreen = {Color::Hex(0x9df27a), Color::Hex(0x1f7a2a), Color::Hex(0x6fdc52),
                              Color::Hex(0x2a9d36), Color::Hex(0x14602a)};
constexpr PillStyle kBlue = {Color::Hex(0x8fd8ff), Color::Hex(0x174f96), Color::Hex(0x4fb0ff),
                             Color::Hex(0x2469d6), Color::Hex(0x0f3f73)};
constexpr PillStyle kCoral = {Color::Hex(0xffb0a0), Color::Hex(0x9c1f33), Color::Hex(0xff7a6e),
                              Color::Hex(0xe0344a), Color::Hex(0x7a1020)};

SpriteRef Make(std::string name, float width, float height, Sprite::Painter painter) {
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(painter));
}
}  // namespace

PanelArt BuildPanelArt(const std::filesystem::path& font) {
    PanelArt art;
    art.quitPanel = Make("quitPanel", kPanelWidth, kQuitPanelHeight, PaintPanel);
    auto pill = [&font](const char* name, float width, const PillStyle& style, PillGlyph glyph,
                        const char* text) {
        auto word = std::make_shared<WordArt>(
            font, text, WordStyle{Color::Hex(0xffffff), Color::Hex(0xeef2ff), style.ink});
        return Make(name, width, kPillHeight,
                    [style, glyph, word](Pixmap& p) { PaintPillButton(p, style, glyph, *word); });
    };
    art.buttonContinue =
        pill("buttonContinue", kWidePillWidth, kGreen, PillGlyph::Play, "CONTINUE");
    art.buttonRestart = pill("buttonRestart", kWidePillWidth, kBlue, PillGlyph::Restart, "RESTART");
    art.buttonQuit = pill("buttonQuit", kWidePillWidth, kCoral, PillGlyph::Power, "QUIT");
    art.buttonYes = pill("buttonYes", kShortPillWidth, kCoral, PillGlyph::Check, "YES");
    art.buttonNo = pill("buttonNo", kShortPillWidth, kGreen, PillGlyph::Cross, "NO");
    art.switchOff = Make("switchOff", kSwitchWidth, kSwitchHeight,
                         [](Pixmap& p) { PaintSwitchTrack(p, false); });
    art.switchOn =
        Make("switchOn", kSwitchWidth, kSwitchHeight, [](Pixmap& p) { PaintSwitchTrack(p, true); });
    art.switchKnob = Make("switchKnob", kSwitchKnobSize, kSwitchKnobSize, PaintSwitchKnob);
    return art;
}
