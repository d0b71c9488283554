#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

// Fonts opened on first use at the pixel size they are drawn at, and text rendered once into a
// texture and kept while it is drawn again, so a steady label costs one copy a frame.
class FontCache {
public:
    enum class Face { Regular, Bold };

    explicit FontCache(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // A white texture of the text, to be tinted when drawn; nullptr when no font can be opened.
    SDL_Texture* Text(SDL_Renderer* renderer, const std::string& text, Face face, int pixelSize,
                      int& width, int& height);
    // Call when the renderer goes away: textures belong to it.
    void ReleaseTextures();

private:
    TTF_Font* Font(Face face, int pixelSize);

    struct Rendered {
        SDL_Texture* texture;
        int width, height;
        unsigned lastUse;
    };
    std::filesystem::path folder_;
    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, Face, int>, Rendered> texts_;
    unsigned useCounter_ = 0;
    bool ttfReady_ = false;
    bool reportedMissing_ = false;
};
