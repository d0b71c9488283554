#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/canvas.h"
#include "engine/gfx/font_cache.h"
#include "engine/sdl/game_pads.h"
#include "engine/sdl/resize_settle.h"
#include "engine/sdl/window_placement.h"

class Input;
class Platform;
class World;

// The one backend: SDL's window and renderer, or, headless, SDL's dummy drivers with a software
// renderer that draws into memory only when a frame is captured.
class Runner {
public:
    struct Config {
        bool headless = false;
        int width = 720;
        int height = 1280;
        // A windowed run sized by the player's choice keeps it; otherwise it fits the display.
        bool sizeGiven = false;
        // Where the window was left last time, and whether full screen (windowed runs).
        std::optional<SDL_Point> position;
        bool fullscreen = false;
        std::string title = "Tessaro";
        std::filesystem::path fontFolder;
    };

    // Starts SDL; on failure says why in `error`.
    static std::unique_ptr<Runner> Create(const Config& config, std::string& error);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Hands the window's events to the platform and the pointer, keys and gamepads to the input,
    // puts the window in or out of full screen and lets the screen saver follow the system as the
    // platform asks; false once the player closed it.
    bool PumpEvents(Platform& platform, Input& input);
    // The frame time of a windowed run: measured, clamped so a stall never jumps the game ahead.
    double WaitForNextFrame();
    // Draws the world and shows it (windowed), or draws it into memory (headless).
    void Draw(World& world);
    bool SaveScreenshot(World& world, const std::filesystem::path& file, std::string& error);

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool headless() const { return config_.headless; }
    SDL_Window* window() const { return window_; }
    // How the player has left the window, to open it so next time; nothing for a headless run.
    std::optional<WindowPlacement> placement() const;
    // How long the window's size must stay the same before the picture is repainted for it; 0
    // repaints at every size as it comes.
    void setResizeSettleSeconds(double seconds) { settle_.setSettleSeconds(seconds); }
    // The pixels of every texture the drawing keeps (the canvas's sprites, texts and gradient).
    size_t textureBytes() const { return canvas_ ? canvas_->textureBytes() : 0; }

private:
    explicit Runner(Config config);
    bool Open(std::string& error);
    // Reads the drawable's size in pixels; a new size starts the wait for it to settle.
    void UpdatePixelSize();
    // Notes the window's place and size while it is not full screen.
    void RememberWindowedPlacement();
    void ResizeHeadless(int width, int height);
    // Window coordinates to renderer pixels (they differ on a HiDPI display).
    Vec3 ToPixels(int x, int y) const;
    double Seconds() const;
    bool EnsureRenderer(std::string& error);

    Config config_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontCache> fonts_;
    // A windowed run's game controllers; a headless run has none (a script plays their part).
    std::unique_ptr<GamePads> pads_;
    std::optional<Canvas> canvas_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    Uint64 lastFrame_ = 0;
    bool fullscreen_ = false;                // as last applied to the window
    bool screenSaverFollowsSystem_ = false;  // as last applied
    WindowPlacement windowed_;               // the window's last place and size out of full screen
    ResizeSettle settle_;
};
