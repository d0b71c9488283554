#pragma once

#include <SDL.h>

// Textures of painted sprites, keyed by sprite and pixel size: a sprite drawn at one size every
// frame is painted once. Sprites drawn at many sizes (a pop-in) are painted at a few rounded sizes.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // (Implementation's choice of members: a map from (sprite, w, h) to texture and use order.)

private:
    SDL_Renderer* renderer_;
};
