#include "art/word_art.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// In heights of the letters' ink.
constexpr float kOutline = 0.1f;
constexpr float kShadowDrop = 0.09f;
constexpr float kShadowBlur = 0.04f;
constexpr Color kShadow{0.02f, 0.01f, 0.08f, 0.5f};
constexpr Color kGlossTop{1, 1, 1, 0.55f};
constexpr Color kGlossEnd{1, 1, 1, 0};
// Letters are rendered this large and scaled down when painted, which keeps them smooth.
constexpr int kLetterPixels = 160;

// The font opened for as long as it is needed, with the font library started around it.
class OpenFont {
public:
    explicit OpenFont(const std::filesystem::path& file) {
        if (TTF_Init() != 0) {
            problem_ = std::string("the font library could not start: ") + TTF_GetError();
            return;
        }
        ready_ = true;
        font_ = TTF_OpenFont(file.string().c_str(), kLetterPixels);
        if (font_ == nullptr)
            problem_ = "font " + file.string() + " could not be opened: " + TTF_GetError();
    }
    ~OpenFont() {
        if (font_ != nullptr) TTF_CloseFont(font_);
        if (ready_) TTF_Quit();
    }
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;

    TTF_Font* font() const { return font_; }
    const std::string& problem() const { return problem_; }

private:
    TTF_Font* font_ = nullptr;
    bool ready_ = false;
    std::string problem_;
};

// The letters, cut down to the pixels that show.
Pixmap CutToInk(const SDL_Surface& rgba) {
    const auto* bytes = static_cast<const uint8_t*>(rgba.pixels);
    int x0 = rgba.w, y0 = rgba.h, x1 = 0, y1 = 0;
    for (int y = 0; y < rgba.h; ++y) {
        const uint8_t* row = bytes + static_cast<size_t>(y) * static_cast<size_t>(rgba.pitch);
        for (int x = 0; x < rgba.w; ++x) {
            if (row[static_cast<size_t>(x) * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    }
    if (x1 <= x0 || y1 <= y0) return Pixmap(0, 0);
    const uint8_t* corner = bytes + static_cast<size_t>(y0) * static_cast<size_t>(rgba.pitch) +
                            static_cast<size_t>(x0) * 4;
    return Pixmap::FromRgba(x1 - x0, y1 - y0, corner, rgba.pitch);
}

Pixmap Render(const std::filesystem::path& file, const std::string& text) {
    const OpenFont font(file);
    if (font.font() == nullptr || text.empty()) return Pixmap(0, 0);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font.font(), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return Pixmap(0, 0);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return Pixmap(0, 0);
    SDL_LockSurface(rgba);
    Pixmap ink = CutToInk(*rgba);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return ink;
}
}  // namespace

WordArt::WordArt(std::filesystem::path font, std::string text, WordStyle style)
    : font_(std::move(font)), text_(std::move(text)), style_(style) {}

std::string WordArt::FontProblem(const std::filesystem::path& font) {
    return OpenFont(font).problem();
}

const Pixmap& WordArt::Letters() {
    if (!letters_) letters_ = Render(font_, text_);
    return *letters_;
}

void WordArt::Paint(Pixmap& target, float x, float y, float w, float h) {
    const Pixmap& mask = Letters();
    if (mask.height() == 0) return;
    const float letters = static_cast<float>(mask.width()) / static_cast<float>(mask.height());
    // One pixel of room on every side, so nothing touches the texture's edge.
    const float inkHeight =
        std::min((w - 2) / (letters + 2 * kOutline), (h - 2) / (1 + 2 * kOutline + kShadowDrop));
    if (!(inkHeight >= 2)) return;
    const int gw = std::max(1, static_cast<int>(std::lround(inkHeight * letters)));
    const int gh = static_cast<int>(std::lround(inkHeight));
    const float outline = inkHeight * kOutline, drop = inkHeight * kShadowDrop;
    const int pad = static_cast<int>(std::ceil(outline + inkHeight * kShadowBlur)) + 2;

    Pixmap fill = mask.Resized(gw, gh);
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
