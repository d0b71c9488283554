#include "playfield/art/word_art.h"

#include <algorithm>
#include <cmath>

namespace {
// In heights of the letters' ink.
constexpr float kOutline = 0.1f;
constexpr float kShadowDrop = 0.09f;
constexpr float kShadowBlur = 0.04f;
constexpr Color kShadow{0.02f, 0.01f, 0.08f, 0.5f};
constexpr Color kGlossTop{1, 1, 1, 0.55f};
constexpr Color kGlossEnd{1, 1, 1, 0};

// Cuts a picture down to the pixels that show.
Pixmap CutToInk(const Pixmap& p) {
    int x0 = p.width(), y0 = p.height(), x1 = 0, y1 = 0;
    const uint8_t* px = p.bytes().data();
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x, px += 4) {
            if (px[3] == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    }
    if (x1 <= x0 || y1 <= y0) return Pixmap(0, 0);
    Pixmap ink(x1 - x0, y1 - y0);
    ink.Blend(p, -x0, -y0);
    return ink;
}

Pixmap Render(TTF_Font* font, const std::string& text) {
    if (font == nullptr || text.empty()) return Pixmap(0, 0);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return Pixmap(0, 0);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return Pixmap(0, 0);
    SDL_LockSurface(rgba);
    const Pixmap full =
        Pixmap::FromRgba(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return CutToInk(full);
}
}  // namespace

WordArt::WordArt(TTF_Font* font, const std::string& text, WordStyle style)
    : mask_(Render(font, text)), style_(style) {}

float WordArt::aspect() const {
    if (mask_.height() == 0) return 1;
    const float letters = static_cast<float>(mask_.width()) / static_cast<float>(mask_.height());
    return (letters + 2 * kOutline) / (1 + 2 * kOutline + kShadowDrop);
}

void WordArt::Paint(Pixmap& target, float x, float y, float w, float h) const {
    if (mask_.height() == 0) return;
    const float letters = static_cast<float>(mask_.width()) / static_cast<float>(mask_.height());
    // One pixel of room on every side, so nothing touches the texture's edge.
    const float inkHeight =
        std::min((w - 2) / (letters + 2 * kOutline), (h - 2) / (1 + 2 * kOutline + kShadowDrop));
    if (!(inkHeight >= 2)) return;
    const int gw = std::max(1, static_cast<int>(std::lround(inkHeight * letters)));
    const int gh = static_cast<int>(std::lround(inkHeight));
    const float outline = inkHeight * kOutline, drop = inkHeight * kShadowDrop;
    const int pad = static_cast<int>(std::ceil(outline + inkHeight * kShadowBlur)) + 2;

    Pixmap fill = mask_.Resized(gw, gh);
    Pixmap rim(gw + 2 * pad, gh + 2 * pad);
    rim.Blend(fill, pad, pad);
    rim.DilateAlpha(outline);
    Pixmap shadow = rim;
    shadow.Colorize(kShadow, kShadow);
    shadow.BlurAlpha(std::max(1, static_cast<int>(std::lround(inkHeight * kShadowBlur))));
    rim.Colorize(style_.outline, style_.outline);
    Pixmap gloss = fill;
    gloss.Colorize(kGlossTop, kGlossEnd, 0, static_cast<float>(gh) * 0.5f);
    fill.Colorize(style_.top, style_.bottom);

    const int ox = static_cast<int>(std::lround(x + (w - static_cast<float>(gw)) / 2));
    const int oy = static_cast<int>(std::lround(y + (h - static_cast<float>(gh) - drop) / 2));
    target.Blend(shadow, ox - pad, oy - pad + static_cast<int>(std::lround(drop)));
    target.Blend(rim, ox - pad, oy - pad);
    target.Blend(fill, ox, oy);
    target.Blend(gloss, ox, oy);
}
