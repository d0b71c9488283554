#include "engine/sdl/runner.h"

#include <algorithm>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "engine/io/png_writer.h"

namespace {
// Longest step a windowed frame may take: a stall (a drag of the window, a slow disk) must not
// move the game on by seconds.
constexpr double kMaxFrameSeconds = 0.1;

bool IsArrow(SDL_Keycode key) {
    return key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
}
}  // namespace

std::unique_ptr<Runner> Runner::Create(const Config& config, std::string& error) {
    std::unique_ptr<Runner> runner(new Runner(config));
    if (!runner->Open(error)) return nullptr;
    return runner;
}

Runner::Runner(Config config) : config_(std::move(config)) {}

Runner::~Runner() {
    // The canvas's textures and the fonts' belong to the renderer: they go first.
    canvas_.reset();
    fonts_.reset();
    pads_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool Runner::Open(std::string& error) {
    if (config_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Audio starts later, with the sound device (MixerAudio): a machine without sound still plays.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    fonts_ = std::make_unique<FontCache>(config_.fontFolder);
    if (config_.headless) {
        pixelWidth_ = config_.width;
        pixelHeight_ = config_.height;
        return true;  // the renderer is made on the first captured frame
    }

    int w = config_.width, h = config_.height;
    SDL_Rect usable;
    if (!config_.sizeGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Phone proportions, as tall as the desktop comfortably allows.
        const double fit = std::min(1.0, 0.9 * usable.h / h);
        w = static_cast<int>(w * fit);
        h = static_cast<int>(h * fit);
    }
    const SDL_Rect place = PlaceOnDisplays(config_.position, w, h, UsableDisplayBounds());
    // The drawable has the display's own pixels (more than the window's size on a HiDPI screen).
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (window_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    fullscreen_ = config_.fullscreen;
    windowed_ = {SDL_Point{place.x, place.y}, place.w, place.h, false};
    if (!fullscreen_) RememberWindowedPlacement();
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    canvas_.emplace(renderer_, *fonts_);
    UpdatePixelSize();
    // Without the controller subsystem the game plays on with the mouse and keys alone.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        pads_ = std::make_unique<GamePads>(GamePads::SdlDriver());
    }
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

void Runner::UpdatePixelSize() {
    if (renderer_ == nullptr || window_ == nullptr) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 ||
        (w == pixelWidth_ && h == pixelHeight_))
        return;
    // The first size is no resize: the first frames paint at once.
    if (pixelWidth_ != 0) settle_.Resized(Seconds());
    pixelWidth_ = w;
    pixelHeight_ = h;
}

double Runner::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Runner::RememberWindowedPlacement() {
    if (window_ == nullptr || fullscreen_ ||
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
        return;
    }
    SDL_Point at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    windowed_.position = at;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

std::optional<WindowPlacement> Runner::placement() const {
    if (window_ == nullptr) return std::nullopt;
    WindowPlacement p = windowed_;
    p.fullscreen = fullscreen_;
    return p;
}

// A headless run has no window to be resized; a size-changed event handed to it (as a test of a
// resized window does) gives its screen a new size. The next captured frame makes a target of it.
void Runner::ResizeHeadless(int width, int height) {
    if (width <= 0 || height <= 0) return;
    pixelWidth_ = width;
    pixelHeight_ = height;
    canvas_.reset();
    fonts_->ReleaseTextures();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool Runner::EnsureRenderer(std::string& error) {
    if (renderer_ != nullptr) return true;
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    canvas_.emplace(renderer_, *fonts_);
    return true;
}

Vec3 Runner::ToPixels(int x, int y) const {
    int w = 0, h = 0;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
    return WindowToPixels({x, y}, {w, h}, {pixelWidth_, pixelHeight_});
}

bool Runner::PumpEvents(Platform& platform, Input& input) {
    // A switch asked for last frame; the size-changed event that follows resizes the canvas.
    if (window_ != nullptr && platform.fullscreen() != fullscreen_) {
        if (!fullscreen_) RememberWindowedPlacement();
        fullscreen_ = platform.fullscreen();
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    // SDL keeps the screen awake unless told otherwise; the game asks for the system's own rule.
    if (window_ != nullptr && platform.screenSleepFollowsSystem() != screenSaverFollowsSystem_) {
        screenSaverFollowsSystem_ = platform.screenSleepFollowsSystem();
        if (screenSaverFollowsSystem_) {
            SDL_EnableScreenSaver();
        } else {
            SDL_DisableScreenSaver();
        }
    }
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (pads_ && pads_->Handle(e, input)) continue;
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            // Touches arrive as mouse events too (SDL's default), so one finger plays like a mouse.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.PointerDown(ToPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    input.PointerMove(ToPixels(e.button.x, e.button.y));
                    input.PointerUp();
                }
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove(ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                // A held arrow moves on at the system's key repeat; any other key acts once.
                if (e.key.repeat == 0 || IsArrow(e.key.keysym.sym))
                    input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
                break;
            default:
                break;
        }
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                platform.NotifyPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                platform.NotifyPause(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (config_.headless) ResizeHeadless(e.window.data1, e.window.data2);
                RememberWindowedPlacement();
                break;
            case SDL_WINDOWEVENT_MOVED:
                RememberWindowedPlacement();
                break;
            default:
                break;
        }
    }
    // Every frame, not only on a size event: moving to a display of another density changes the
    // drawable's pixels and not always the window's size.
    UpdatePixelSize();
    return open;
}

double Runner::WaitForNextFrame() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastFrame_) / freq;
#ifndef __EMSCRIPTEN__
    // Vsync usually paces us; without it (a software renderer) sleep the rest of the frame. The
    // browser paces the frames itself, one per animation callback, and its page cannot sleep: a
    // wait there would spin on the page's thread whenever a callback came early.
    constexpr double kFrameSeconds = 1.0 / 60.0;
    if (elapsed < kFrameSeconds) {
        SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000));
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - lastFrame_) / freq;
    }
#endif
    lastFrame_ = now;
    return std::min(elapsed, kMaxFrameSeconds);
}

void Runner::Draw(World& world) {
    std::string ignored;
    if (!EnsureRenderer(ignored)) return;
    canvas_->setSettling(settle_.settling(Seconds()));
    world.camera().pixelWidth = pixelWidth_;
    world.camera().pixelHeight = pixelHeight_;
    world.Draw(*canvas_);
    SDL_RenderPresent(renderer_);
}

bool Runner::SaveScreenshot(World& world, const std::filesystem::path& file, std::string& error) {
    if (!EnsureRenderer(error)) return false;
    canvas_->setSettling(false);  // a capture shows every picture exactly
    world.camera().pixelWidth = pixelWidth_;
    world.camera().pixelHeight = pixelHeight_;
    world.Draw(*canvas_);
    std::vector<uint8_t> pixels(static_cast<size_t>(pixelWidth_) *
                                static_cast<size_t>(pixelHeight_) * 4);
    const int pitch = pixelWidth_ * 4;
    // ABGR8888 is R, G, B, A in memory order on a little-endian machine, as PNG wants it.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                                   pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok) ok = WritePng(file, pixelWidth_, pixelHeight_, pixels.data(), pitch, error);
    if (!config_.headless) SDL_RenderPresent(renderer_);
    return ok;
}
