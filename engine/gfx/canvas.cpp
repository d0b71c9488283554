#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

constexpr int kCornerSteps = 8;
constexpr float kHalfPi = 1.5707963f;
}  // namespace

void Canvas::Clear(Color c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

Canvas::~Canvas() {
    if (gradient_.texture != nullptr) SDL_DestroyTexture(gradient_.texture);
}

void Canvas::setSettling(bool settling) {
    settling_ = settling;
    sprites_.setSettling(settling);
    fonts_.setSettling(settling);
}

void Canvas::setCamera(const Camera& camera) {
    camera_ = camera;
    if (settling_) return;
    if (sweepDue_) {
        sprites_.FinishSweep();
        fonts_.FinishSweep();
        sweepDue_ = false;
    }
    if (camera.pixelWidth == settledWidth_ && camera.pixelHeight == settledHeight_) return;
    // The first view has nothing before it to drop (and a headless run never has another).
    sweepDue_ = settledWidth_ != 0;
    settledWidth_ = camera.pixelWidth;
    settledHeight_ = camera.pixelHeight;
    if (sweepDue_) {
        sprites_.StartSweep();
        fonts_.StartSweep();
    }
}

size_t Canvas::textureBytes() const {
    const size_t gradient =
        gradient_.texture != nullptr
            ? static_cast<size_t>(gradient_.width) * static_cast<size_t>(gradient_.height) * 4
            : 0;
    return sprites_.textureBytes() + fonts_.textureBytes() + gradient;
}

void Canvas::VerticalGradient(Color top, Color bottom) {
    SDL_Texture* texture = GradientTexture(ToSdl(top), ToSdl(bottom));
    if (texture != nullptr) SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
}

SDL_Texture* Canvas::GradientTexture(SDL_Color top, SDL_Color bottom) {
    const int w = camera_.pixelWidth, h = camera_.pixelHeight;
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    Gradient& g = gradient_;
    // Stretched to another view size, a vertical gradient is still the same gradient.
    if (g.texture != nullptr && (settling_ || (g.width == w && g.height == h)) &&
        same(g.top, top) && same(g.bottom, bottom)) {
        return g.texture;
    }
    if (renderer_ == nullptr || w <= 0 || h <= 0) return nullptr;
    if (g.texture != nullptr) SDL_DestroyTexture(g.texture);
    g = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h), w,
         h, top, bottom};
    if (g.texture == nullptr) return nullptr;
    // Each row the colour at its middle, as the geometry it replaces would shade it.
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        auto mix = [t](Uint8 a, Uint8 b) {
            return static_cast<uint32_t>(std::lround(a + (static_cast<float>(b) - a) * t));
        };
        const uint32_t argb = mix(top.a, bottom.a) << 24 | mix(top.r, bottom.r) << 16 |
                              mix(top.g, bottom.g) << 8 | mix(top.b, bottom.b);
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w, argb);
    }
    SDL_UpdateTexture(g.texture, nullptr, pixels.data(), w * 4);
    const bool opaque = top.a == 255 && bottom.a == 255;
    SDL_SetTextureBlendMode(g.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return g.texture;
}

namespace {
// The outline of a rounded rectangle around screen point (cx, cy): four quarter circles,
// clockwise from the top-right corner (screen y grows down).
std::vector<SDL_FPoint> RoundedOutline(float cx, float cy, float hw, float hh, float r) {
    std::vector<SDL_FPoint> points;
    points.reserve(4 * (kCornerSteps + 1));
    const float x[4] = {cx + hw - r, cx + hw - r, cx - hw + r, cx - hw + r};
    const float y[4] = {cy - hh + r, cy + hh - r, cy + hh - r, cy - hh + r};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= kCornerSteps; ++s) {
            const float a = -kHalfPi + static_cast<float>(corner) * kHalfPi +
                            kHalfPi * static_cast<float>(s) / kCornerSteps;
            points.push_back({x[corner] + r * std::cos(a), y[corner] + r * std::sin(a)});
        }
    }
    return points;
}
// A rounded rectangle of the world in screen pixels: its centre, half extents and corner radius.
struct PixelBox {
    Vec3 c;
    float hw, hh, r;
};

PixelBox ToPixels(const Camera& camera, Vec3 center, float width, float height, float radius) {
    const float ppu = camera.pixelsPerUnit();
    const float hw = width * ppu / 2, hh = height * ppu / 2;
    return {camera.WorldToScreen(center), hw, hh, std::min({radius * ppu, hw, hh})};
}
}  // namespace

void Canvas::RoundedRect(Vec3 center, float width, float height, float radius, Color top,
                         Color bottom) {
    // Named, not bound: clang 14 cannot capture a structured binding in a lambda.
    const PixelBox box = ToPixels(camera_, center, width, height, radius);
    const Vec3 c = box.c;
    const float hw = box.hw, hh = box.hh, r = box.r;
    if (hw <= 0 || hh <= 0) return;
    if (r < 0.5f) {
        SquareRect(c.x - hw, c.y - hh, 2 * hw, 2 * hh, ToSdl(top), ToSdl(bottom));
        return;
    }

    auto colorAt = [&](float y) {
        const float t = hh > 0 ? (y - (c.y - hh)) / (2 * hh) : 0;
        return ToSdl(Color::Lerp(top, bottom, std::clamp(t, 0.f, 1.f)));
    };
    std::vector<SDL_Vertex> verts;
    verts.reserve(4 * (kCornerSteps + 1) + 1);
    verts.push_back({{c.x, c.y}, colorAt(c.y), {0, 0}});
    for (const SDL_FPoint p : RoundedOutline(c.x, c.y, hw, hh, r)) {
        verts.push_back({p, colorAt(p.y), {0, 0}});
    }
    std::vector<int> idx;
    const int ring = static_cast<int>(verts.size()) - 1;
    idx.reserve(static_cast<size_t>(ring) * 3);
    for (int i = 0; i < ring; ++i) {
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % ring});
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Canvas::RoundedFrame(Vec3 center, float width, float height, float radius, float thickness,
                          Color c) {
    const auto [p, hw, hh, r] = ToPixels(camera_, center, width, height, radius);
    const float t = std::min({thickness * camera_.pixelsPerUnit(), hw, hh});
    if (hw <= 0 || hh <= 0 || t <= 0) return;
    // The inner edge follows the outer one, its corners `t` tighter, so the band is even.
    const std::vector<SDL_FPoint> outer = RoundedOutline(p.x, p.y, hw, hh, r);
    const std::vector<SDL_FPoint> inner =
        RoundedOutline(p.x, p.y, hw - t, hh - t, std::max(r - t, 0.f));
    const SDL_Color color = ToSdl(c);
    std::vector<SDL_Vertex> verts;
    verts.reserve(outer.size() * 2);
    for (size_t i = 0; i < outer.size(); ++i) {
        verts.push_back({outer[i], color, {0, 0}});
        verts.push_back({inner[i], color, {0, 0}});
    }
    // Each piece of the band is two triangles. SDL's software renderer draws a pair that makes an
    // upright rectangle as a filled rectangle, rounded otherwise than the triangles beside it,
    // which leaves notches where they meet: the two halves are listed apart.
    std::vector<int> idx;
    const int n = static_cast<int>(outer.size());
    idx.reserve(static_cast<size_t>(n) * 6);
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < n; ++i) {
            const int a = 2 * i, b = 2 * ((i + 1) % n);
            if (half == 0) {
                idx.insert(idx.end(), {a, a + 1, b});
            } else {
                idx.insert(idx.end(), {b, a + 1, b + 1});
            }
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Canvas::SquareRect(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom) {
    // The software renderer fills rectangles many times faster than it shades triangles, and a
    // vertical gradient is rows of one colour each: one fill for every run of rows that share a
    // colour, each row given the colour at its middle, as the triangles would shade it.
    const int rows = std::max(1, static_cast<int>(std::lround(h)));
    auto colorOfRow = [&](int row) {
        const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
        auto mix = [t](Uint8 a, Uint8 b) {
            return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
        };
        return SDL_Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
                         mix(top.a, bottom.a)};
    };
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const float rowHeight = h / static_cast<float>(rows);
    for (int first = 0; first < rows;) {
        const SDL_Color color = colorOfRow(first);
        int end = first + 1;
        while (end < rows && same(colorOfRow(end), color)) ++end;
        const SDL_FRect band{x, y + static_cast<float>(first) * rowHeight, w,
                             static_cast<float>(end - first) * rowHeight};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &band);
        first = end;
    }
}

void Canvas::Text(const std::string& text, Vec3 at, float height, Color c, Align align,
                  FontCache::Face face) {
    // DejaVu's capitals are about 0.73 of the point size.
    const int pixelSize = static_cast<int>(std::lround(height * camera_.pixelsPerUnit() / 0.73f));
    int w = 0, h = 0;
    SDL_Texture* tex = fonts_.Text(renderer_, text, face, pixelSize, w, h);
    if (tex == nullptr) return;
    const SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex, s.a);
    const Vec3 p = camera_.WorldToScreen(at);
    float x = p.x;
    if (align == Align::Center) x -= static_cast<float>(w) / 2;
    if (align == Align::Right) x -= static_cast<float>(w);
    const float y = p.y - static_cast<float>(h) / 2;
    const SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

void Canvas::Prepaint(const SpriteRef& sprite, Vec3 scale, float ppu) {
    sprites_.TakePrepainted();
    if (!sprite) return;
    sprites_.Prepaint(sprite, sprite->width() * std::fabs(scale.x) * ppu,
                      sprite->height() * std::fabs(scale.y) * ppu);
}

void Canvas::DrawSprite(const Sprite& sprite, Vec3 center, Vec3 scale, Color tint, float degrees) {
    DrawSpriteFrom(sprite, scale, center, scale, tint, degrees);
}

void Canvas::DrawSpriteFrom(const Sprite& sprite, Vec3 paintedScale, Vec3 center, Vec3 scale,
                            Color tint, float degrees) {
    if (renderer_ == nullptr || !(tint.a > 0)) return;
    const float ppu = camera_.pixelsPerUnit();
    const float w = sprite.width() * std::fabs(scale.x) * ppu;
    const float h = sprite.height() * std::fabs(scale.y) * ppu;
    if (!(w > 0 && h > 0)) return;
    const SpriteCache::Painted painted =
        sprites_.Get(sprite, sprite.width() * std::fabs(paintedScale.x) * ppu,
                     sprite.height() * std::fabs(paintedScale.y) * ppu);
    if (painted.texture == nullptr) return;
    // Within a pixel of the wanted size the texture is drawn at its own size: a one-to-one copy
    // stays crisp where a renderer would otherwise resample it by that last pixel.
    auto side = [](int own, float wanted) {
        return std::fabs(static_cast<float>(own) - wanted) <= 1 ? static_cast<float>(own) : wanted;
    };
    const float dw = side(painted.width, w), dh = side(painted.height, h);
    const SDL_Color s = ToSdl(tint);
    SDL_SetTextureColorMod(painted.texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(painted.texture, s.a);
    const Vec3 c = camera_.WorldToScreen(center);
    const SDL_FRect dst{c.x - dw / 2, c.y - dh / 2, dw, dh};
    const int flip =
        (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, painted.texture, nullptr, &dst);
        return;
    }
    // The world turns counter-clockwise with y up; the screen's y grows down.
    SDL_RenderCopyExF(renderer_, painted.texture, nullptr, &dst, -degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}
