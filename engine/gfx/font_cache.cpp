/*
 * Renders strings into white textures and keeps each under its text, face and pixel size, beside
 * the opened fonts, kept under face and size. An exact hit or a new rendering stamps the entry
 * from one rising counter, and that stamp decides both which half goes when the store is full and
 * what a sweep drops. While settling, a texture of another size can stand in.
 */
#include "engine/gfx/font_cache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {
constexpr size_t kMaxTexts = 256;
}

// Fonts must be closed before TTF_Quit, which is due only if Font got TTF_Init to succeed.
FontCache::~FontCache() {
    ReleaseTextures();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

void FontCache::ReleaseTextures() {
    for (auto& [key, r] : texts_) SDL_DestroyTexture(r.texture);
    texts_.clear();
}

TTF_Font* FontCache::Font(Face face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfReady_) {
        if (TTF_Init() != 0) return nullptr;
        ttfReady_ = true;
    }
    const char* file = face == Face::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    TTF_Font* font = TTF_OpenFont((folder_ / file).string().c_str(), pixelSize);
    if (font == nullptr) {
        // A failed open is not remembered, so each later call tries again; the flag keeps that
        // from printing a line every time.
        if (!reportedMissing_) {
            std::fprintf(stderr, "font %s could not be opened: %s\n", (folder_ / file).c_str(),
                         TTF_GetError());
            reportedMissing_ = true;
        }
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

SDL_Texture* FontCache::Text(SDL_Renderer* renderer, const std::string& text, Face face,
                             int pixelSize, int& width, int& height) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const auto key = std::make_tuple(text, face, pixelSize);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUse = ++useCounter_;
        width = it->second.width;
        height = it->second.height;
        return it->second.texture;
    }
    if (const auto* near = settling_ ? NearestSize(text, face, pixelSize) : nullptr) {
        const int nearSize = std::get<2>(near->first);
        // Multiplied before dividing, as these are integers: 100 wide at size 40, asked for at 60,
        // gives 150, where 60 / 40 first would give 100.
        width = near->second.width * pixelSize / nearSize;
        height = near->second.height * pixelSize / nearSize;
        return near->second.texture;
    }
    TTF_Font* font = Font(face, pixelSize);
    if (font == nullptr) return nullptr;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    // Runs before the new text is inserted, so that one can't be dropped. At 256 entries the 128
    // with the lowest stamps go; erasing from a map leaves the other iterators in byAge valid.
    if (texts_.size() >= kMaxTexts) {
        // Counting labels make many short-lived texts; drop the least recently drawn half.
        std::vector<std::pair<unsigned, decltype(texts_)::iterator>> byAge;
        for (auto it = texts_.begin(); it != texts_.end(); ++it)
            byAge.emplace_back(it->second.lastUse, it);
        std::sort(byAge.begin(), byAge.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < byAge.size() / 2; ++i) {
            SDL_DestroyTexture(byAge[i].second->second.texture);
            texts_.erase(byAge[i].second);
        }
    }
    texts_[key] = {texture, width, height, ++useCounter_};
    return texture;
}

const FontCache::Texts::value_type* FontCache::NearestSize(const std::string& text, Face face,
                                                           int pixelSize) const {
    const Texts::value_type* best = nullptr;
    int bestDistance = 0;
    // Keys sort by text, face, then size, and Text refuses sizes below 1, so size 0 lands on the
    // smallest one kept. On a tie the smaller wins: for 40, 30 beats 50.
    for (auto it = texts_.lower_bound({text, face, 0});
         it != texts_.end() && std::get<0>(it->first) == text && std::get<1>(it->first) == face;
         ++it) {
        const int distance = std::abs(std::get<2>(it->first) - pixelSize);
        if (best == nullptr || distance < bestDistance) {
            best = &*it;
            bestDistance = distance;
        }
    }
    return best;
}

void FontCache::FinishSweep() {
    std::set<std::pair<Face, int>> kept;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // StartSweep takes a counter value for itself, so with a mark of 10, a text stamped 11
        // stays and one stamped 9 goes.
        if (it->second.lastUse > sweepMark_) {
            kept.emplace(std::get<1>(it->first), std::get<2>(it->first));
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (kept.contains(it->first)) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second);
        it = fonts_.erase(it);
    }
}

size_t FontCache::textureBytes() const {
    size_t bytes = 0;
    for (const auto& [key, r] : texts_)
        bytes += static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4;
    return bytes;
}
