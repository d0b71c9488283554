#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <map>
#include <tuple>

class Sprite;

// Textures of painted sprites, keyed by sprite and pixel size: a sprite drawn at one size every
// frame is painted once. Sprites drawn at many sizes (a pop-in) are painted at a few rounded sizes.
// A sprite must outlive the cache's use of it: the key is its address (the game's sprites live for
// the whole run).
class SpriteCache {
public:
    // Beyond this many textures the least recently drawn goes.
    static constexpr size_t kCapacity = 400;
    // No side is painted larger; a bigger draw stretches the texture.
    static constexpr int kMaxSide = 4096;

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Painted {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The texture of `sprite` painted at about `pixelWidth` x `pixelHeight` (see PaintedSide),
    // painting it first if needed. No texture without a renderer, or when SDL refuses one.
    Painted Get(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // The side length a texture is painted at for a wanted length: the nearest even number, at
    // least 1, at most kMaxSide.
    static int PaintedSide(float pixels);

    size_t size() const { return entries_.size(); }
    // Destroys every texture; call before the renderer goes away.
    void Clear();

private:
    using Key = std::tuple<const Sprite*, int, int>;
    struct Entry {
        Key key;
        Painted painted;
    };

    SDL_Texture* Upload(const Sprite& sprite, int width, int height);

    SDL_Renderer* renderer_;
    std::list<Entry> entries_;  // most recently drawn first
    std::map<Key, std::list<Entry>::iterator> index_;
};
