#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/camera.h"
#include "engine/core/vec3.h"
#include "engine/gfx/color.h"
#include "engine/gfx/font_cache.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_cache.h"

// What a node draws with: shapes and text placed in world units through the camera. Shapes are
// triangle geometry, so they stay crisp at any window size with no textures to rebuild.
class Canvas {
public:
    enum class Align { Left, Center, Right };

    Canvas(SDL_Renderer* renderer, FontCache& fonts)
        : renderer_(renderer), fonts_(fonts), sprites_(renderer) {}
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The world's camera, set before each frame's draw. The first settled frame at a new view size
    // drops, after it, the sprites and texts it did not draw: those were for sizes no longer shown.
    void setCamera(const Camera& camera);
    const Camera& camera() const { return camera_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(Color c);
    // The whole view, top colour blending into the bottom colour. Painted once per view size and
    // colours and then copied, without blending when both colours are opaque: interpolating the
    // colour of every pixel afresh costs a software renderer several times a plain copy.
    void VerticalGradient(Color top, Color bottom);
    // A rectangle around `center`, `size` in world units, corners rounded by `radius`, shaded from
    // `top` to `bottom`.
    void RoundedRect(Vec3 center, float width, float height, float radius, Color top, Color bottom);
    void RoundedRect(Vec3 center, float width, float height, float radius, Color c) {
        RoundedRect(center, width, height, radius, c, c);
    }
    // The band along the edge of the same rectangle, `thickness` wide, inside it.
    void RoundedFrame(Vec3 center, float width, float height, float radius, float thickness,
                      Color c);
    // Text whose capital letters are about `height` world units tall, centred on `at` vertically
    // and, by `align`, starting, centred or ending there horizontally.
    void Text(const std::string& text, Vec3 at, float height, Color c, Align align = Align::Center,
              FontCache::Face face = FontCache::Face::Regular);
    // A sprite centred on `center`, its world size times `scale`, tinted, turned `degrees`
    // counter-clockwise. Painted once per pixel size and kept (SpriteCache).
    void DrawSprite(const Sprite& sprite, Vec3 center, Vec3 scale, Color tint, float degrees = 0);
    // The same, drawn from the sprite's texture for `paintedScale`, stretched: for a sprite an
    // animation keeps resizing, which would otherwise be painted at every size it passes through.
    void DrawSpriteFrom(const Sprite& sprite, Vec3 paintedScale, Vec3 center, Vec3 scale,
                        Color tint, float degrees = 0);
    // Paints `sprite` ahead, in the background, for drawing at `scale` through a camera of
    // `pixelsPerUnit` (the next screen's), and takes in what was painted ahead so far
    // (SpriteCache::Prepaint): for the next screen's art.
    void Prepaint(const SpriteRef& sprite, Vec3 scale, float pixelsPerUnit);
    // Sprites painted when first drawn, not ahead.
    size_t spritesPaintedOnDraw() const { return sprites_.paintedOnDraw(); }
    // While set, sprites are painted at every size they are drawn at (see SpriteCache::setExact).
    void setExactSprites(bool exact) { sprites_.setExact(exact); }
    bool exactSprites() const { return sprites_.exact(); }
    // While set, the view's size is still changing (a window edge being dragged): what is kept
    // for one size (sprites, texts, the gradient, a cached layer's picture) is shown scaled rather
    // than painted again at every size passed through. Set before setCamera.
    void setSettling(bool settling);
    bool settling() const { return settling_; }
    // The pixels of every texture the canvas keeps (sprites, texts, the gradient), in bytes.
    size_t textureBytes() const;

private:
    struct Gradient {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SDL_Color top{}, bottom{};
    };
    SDL_Texture* GradientTexture(SDL_Color top, SDL_Color bottom);
    // A rectangle with square corners, in screen pixels, shaded from `top` to `bottom`.
    void SquareRect(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    SpriteCache sprites_;
    Camera camera_;
    Gradient gradient_;
    bool settling_ = false;
    // The view size of the last settled frame, and whether the frame after it sweeps.
    int settledWidth_ = 0, settledHeight_ = 0;
    bool sweepDue_ = false;
};
