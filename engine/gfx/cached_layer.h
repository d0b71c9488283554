#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/node.h"
#include "engine/core/vec3.h"
#include "engine/gfx/color.h"

// A node whose subtree is drawn once into a screen-sized picture that is then copied every frame:
// for parts of the screen that seldom change (the board's plate and cells), so they cost one
// texture copy a frame however many sprites they hold. The picture is drawn again after
// MarkDirty, when what DescribeContent reports differs in any bit from what the picture shows,
// when the camera changes (pixel size, orthographic size, position) or when the layer itself moves
// or scales. Without a renderer that can draw into textures the subtree is drawn directly each
// frame instead.
//
// While the view's size is still changing (Canvas::settling), a change of camera alone repaints
// nothing: the last picture is shown scaled to where the new camera puts it, and it is repainted
// once the size settles. The picture lives in one texture, reused for every size that fits in it,
// so a storm of sizes keeps one picture's memory, not one per size.
class CachedLayer : public Node {
public:
    // Everything a subtree's picture depends on, as the exact bytes of the values drawn: two
    // descriptions are the same picture only if every value is the same.
    class Content {
    public:
        void Add(Vec3 v) { Append(&v, sizeof v); }
        void Add(Color c) { Append(&c, sizeof c); }
        void Add(bool b) { Append(&b, sizeof b); }
        void Add(const void* p) { Append(&p, sizeof p); }
        bool operator==(const Content&) const = default;
        void Clear() { bytes_.clear(); }

    private:
        void Append(const void* data, size_t size) {
            const auto* b = static_cast<const uint8_t*>(data);
            bytes_.insert(bytes_.end(), b, b + size);
        }
        std::vector<uint8_t> bytes_;
    };

    explicit CachedLayer(std::string name = {}) : Node(std::move(name)) {}
    ~CachedLayer() override;

    // Something in the subtree changed how it looks: draw it again on the next frame.
    void MarkDirty() { dirty_ = true; }
    // The subtree covers every pixel of the view with opaque paint (a full-screen background at
    // its back): the picture then needs no alpha, is kept as drawn and is copied without blending,
    // which costs a plain copy of the screen instead of a blend of it.
    void setOpaque(bool opaque);
    bool DrawsOwnSubtree() const override { return true; }
    // The pixels of the textures the layer keeps, in bytes.
    size_t textureBytes() const;
    // The texture the picture is kept in, for telling whether it was made anew; null before the
    // first picture.
    const SDL_Texture* picture() const { return kept_.texture; }

protected:
    void Draw(Canvas& canvas) override;
    // Adds what the subtree's picture shows beyond the layer's own place and the camera.
    virtual void DescribeContent(Content& /*content*/) const {}

private:
    // What the picture shows beyond the view: its content, the layer's place, a repaint asked for.
    bool ContentChanged() const;
    bool Repaint(Canvas& canvas);
    bool PaintInto(SDL_Texture* target, Canvas& canvas);
    bool KeepStraightCopy(SDL_Texture* drawn, int w, int h);
    // The picture drawn for another camera, placed where the current camera shows that part of
    // the world; an opaque one is first stretched under it, so the screen stays covered.
    void DrawScaled(const Camera& camera);
    void ReleasePicture();

    SDL_Renderer* renderer_ = nullptr;  // the one that owns the textures
    // A texture at least the view's size: the picture is its top-left corner.
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // Makes `t` hold `w` x `h` at least, keeping the one it has when that fits and is not far
    // larger than needed.
    bool Fit(Texture& t, int w, int h, SDL_TextureAccess access);
    static void Release(Texture& t);
    // The picture; an opaque layer paints straight into it. A translucent one paints into
    // `scratch_` and keeps a straightened copy.
    Texture kept_, scratch_;
    Camera paintedFor_;
    Vec3 paintedAt_, paintedScale_;
    Content painted_, current_;
    bool dirty_ = true;
    bool opaque_ = false;
    // Painted while the size was still changing, so with texts scaled from another size: painted
    // again once it settles.
    bool paintedSettling_ = false;
};
