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

SpriteRef Make(std::string name, float width, float height, Sprite::Painter painter) {
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(painter));
}
}  // namespace

ThemeArt BuildThemeArt(std::vector<ThemeStyle> styles) {
    ThemeArt art;
    art.styles = std::move(styles);
    for (const ThemeStyle& style : art.styles) {
        art.themes.push_back(MakeTheme(style));
        art.previews.push_back(Make(style.name + ".preview", kPreviewWidth, kPreviewHeight,
                                    [style](Pixmap& p) { PaintThemePreview(p, style); }));
    }
    art.panel = Make("chooserPanel", kChooserWidth, kChooserHeight, PaintPanel);
    art.card = Make("chooserCard", kCardWidth, kCardHeight, PaintChooserCard);
    art.select = Make("chooserSelect", kSelectWidth, kSelectHeight, PaintSelectFrame);
    art.Using = Make("statusUsing", kStatusSize, kStatusSize, PaintStatusUsing);
    art.Used = Make("statusUsed", kStatusSize, kStatusSize, PaintStatusUsed);
    art.lock = Make("lockVeil", kPreviewWidth, kPreviewHeight, PaintLockVeil);
    art.buttonOk = Make("buttonOk", kOkWidth, kOkHeight, PaintOkButton);
    return art;
}
