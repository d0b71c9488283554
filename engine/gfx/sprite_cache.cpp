#include "engine/gfx/sprite_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/pixmap.h"
#include "engine/gfx/sprite.h"

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.painted.texture);
    entries_.clear();
    index_.clear();
    wanted_.clear();
}

int SpriteCache::PaintedSide(float pixels) {
    if (!(pixels > 0)) return 1;  // NaN too
    if (pixels >= static_cast<float>(kMaxSide)) return kMaxSide;
    const int even = 2 * static_cast<int>(std::lround(pixels / 2));
    return even < 1 ? 1 : even;
}

SpriteCache::Painted SpriteCache::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    if (renderer_ == nullptr) return {};
    const Key key{&sprite, PaintedSide(pixelWidth), PaintedSide(pixelHeight)};
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->painted;
    }
    if (auto near = exact_ ? entries_.end() : StandIn(key); near != entries_.end()) {
        if (wanted_.size() > kCapacity) wanted_.clear();  // sizes passed through, never settled on
        if (++wanted_[key] < 2) {
            entries_.splice(entries_.begin(), entries_, near);
            return near->painted;
        }
    }
    wanted_.erase(key);
    const int w = std::get<1>(key), h = std::get<2>(key);
    SDL_Texture* texture = Upload(sprite, w, h);
    if (texture == nullptr) return {};
    entries_.push_front({key, {texture, w, h}});
    index_[key] = entries_.begin();
    if (entries_.size() > kCapacity) {
        SDL_DestroyTexture(entries_.back().painted.texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return entries_.front().painted;
}

std::list<SpriteCache::Entry>::iterator SpriteCache::StandIn(const Key& key) {
    const auto [sprite, w, h] = key;
    auto best = entries_.end();
    float bestDistance = std::log(2.f) + 1e-3f;
    for (auto it = index_.lower_bound({sprite, 0, 0});
         it != index_.end() && std::get<0>(it->first) == sprite; ++it) {
        const Painted& p = it->second->painted;
        const float dw = std::fabs(std::log(static_cast<float>(p.width) / static_cast<float>(w)));
        const float dh = std::fabs(std::log(static_cast<float>(p.height) / static_cast<float>(h)));
        const float distance = std::max(dw, dh);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = it->second;
        }
    }
    return best;
}

SDL_Texture* SpriteCache::Upload(const Sprite& sprite, int width, int height) {
    Pixmap pixmap(width, height);
    sprite.Paint(pixmap);
    // ABGR8888 is R, G, B, A in memory order on a little-endian machine: the pixmap's bytes.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, pixmap.bytes().data(), width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Spinning and stretched draws (particles, pop-ins) look smooth where the renderer can filter.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}
