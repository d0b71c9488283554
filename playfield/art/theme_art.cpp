#include "playfield/art/theme_art.h"

#include <memory>
#include <string>
#include <utility>

#include "playfield/art/chooser_painter.h"
#include "playfield/art/popup_painter.h"
#include "playfield/art/theme_preview_painter.h"

namespace {
constexpr float kChooserWidth = 8.7f;
constexpr float kChooserHeight = 12.9f;
}  // namespace

ThemeArt BuildThemeArt(std::vector<ThemeStyle> styles) {
    ThemeArt art;
    art.styles = std::move(styles);
    for (const ThemeStyle& style : art.styles) {
        art.themes.push_back(MakeTheme(style));
        art.previews.push_back(MakeSprite(style.name + ".preview", kPreviewWidth, kPreviewHeight,
                                          [style](Pixmap& p) { PaintThemePreview(p, style); }));
    }
    art.panel = MakeSprite("chooserPanel", kChooserWidth, kChooserHeight, PaintPanel);
    art.card = MakeSprite("chooserCard", kCardWidth, kCardHeight, PaintChooserCard);
    art.select = MakeSprite("chooserSelect", kSelectWidth, kSelectHeight, PaintSelectFrame);
    art.Using = MakeSprite("statusUsing", kStatusSize, kStatusSize, PaintStatusUsing);
    art.Used = MakeSprite("statusUsed", kStatusSize, kStatusSize, PaintStatusUsed);
    art.lock = MakeSprite("lockVeil", kPreviewWidth, kPreviewHeight, PaintLockVeil);
    art.buttonOk = MakeSprite("buttonOk", kOkWidth, kOkHeight, PaintOkButton);
    return art;
}
