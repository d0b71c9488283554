#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/gfx/pixmap.h"

class Sprite;

// Textures of painted sprites, keyed by sprite and pixel size: a sprite drawn at one size every
// frame is painted once. Sprites drawn at many sizes (a pop-in) are not painted at every one: a
// size wanted for the first time, when the sprite already has a texture within twice or half of it,
// is drawn from that texture stretched, and painted only when it is wanted again, once the
// animation settles there. A sprite must outlive the cache's use of it: the key is its address (the
// game's sprites live for the whole run).
//
// A screen about to open can have its sprites painted ahead (Prepaint): one at a time on a worker
// thread, each taken in by the main thread when done, so a large picture never stalls a frame. A
// sprite painted ahead must be safe to paint off the main thread (pure pixel code, no SDL).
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
    // A texture of `sprite` for drawing it at `pixelWidth` x `pixelHeight`: painted at that size
    // (see PaintedSide), painting it first if needed, or a near size standing in. No texture
    // without a renderer, or when SDL refuses one.
    Painted Get(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // Paints `sprite` for drawing at `pixelWidth` x `pixelHeight` in the background, unless it
    // has been or is being painted. A Get of it before it is done waits for it.
    void Prepaint(std::shared_ptr<const Sprite> sprite, float pixelWidth, float pixelHeight);
    // Takes in a picture the worker has finished, if any, and starts the next. Once a frame.
    void TakePrepainted();
    // Sprites painted on the main thread, when first drawn, since the cache was made.
    size_t paintedOnDraw() const { return paintedOnDraw_; }
    // The side length a texture is painted at for a wanted length: the nearest even number, at
    // least 1, at most kMaxSide.
    static int PaintedSide(float pixels);

    // While set, every size is painted when first wanted, never stood in for: for pictures that
    // are kept, such as a cached layer's.
    void setExact(bool exact) { exact_ = exact; }
    bool exact() const { return exact_; }
    // While set (the view's size is still changing), a size not painted yet is drawn from the
    // sprite's nearest texture, however far, and not counted as wanted: nothing is painted for
    // the sizes a dragged window edge passes through. A sprite with no texture yet is painted.
    void setSettling(bool settling) { settling_ = settling; }

    // Sizes the view no longer shows are dropped in two steps around the first frame at a new
    // view size: StartSweep before it, FinishSweep after it drops every texture not drawn at its
    // own size since (a texture painted ahead and not drawn yet stays, for the screen about to
    // open).
    void StartSweep() { sweepMark_ = ++useClock_; }
    void FinishSweep();

    size_t size() const { return entries_.size(); }
    // The pixels held by every texture, four bytes each.
    size_t textureBytes() const;
    // Destroys every texture; call before the renderer goes away.
    void Clear();

private:
    using Key = std::tuple<const Sprite*, int, int>;
    struct Entry {
        Key key;
        Painted painted;
        uint64_t lastUse = 0;  // useClock_ when last drawn; 0 while painted ahead, not drawn
    };

    struct Job {
        Key key;
        std::shared_ptr<const Sprite> sprite;
    };

    SDL_Texture* Upload(const Pixmap& pixmap, bool opaque);
    Painted Insert(const Key& key, SDL_Texture* texture, bool drawn);
    // Moves an entry to the front, as drawn now; drawn `atItsSize` (not standing in for another
    // size), the sweep keeps it. A stand-in serves one frame only, so it may go.
    const Painted& Use(std::list<Entry>::iterator it, bool atItsSize);
    // Starts the next queued job when none is running.
    void StartNextJob();
    // Waits for the running job and keeps its picture.
    void FinishRunningJob();
    // The texture of the same sprite nearest in size to `key`, if one is within `limit` (a
    // factor, in log scale).
    std::list<Entry>::iterator StandIn(const Key& key, float limit);

    SDL_Renderer* renderer_;
    std::list<Entry> entries_;  // most recently drawn first
    std::map<Key, std::list<Entry>::iterator> index_;
    std::map<Key, int> wanted_;  // sizes drawn from a stand-in so far, and how often
    bool exact_ = false;
    bool settling_ = false;
    uint64_t useClock_ = 0;
    uint64_t sweepMark_ = 0;
    size_t paintedOnDraw_ = 0;
    std::deque<Job> queued_;
    std::optional<Job> running_;
    std::future<Pixmap> result_;
};
