/*
 * Keeps sprites painted as textures, keyed by sprite and pixel size. Get hands out a texture at
 * the asked size, lends one of another size, or paints on the spot; Prepaint has a worker paint
 * ahead, one job at a time. The worker only fills a pixmap, and the upload happens in
 * FinishRunningJob, reached from Get or TakePrepainted. entries_ runs from most to least recently
 * used and index_ points into it, so the two must change together.
 */
#include "engine/gfx/sprite_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/gfx/pixmap.h"
#include "engine/gfx/sprite.h"

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    queued_.clear();
    // A running paint cannot be called off, so it is waited for and its result dropped.
    if (running_) result_.wait();
    running_.reset();
    for (Entry& e : entries_) SDL_DestroyTexture(e.painted.texture);
    entries_.clear();
    index_.clear();
    wanted_.clear();
}

int SpriteCache::PaintedSide(float pixels) {
    if (!(pixels > 0)) return 1;  // NaN too
    // Comes before the rounding, so huge or infinite sizes never reach the conversion to int.
    if (pixels >= static_cast<float>(kMaxSide)) return kMaxSide;
    const int even = 2 * static_cast<int>(std::lround(pixels / 2));
    return even < 1 ? 1 : even;
}

SpriteCache::Painted SpriteCache::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    if (renderer_ == nullptr) return {};
    const Key key{&sprite, PaintedSide(pixelWidth), PaintedSide(pixelHeight)};
    // The worker is already on this very picture, so waiting for it beats painting it twice.
    if (running_ && running_->key == key) FinishRunningJob();
    if (auto it = index_.find(key); it != index_.end()) return Use(it->second, true);
    if (!exact_ && settling_) {
        // While settling, a texture of this sprite at whatever size will do; painting happens only
        // when there is none.
        const auto near = StandIn(key, std::numeric_limits<float>::infinity());
        if (near != entries_.end()) return Use(near, false);
    } else if (!exact_) {
        // Accepts sides from half to double the wanted ones, 50 to 200 for 100. The small extra
        // keeps an exact double inside StandIn's strict comparison.
        const auto near = StandIn(key, std::log(2.f) + 1e-3f);
        if (wanted_.size() > kCapacity) wanted_.clear();  // sizes passed through, never settled on
        if (near != entries_.end() && ++wanted_[key] < 2) return Use(near, false);
    }
    wanted_.erase(key);
    // The picture is painted right here, so a waiting job for it would be wasted work.
    std::erase_if(queued_, [&key](const Job& j) { return j.key == key; });
    Pixmap pixmap(std::get<1>(key), std::get<2>(key));
    sprite.Paint(pixmap);
    ++paintedOnDraw_;
    return Insert(key, Upload(pixmap, sprite.opaque()), true);
}

const SpriteCache::Painted& SpriteCache::Use(std::list<Entry>::iterator it, bool atItsSize) {
    // Splicing moves the entry to the front without invalidating the iterators in index_.
    entries_.splice(entries_.begin(), entries_, it);
    if (atItsSize) it->lastUse = ++useClock_;
    return it->painted;
}

SpriteCache::Painted SpriteCache::Insert(const Key& key, SDL_Texture* texture, bool drawn) {
    // A failed upload stores nothing, so a later Get tries again.
    if (texture == nullptr) return {};
    const int w = std::get<1>(key), h = std::get<2>(key);
    // A lastUse of 0 marks a texture painted ahead and not yet drawn at its size.
    entries_.push_front({key, {texture, w, h}, drawn ? ++useClock_ : 0});
    index_[key] = entries_.begin();
    if (entries_.size() > kCapacity) {
        SDL_DestroyTexture(entries_.back().painted.texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return entries_.front().painted;
}

// Drops textures last drawn at their size up to sweepMark_: with a mark of 40, a use at 40 goes
// and 41 stays. Those still at 0 are spared, as their first draw may be to come.
void SpriteCache::FinishSweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->lastUse == 0 || it->lastUse > sweepMark_) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->painted.texture);
        index_.erase(it->key);
        it = entries_.erase(it);
    }
    wanted_.clear();
}

size_t SpriteCache::textureBytes() const {
    size_t bytes = 0;
    for (const Entry& e : entries_)
        bytes += static_cast<size_t>(e.painted.width) * static_cast<size_t>(e.painted.height) * 4;
    return bytes;
}

// Distance is the worse side's ratio as a logarithm, so half and double are equally far. For a
// wanted 100 x 100, an 80 x 80 texture (0.22) beats a 200 x 100 one (0.69).
std::list<SpriteCache::Entry>::iterator SpriteCache::StandIn(const Key& key, float limit) {
    const auto [sprite, w, h] = key;
    auto best = entries_.end();
    float bestDistance = limit;
    // Keys sort by sprite first and sides are at least 1, so this starts at the sprite's first
    // entry and its sizes follow in a row.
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

SDL_Texture* SpriteCache::Upload(const Pixmap& pixmap, bool opaque) {
    const int width = pixmap.width(), height = pixmap.height();
    // In the screen's own format (ARGB8888, which the headless screen and SDL's software renderer
    // use), a sprite is blended without converting each pixel from another format on the way. The
    // pixmap's bytes are R, G, B, A in memory order.
    const std::vector<uint8_t>& rgba = pixmap.bytes();
    std::vector<uint32_t> argb(rgba.size() / 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Bytes 11, 22, 33, 44 in hex become 0x44112233, with alpha moved to the top.
        argb[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Spinning and stretched draws (particles, pop-ins) look smooth where the renderer can filter.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SpriteCache::Prepaint(std::shared_ptr<const Sprite> sprite, float pixelWidth,
                           float pixelHeight) {
    if (renderer_ == nullptr || !sprite) return;
    const Key key{sprite.get(), PaintedSide(pixelWidth), PaintedSide(pixelHeight)};
    const auto same = [&key](const Job& j) { return j.key == key; };
    // Does nothing when the picture is already held, being painted or waiting.
    if (index_.contains(key) || (running_ && same(*running_)) ||
        std::any_of(queued_.begin(), queued_.end(), same)) {
        return;
    }
    // The key holds a bare pointer; the job's shared one keeps the sprite alive until it is
    // painted.
    queued_.push_back({key, std::move(sprite)});
    StartNextJob();
}

void SpriteCache::TakePrepainted() {
    // A wait of zero seconds only asks whether the job is done, so the frame is not held up.
    if (running_ && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        FinishRunningJob();
    }
    StartNextJob();
}

void SpriteCache::StartNextJob() {
    if (running_ || queued_.empty()) return;
    running_ = std::move(queued_.front());
    queued_.pop_front();
    const auto [ignored, w, h] = running_->key;
    // The worker gets its own copies of the sprite pointer and sizes and touches no cache state,
    // so no lock is needed.
    result_ = std::async(std::launch::async, [sprite = running_->sprite, w = w, h = h] {
        Pixmap pixmap(w, h);
        sprite->Paint(pixmap);
        return pixmap;
    });
}

void SpriteCache::FinishRunningJob() {
    const Job job = std::move(*running_);
    // Cleared before get, which rethrows what the painter threw, so a failed job does not stay
    // marked as running.
    running_.reset();
    const Pixmap pixmap = result_.get();
    if (!index_.contains(job.key)) Insert(job.key, Upload(pixmap, job.sprite->opaque()), false);
}
