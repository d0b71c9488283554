#include "art/theme.h"

#include <string>
#include <utility>

#include "art/backdrop_painter.h"
#include "art/board_painter.h"
#include "art/panel_plate_painter.h"
#include "art/round_button_painter.h"

namespace {
SpriteRef Make(const ThemeStyle& style, const char* part, float width, float height,
               Sprite::Painter painter, Sprite::Fill fill = Sprite::Fill::Blended) {
    return MakeSprite(style.name + "." + part, width, height, std::move(painter), fill);
}
}  // namespace

Theme MakeTheme(const ThemeStyle& style) {
    const ThemeStyle::Motif motif = style.motif;
    Theme t;
    t.Base_arena =
        Make(style, "Base_arena", kBoardBaseSize, kBoardBaseSize,
             [board = style.board, motif](Pixmap& p) { PaintBoardBase(p, board, motif); });
    t.Down_popup_Show_block =
        Make(style, "Down_popup_Show_block", kSlotStripWidth, kSlotStripHeight,
             [slots = style.slots](Pixmap& p) { PaintSlotBackground(p, slots); });
    t.PopupLower =
        Make(style, "PopupLower", kLowerPanelWidth, kLowerPanelHeight,
             [plate = style.lowerPanel, motif](Pixmap& p) { PaintLowerPanel(p, plate, motif); });
    t.Popup_game_play_03 =
        Make(style, "Popup_game_play_03", kTopPanelWidth, kTopPanelHeight,
             [plate = style.topPanel, motif](Pixmap& p) { PaintTopPanel(p, plate, motif); });
    t.Bg = Make(
        style, "Bg", kBackgroundWidth, kBackgroundHeight,
        [plate = style.background, motif](Pixmap& p) { PaintThemeBackground(p, plate, motif); },
        Sprite::Fill::Opaque);
    auto button = [&style](const char* part, ButtonGlyph glyph) {
        return Make(
            style, part, kRoundButtonSize, kRoundButtonSize,
            [buttons = style.buttons, glyph](Pixmap& p) { PaintRoundButton(p, buttons, glyph); });
    };
    t.ButtonSetting = button("ButtonSetting", ButtonGlyph::Pause);
    t.ButtonChooseThem = button("ButtonChooseThem", ButtonGlyph::Palette);
    t.ButtonChooseChar = button("ButtonChooseChar", ButtonGlyph::Character);
    t.SkeletonDataAssetTop = style.top;
    t.ColorSprGrid1 = style.cellsEven;
    t.ColorSprGrid2 = style.cellsOdd;
    return t;
}
