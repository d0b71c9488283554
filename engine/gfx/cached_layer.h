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

protected:
    void Draw(Canvas& canvas) override;
    // Adds what the subtree's picture shows beyond the layer's own place and the camera.
    virtual void DescribeContent(Content& /*content*/) const {}

private:
    bool NeedsRepaint(const Canvas& canvas) const;
    bool Repaint(Canvas& canvas);
    bool PaintInto(SDL_Texture* target, Canvas& canvas);
    bool KeepStraightCopy(SDL_Texture* drawn, int w, int h);
    void ReleasePicture();

    SDL_Renderer* renderer_ = nullptr;  // the one that owns `picture_`
    SDL_Texture* picture_ = nullptr;
    Camera paintedFor_;
    Vec3 paintedAt_, paintedScale_;
    Content painted_, current_;
    bool dirty_ = true;
    bool opaque_ = false;
};
