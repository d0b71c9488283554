#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/camera.h"
#include "engine/core/node.h"
#include "engine/core/vec3.h"

// A node whose subtree is drawn once into a screen-sized picture that is then copied every frame:
// for parts of the screen that seldom change (the board's plate and cells), so they cost one
// texture copy a frame however many sprites they hold. The picture is drawn again only after
// MarkDirty, when the camera changes (pixel size, orthographic size, position) or when the layer
// itself moves or scales. Without a renderer that can draw into textures the subtree is drawn
// directly each frame instead.
class CachedLayer : public Node {
public:
    explicit CachedLayer(std::string name = {}) : Node(std::move(name)) {}
    ~CachedLayer() override;

    // Something in the subtree changed how it looks: draw it again on the next frame.
    void MarkDirty() { dirty_ = true; }
    bool DrawsOwnSubtree() const override { return true; }

protected:
    void Draw(Canvas& canvas) override;

private:
    bool NeedsRepaint(const Canvas& canvas) const;
    bool Repaint(Canvas& canvas);
    void ReleasePicture();

    SDL_Renderer* renderer_ = nullptr;  // the one that owns `picture_`
    SDL_Texture* picture_ = nullptr;
    Camera paintedFor_;
    Vec3 paintedAt_, paintedScale_;
    bool dirty_ = true;
};
