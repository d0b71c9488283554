#include "art/theme_art.h"

#include <memory>
#include <string>
#include <utility>

#include "art/chooser_painter.h"
#include "art/popup_painter.h"
#include "art/theme_preview_painter.h"

namespace {
constexpr float kChooserWidth = 8.7f;
constexpr float kChooserHeight = 12.9f;
}  // namespace

ThemeArt BuildThemeArt(std::vector<ThemeStyle> styles) {
    ThemeArt art;
    art.styles = std::move(styles);
    for (const ThemeStyle& style : art.styles) {
        art.themes.push_back(MakeTheme(style));
        auto preview = [&style](const std::string& name, bool colourBlind) {
            return MakeSprite(name, kPreviewWidth, kPreviewHeight, [style, colourBlind](Pixmap& p) {
                PaintThemePreview(p, style, colourBlind);
            });
        };
        art.previews.push_back(preview(style.name + ".preview", false));
        art.colourBlindPreviews.push_back(preview(style.name + ".colourBlindPreview", true));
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
