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

    // A white texture of the text, to be tinted when drawn, and the size to draw it at; nullptr
    // when no font can be opened.
    SDL_Texture* Text(SDL_Renderer* renderer, const std::string& text, Face face, int pixelSize,
                      int& width, int& height);
    // Call when the renderer goes away: textures belong to it.
    void ReleaseTextures();

    // While set (the view's size is still changing), a text already rendered at another size is
    // drawn from that texture, scaled, instead of being rendered at every size passed through.
    void setSettling(bool settling) { settling_ = settling; }
    // As SpriteCache's: FinishSweep drops the texts not drawn since StartSweep, and closes the
    // fonts of sizes no text is kept at any more.
    void StartSweep() { sweepMark_ = ++useCounter_; }
    void FinishSweep();
    // The pixels held by every text's texture, four bytes each.
    size_t textureBytes() const;

private:
    TTF_Font* Font(Face face, int pixelSize);

    struct Rendered {
        SDL_Texture* texture;
        int width, height;
        unsigned lastUse;
    };
    std::filesystem::path folder_;
    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    using Texts = std::map<std::tuple<std::string, Face, int>, Rendered>;
    // The same text in the same face rendered at the size nearest `pixelSize`, if any.
    const Texts::value_type* NearestSize(const std::string& text, Face face, int pixelSize) const;

    Texts texts_;
    unsigned useCounter_ = 0;
    unsigned sweepMark_ = 0;
    bool settling_ = false;
    bool ttfReady_ = false;
    bool reportedMissing_ = false;
};
