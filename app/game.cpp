#include "app/game.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>

#include "boot/boot_content.h"
#include "engine/io/content_error.h"
#include "boot/loading_control.h"
#include "app/state_dump.h"
#include "engine/sdl/sdl_platform.h"
#include "screens/loading_screen.h"
#include "screens/play_screen.h"

namespace {
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

std::filesystem::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::filesystem::current_path();
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

std::filesystem::path FontFolder(const std::filesystem::path& contentDir) {
    // A content folder of a player's own may carry no fonts; the build's always does.
    if (std::filesystem::exists(contentDir / "fonts")) return contentDir / "fonts";
    return ExecutableFolder() / "content" / "fonts";
}
}  // namespace

Game::Game(Options options)
    : options_(std::move(options)),
      seed_(options_.seed.value_or(Random::SeedFromClock())),
      random_(seed_) {}

Game::~Game() { Shutdown(); }

bool Game::Start(std::string& error, int& exitCode) {
    exitCode = kExitBadInput;
    const std::filesystem::path contentDir = options_.content.value_or(ExecutableFolder() / "content");
    if (options_.script) {
        try {
            script_ = LoadScript(*options_.script);
        } catch (const ScriptError& e) {
            error = e.what();
            return false;
        }
    }
    std::shared_ptr<BootContent> content;
    try {
        content = std::make_shared<BootContent>(LoadBootContent(contentDir));
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }

    std::filesystem::path dataDir = options_.dataDir.value_or(SdlPlatform::DefaultDataFolder());
    std::error_code ec;
    if (dataDir.empty()) {
        error = "no data folder for the saved game; name one with --data-dir";
        return false;
    }
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        error = "cannot use " + dataDir.string() + " as the data folder: " +
                (ec ? ec.message() : std::string("not a folder"));
        return false;
    }

    Runner::Config rc;
    rc.headless = options_.headless;
    rc.width = options_.width;
    rc.height = options_.height;
    rc.sizeGiven = options_.sizeGiven;
    rc.fontFolder = FontFolder(contentDir);
    std::string sdlError;
    runner_ = Runner::Create(rc, sdlError);
    if (!runner_) {
        exitCode = kExitFailure;
        error = options_.headless ? "cannot start SDL: " + sdlError
                                  : "cannot open a window (" + sdlError +
                                        "); to run without a display, use --headless";
        return false;
    }

    if (options_.headless) {
        platform_ = std::make_unique<RecordingPlatform>(dataDir);
    } else {
        platform_ = std::make_unique<SdlPlatform>(dataDir);
    }
    settings_ = SettingsStore::Open(dataDir, log_, clock_);
    runtime_ = std::make_unique<Runtime>(Runtime{log_, random_, *settings_, *platform_, clock_, contentDir});

    world_ = std::make_unique<World>();
    Runtime& runtime = *runtime_;
    world_->RegisterScreen(kLoadingScreen, [&runtime, content](Node& root) {
        BuildLoadingScreen(root, runtime, std::move(*content));
    });
    world_->RegisterScreen(LoadingControl::kPlayScreen, [](Node& root) { BuildPlayScreen(root); });
    world_->ShowScreen(kLoadingScreen);
    exitCode = kExitOk;
    return true;
}

void Game::StepFrame() {
    const double dt = options_.headless ? kHeadlessFrameSeconds : runner_->WaitForNextFrame();
    if (!runner_->PumpEvents(*platform_)) windowClosed_ = true;
    world_->camera().pixelWidth = runner_->pixelWidth();
    world_->camera().pixelHeight = runner_->pixelHeight();
    world_->Step(dt);
    // Headless frames are drawn only when captured.
    if (!options_.headless) runner_->Draw(*world_);
}

bool Game::finished() const {
    if (platform_->quitRequested() || windowClosed_) return true;
    if (options_.frames && world_->clock().frame >= *options_.frames) return true;
    return options_.script && scriptNext_ >= script_.size() && scriptFramesLeft_ == 0;
}

void Game::RunScriptCommands() {
    while (scriptFramesLeft_ == 0 && scriptNext_ < script_.size()) {
        const ScriptCommand& c = script_[scriptNext_++];
        std::string error;
        switch (c.kind) {
            case ScriptCommand::Kind::Frames:
            case ScriptCommand::Kind::Wait:
                scriptFramesLeft_ = c.frames;
                break;
            case ScriptCommand::Kind::Dump:
                if (!WriteDump(c.file, error)) std::fprintf(stderr, "tessaro: %s\n", error.c_str());
                break;
            case ScriptCommand::Kind::Screenshot:
                if (!Screenshot(c.file, error)) std::fprintf(stderr, "tessaro: %s\n", error.c_str());
                break;
            case ScriptCommand::Kind::Quit:
                platform_->Quit();
                return;
        }
    }
}

int Game::Run() {
    std::string error;
    int exitCode = kExitOk;
    if (!Start(error, exitCode)) {
        std::fprintf(stderr, "tessaro: %s\n", error.c_str());
        return exitCode;
    }
    for (;;) {
        RunScriptCommands();
        if (finished()) break;
        StepFrame();
        if (scriptFramesLeft_ > 0) --scriptFramesLeft_;
    }
    Shutdown();
    return kExitOk;
}

void Game::Shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    std::string error;
    if (options_.dump && !WriteDump(*options_.dump, error)) std::fprintf(stderr, "tessaro: %s\n", error.c_str());
    settings_->Save();
    // Game objects go before the services they were handed.
    world_.reset();
}

nlohmann::ordered_json Game::Dump() const { return StateDump(*world_, log_, *settings_, seed_); }

namespace {
// A script may name a file in a folder that does not exist yet (build/shots/...).
void MakeParentFolder(const std::filesystem::path& file) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
}
}  // namespace

bool Game::WriteDump(const std::filesystem::path& file, std::string& error) const {
    MakeParentFolder(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << Dump().dump(2) << '\n';
    if (!out) {
        error = "cannot write the state dump to " + file.string();
        return false;
    }
    return true;
}

bool Game::Screenshot(const std::filesystem::path& file, std::string& error) {
    MakeParentFolder(file);
    if (runner_->SaveScreenshot(*world_, file, error)) return true;
    error = "cannot write the screenshot " + file.string() + ": " + error;
    return false;
}
