#include "app/game.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>

#include "app/content_folder.h"
#include "app/output_files.h"
#include "app/state_dump.h"
#include "app/window_settings.h"
#include "art/game_art.h"
#include "art/theme_art.h"
#include "art/theme_content.h"
#include "boot/boot_content.h"
#include "boot/character_content.h"
#include "boot/cross_ads_links.h"
#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include "engine/io/content_error.h"
#include "engine/sdl/sdl_platform.h"
#include "layouts/piece_viewer_screen.h"
#include "layouts/play_screen.h"
#include "playfield/colour_blind_setting.h"
#include "playfield/gameplay_control.h"
#include "screens/first_play_frame_art.h"
#include "screens/loading_screen.h"

namespace {
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// What the play screen's first frames draw, with the saved character beside the board: it is
// asked for once the loading screen draws, when the saved game has been read.
}  // namespace

bool ReadContent(const std::function<void()>& read, const std::filesystem::path& contentDir,
                 std::string& error) {
    try {
        read();
        return true;
    } catch (const ContentError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // A reader's own fault, not the file's; still a message rather than an abort.
        error = "cannot read the content in " + contentDir.string() + ": " + e.what();
    }
    return false;
}

namespace {
std::filesystem::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::filesystem::current_path();
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

// The desktop matches a window to its menu entry, and so to its icon, by this name (the desktop
// file's); a name the player set in the environment is kept.
void NameWindowForDesktop() {
    setenv("SDL_VIDEO_X11_WMCLASS", TESSARO_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", TESSARO_APP_ID, 0);
}

std::filesystem::path FontFolder(const std::filesystem::path& contentDir) {
    // A content folder of a player's own may carry no fonts; the game's own always does.
    if (std::filesystem::exists(contentDir / "fonts")) return contentDir / "fonts";
    std::string unused;
    return FindContentFolder(ExecutableFolder(), unused).value_or(contentDir) / "fonts";
}
}  // namespace

std::optional<std::filesystem::path> ContentFolder(const Options& options, std::string& error) {
    if (options.content) return *options.content;
    return FindContentFolder(ExecutableFolder(), error);
}

Game::Game(Options options)
    : options_(std::move(options)),
      seed_(options_.seed.value_or(Random::SeedFromClock())),
      random_(seed_) {}

Game::~Game() {
    Shutdown();
}

bool Game::ChooseDataFolder(std::filesystem::path& folder, std::string& error) {
    if (options_.dataDir) {
        // A folder the player named is one they mean to keep the game in: a mistake is reported.
        folder = *options_.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder)) {
            error = "cannot use " + folder.string() +
                    " as the data folder: " + (ec ? ec.message() : std::string("not a folder"));
            return false;
        }
        return true;
    }
    // The default one may be blocked or unknown; the player still gets a game, kept in memory,
    // and the log says so (the store's own line names a blocked folder).
    folder = SdlPlatform::DefaultDataFolder();
    if (folder.empty()) {
        log_.Write(
            "data: no folder for the saved game (neither XDG_DATA_HOME nor HOME is set and no "
            "--data-dir is given); this session is kept in memory only");
    }
    return true;
}

void Game::ClaimDataFolder(std::filesystem::path& folder) {
    // The piece viewer never touches the record, so it neither keeps a game out of the folder
    // nor needs keeping out of it.
    if (folder.empty() || options_.pieceViewer) return;
    FolderLock::Outcome outcome;
    std::string why;
    dataLock_ = FolderLock::Take(folder, outcome, why);
    if (outcome == FolderLock::Outcome::kInUse) {
        // Each game writes its whole record at every save: sharing the folder would let whichever
        // saved last wipe out the best the other reached.
        log_.Write("data: " + folder.string() +
                   " is in use by another running game; this session is kept in memory only");
        folder.clear();
    } else if (outcome == FolderLock::Outcome::kUnavailable) {
        log_.Write("data: another game on this folder would not be kept out (" + why + ")");
    }
}

struct Game::StartUp {
    std::filesystem::path contentDir;
    std::future<std::vector<ThemeStyle>> themeLoad;
    std::future<CharacterSet> characterLoad;
    std::vector<ThemeStyle> themes;
    std::shared_ptr<const CharacterSet> characters;
    std::shared_ptr<BootContent> content;
    std::shared_ptr<const CrossAdsLinks> crossAds;
    AdContent ads;
    std::filesystem::path dataDir;
};

bool Game::Start(std::string& error, int& exitCode) {
    exitCode = kExitBadInput;
    StartUp start;
    if (!CheckOutputs(error)) return false;
    if (!FindContent(start, error)) return false;
    ReadSkeletonsAhead(start);
    if (!ReadScript(error)) return false;
    if (!OpenRecording(error)) return false;
    if (!ReadOtherContent(start, error)) return false;
    if (!ChooseDataFolder(start.dataDir, error)) {
        std::string folderError = std::move(error);
        if (TakeSkeletons(start, error)) error = std::move(folderError);
        return false;
    }
    ClaimDataFolder(start.dataDir);
    MakePlatform(start.dataDir);
    Runner::Config rc = RunnerConfig(start.contentDir);
    if (!OpenStoreAndScreen(start, rc, error, exitCode)) return false;
    MakeRuntime(start);
    PaintArt(rc.fontFolder);
    MakeWorld();
    MakeServices(start);
    PaintThemes(start);
    RegisterScreens(start);
    ShowFirstScreen();
    if (options_.autoplay)
        autoplay_.emplace(options_.autoplayGames, options_.headless ? stdout : nullptr);
    exitCode = kExitOk;
    return true;
}

bool Game::CheckOutputs(std::string& error) const {
    if (!options_.dump && !options_.record && !options_.frameTimes) return true;
    // A replay keeps its run in a fresh folder of its own, which holds nothing to write over.
    std::filesystem::path dataFolder;
    if (!options_.replay) dataFolder = options_.dataDir.value_or(SdlPlatform::DefaultDataFolder());
    const std::optional<std::string> clash = OutputClash(options_, dataFolder);
    if (clash) error = *clash;
    return !clash;
}

bool Game::FindContent(StartUp& start, std::string& error) {
    std::optional<std::filesystem::path> found = ContentFolder(options_, error);
    if (!found) return false;
    start.contentDir = *found;
    if (options_.replay && !StartReplay(start.contentDir, error)) return false;
    return true;
}

void Game::ReadSkeletonsAhead(StartUp& start) {
    start.themeLoad = std::async(std::launch::async, LoadThemeContent, start.contentDir);
    start.characterLoad = std::async(std::launch::async, LoadCharacterContent, start.contentDir);
}

bool Game::ReadScript(std::string& error) {
    if (options_.script) {
        try {
            script_ = LoadScript(*options_.script);
        } catch (const ScriptError& e) {
            error = e.what();
            return false;
        }
    }
    return true;
}

bool Game::OpenRecording(std::string& error) {
    if (options_.record && !(recorder_ = Recorder::Create(*options_.record, error))) return false;
    return true;
}

bool Game::ReadOtherContent(StartUp& start, std::string& error) {
    return ReadContent(
        [&] {
            start.content = std::make_shared<BootContent>(LoadBootContent(start.contentDir));
            start.crossAds =
                std::make_shared<const CrossAdsLinks>(LoadCrossAdsLinks(start.contentDir));
            start.ads = LoadAdContent(start.contentDir);
        },
        start.contentDir, error);
}

bool Game::TakeSkeletons(StartUp& start, std::string& error) {
    return ReadContent(
        [&] {
            start.themes = start.themeLoad.get();
            start.characters = std::make_shared<CharacterSet>(start.characterLoad.get());
        },
        start.contentDir, error);
}

void Game::MakePlatform(const std::filesystem::path& dataDir) {
    if (options_.headless) {
        platform_ = std::make_unique<RecordingPlatform>(dataDir);
    } else {
        platform_ = std::make_unique<SdlPlatform>(dataDir);
    }
}

Runner::Config Game::RunnerConfig(const std::filesystem::path& contentDir) const {
    Runner::Config rc;
    rc.headless = options_.headless;
    rc.width = options_.width;
    rc.height = options_.height;
    rc.sizeGiven = options_.sizeGiven;
    rc.fontFolder = FontFolder(contentDir);
    return rc;
}

bool Game::OpenStoreAndScreen(StartUp& start, Runner::Config& rc, std::string& error,
                              int& exitCode) {
    std::string sdlError;
    // A window opens where the store says it was left, so it waits for the store, which waits for
    // the content to be whole (broken content leaves the data folder untouched). A headless run
    // has no window to place: SDL starts while the skeletons are still being read.
    if (options_.headless) runner_ = Runner::Create(rc, sdlError);
    if (!TakeSkeletons(start, error)) return false;
    settings_ = start.dataDir.empty() ? SettingsStore::InMemory(log_)
                                      : SettingsStore::Open(start.dataDir, log_, clock_);
    // Quitting should cost no syncs beyond the saves themselves, which are synced when made.
    settings_->KeepJournalOnClose();
    if (!options_.headless) {
        RestoreWindow(rc);
        NameWindowForDesktop();
        runner_ = Runner::Create(rc, sdlError);
    }
    if (!runner_) {
        exitCode = kExitFailure;
        error = options_.headless ? "cannot start SDL: " + sdlError
                                  : "cannot open a window (" + sdlError +
                                        "); to run without a display, use --headless";
        return false;
    }
    if (rc.fullscreen) platform_->ToggleFullscreen();
    return true;
}

void Game::MakeRuntime(const StartUp& start) {
    audio_ = std::make_unique<MixerAudio>(log_);
    games_ = std::make_unique<LocalGamesService>(*settings_, log_, GameClock(), options_.signIn);
    if (recorder_) BeginRecording(start.contentDir, start.dataDir);
    runtime_ = std::make_unique<Runtime>(
        Runtime{log_, random_, *settings_, *platform_, GameClock(), start.contentDir, *audio_});
}

void Game::PaintArt(const std::filesystem::path& fontFolder) {
    art_ = std::make_unique<GameArt>(BuildGameArt(fontFolder));
    if (!art_->fontError.empty()) log_.Write("art: " + art_->fontError);
}

void Game::MakeWorld() {
    world_ = std::make_unique<World>(log_);
    if (recorder_) {
        world_->input().SetListener(
            [this](const nlohmann::json& call) { recorder_->NoteInput(call); });
        platform_->AddPauseListener([this](bool away) { recorder_->NotePause(away); });
    }
}

void Game::MakeServices(StartUp& start) {
    services_ = std::make_unique<LocalServices>(
        start.dataDir, *runtime_, *world_, ChooseAdBehaviour(options_.ads, *settings_, log_),
        std::move(start.ads), RunningPlatformNamed(SDL_GetPlatform()));
}

void Game::PaintThemes(StartUp& start) {
    themes_ = std::make_unique<ThemeArt>(BuildThemeArt(std::move(start.themes)));
}

void Game::RegisterScreens(const StartUp& start) {
    Runtime& runtime = *runtime_;
    ApiServices hub = services_->ForHub();
    const GameArt& art = *art_;
    const ThemeArt& looks = *themes_;
    LocalGamesService& games = *games_;
    const HouseAdView& adView = services_->adView();
    const StateSections::Scope ofRun = sections_.OfRun();
    const StateSections::Scope ofPlay = sections_.OfScreen(LoadingControl::kPlayScreen);
    // Each screen keeps its own share of what start-up read.
    const std::shared_ptr<BootContent>& content = start.content;
    const std::shared_ptr<const CharacterSet>& characters = start.characters;
    const std::shared_ptr<const CrossAdsLinks>& crossAds = start.crossAds;
    world_->RegisterScreen(kLoadingScreen, [&runtime, &art, &looks, &games, content, characters,
                                            hub, ofRun](Node& root) {
        // The play screen opens in the saved theme and character: those are painted ahead.
        auto firstArt = [&runtime, &art, &looks, characters](const DataSaveModule& record) {
            const int character = characters->Has(record.IdCharacter) ? record.IdCharacter : 0;
            return FirstPlayFrameArt(art, looks.themes[ThemeToShow(record.IdTheme)],
                                     *characters->at(character).skeleton,
                                     StoredColourBlind(runtime.settings));
        };
        BuildLoadingScreen(root, runtime, games, std::move(*content), firstArt, hub, ofRun);
    });
    world_->RegisterScreen(
        LoadingControl::kPlayScreen,
        [this, &runtime, &art, &looks, &games, characters, crossAds, &adView, ofPlay](Node& root) {
            play_ = &BuildPlayScreen(root, runtime, art, looks, *characters, *crossAds, games,
                                     adView, ofPlay);
        });
    world_->RegisterScreen(
        kPieceViewerScreen, [&runtime, &art, &looks, content, ofRun](Node& root) {
            BuildPieceViewerScreen(root, runtime, art, looks.themes[0], *content, ofRun);
        });
}

void Game::ShowFirstScreen() {
    world_->ShowScreen(options_.pieceViewer ? kPieceViewerScreen : kLoadingScreen);
    shownScreen_ = world_->activeScreen();
}

void Game::RestoreWindow(Runner::Config& rc) {
    const WindowPlacement saved = ReadWindowSettings(*settings_, log_);
    rc.position = saved.position;
    // A size asked for on the command line is a window of that size, not the one left last time.
    if (options_.sizeGiven) return;
    if (saved.width > 0) {
        rc.width = saved.width;
        rc.height = saved.height;
        rc.sizeGiven = true;
    }
    rc.fullscreen = saved.fullscreen;
}

void Game::StepFrame() {
    if (autoplay_) autoplay_->BeforeFrame(*world_, play_);
    const double dt = options_.headless ? kHeadlessFrameSeconds : runner_->WaitForNextFrame();
    // The frame's own work: the wait for its turn above is the display's, not the game's.
    const auto start = std::chrono::steady_clock::now();
    Advance(dt);
    // Headless frames are drawn only when captured.
    DrawFrame(!options_.headless);
    if (options_.frameTimes) {
        frameMicroseconds_.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count());
    }
    NoteScreenShown();
}

void Game::NoteScreenShown() {
    if (world_->activeScreen() == shownScreen_) return;
    shownScreen_ = world_->activeScreen();
    log_.Write("screen: " + shownScreen_ + " from frame " + std::to_string(world_->clock().frame));
}

void Game::StepFrameUnpaced(double dt) {
    if (autoplay_) autoplay_->BeforeFrame(*world_, play_);
    Advance(dt);
    DrawFrame(true);
}

void Game::DrawFrame(bool shown) {
    const std::vector<std::filesystem::path> captures = platform_->TakeScreenshotRequests();
    if (captures.empty()) {
        if (shown) runner_->Draw(*world_);
        return;
    }
    // A capture draws the frame, headless too, and shows it in a window.
    for (const std::filesystem::path& file : captures) {
        std::string error;
        if (!runner_->SaveScreenshot(*world_, file, error)) {
            log_.Write("screenshot: the capture asked for was not written: " + error);
        }
    }
}

void Game::Advance(double dt) {
    const uint64_t frame = world_->clock().frame + 1;
    Replayer::Step replayed;
    if (replayer_) {
        // The player's own pointer, keys and window do not reach a replay; closing it ends it.
        Input ignored;
        RecordingPlatform elsewhere({});
        if (!runner_->PumpEvents(elsewhere, ignored)) windowClosed_ = true;
        replayed = replayer_->Feed(frame, world_->input(), *platform_);
        dt = replayed.dt.value_or(kHeadlessFrameSeconds);
    } else if (!runner_->PumpEvents(*platform_, world_->input())) {
        windowClosed_ = true;
    }
    const bool soundSettled = OpenSound(frame, replayed);
    const std::array<int, 2> size =
        replayer_ ? replayer_->size() : std::array{runner_->pixelWidth(), runner_->pixelHeight()};
    world_->camera().pixelWidth = size[0];
    world_->camera().pixelHeight = size[1];
    // A desktop window has no notch or rounded corner: all of it is safe.
    world_->camera().safeAreaWidth = static_cast<float>(size[0]);
    if (recorder_) {
        recorder_->BeforeFrame(frame,
                               dt == kHeadlessFrameSeconds ? std::nullopt : std::optional(dt), size,
                               soundSettled);
    }
    world_->Step(dt);
    NoteGameState(frame);
}

bool Game::OpenSound(uint64_t frame, const Replayer::Step& replayed) {
    if (frame < 2) return false;
    const bool settled = audio_->settled();
    if (!replayer_) {
        // A headless run takes the device in at a fixed frame, the one after it started opening,
        // so that its runs repeat exactly.
        audio_->Open(options_.headless);
    } else if (!audio_->openingStarted() || replayed.soundSettles) {
        // A replay takes it in at the frame the recorded run did.
        audio_->Open(true);
    }
    return !settled && audio_->settled();
}

bool Game::finished() const {
    if (platform_->quitRequested() || windowClosed_) return true;
    if (autoplay_ && autoplay_->done()) return true;
    if (replayer_ && (replayer_->AtEnd(world_->clock().frame) || replayer_->diverged()))
        return true;
    if (options_.frames && world_->clock().frame >= *options_.frames) return true;
    return options_.script && scriptNext_ >= script_.size() && steps_.empty() &&
           scriptFramesLeft_ == 0;
}

void Game::RunScriptCommands() {
    while (scriptFramesLeft_ == 0 && !platform_->quitRequested()) {
        if (steps_.empty()) {
            if (scriptNext_ >= script_.size()) return;
            Expand(script_[scriptNext_++]);
            continue;
        }
        ScriptStep step = std::move(steps_.front());
        steps_.pop_front();
        if (step.action) step.action();
        scriptFramesLeft_ = step.frames;
    }
}

void Game::Expand(const ScriptCommand& c) {
    Input& input = world_->input();
    const Camera& camera = world_->camera();
    switch (c.kind) {
        case ScriptCommand::Kind::Frames:
        case ScriptCommand::Kind::Wait:
            steps_.push_back({nullptr, c.frames});
            break;
        case ScriptCommand::Kind::Dump:
            steps_.push_back({[this, file = c.file] {
                                  std::string error;
                                  if (!WriteDump(file, error)) ReportOutputFailure(error);
                              },
                              0});
            break;
        case ScriptCommand::Kind::Screenshot:
            steps_.push_back({[this, file = c.file] {
                                  std::string error;
                                  if (!Screenshot(file, error)) ReportOutputFailure(error);
                              },
                              0});
            break;
        case ScriptCommand::Kind::Quit:
            steps_.push_back({[this] {
                                  toldToQuit_ = true;
                                  platform_->Quit();
                              },
                              0});
            break;
        case ScriptCommand::Kind::Press:
            steps_.push_back({[&input, &camera, c] {
                                  input.PointerDown(camera.WorldToScreen({c.x, c.y, 0}));
                              },
                              0});
            break;
        case ScriptCommand::Kind::Move:
            steps_.push_back({[&input, &camera, c] {
                                  input.PointerMove(camera.WorldToScreen({c.x, c.y, 0}));
                              },
                              0});
            break;
        case ScriptCommand::Kind::Release:
            steps_.push_back({[&input] { input.PointerUp(); }, 0});
            break;
        case ScriptCommand::Kind::Key:
            steps_.push_back({[&input, name = c.name] { input.KeyDown(name); }, 0});
            break;
        case ScriptCommand::Kind::Pad:
            steps_.push_back({[&input, name = c.name, press = c.padPress] {
                                  if (press != ScriptCommand::PadPress::Up)
                                      input.PadButtonDown(name);
                                  if (press != ScriptCommand::PadPress::Down)
                                      input.PadButtonUp(name);
                              },
                              0});
            break;
        case ScriptCommand::Kind::Stick:
            steps_.push_back({[&input, c] {
                                  input.PadAxis("leftx", c.x);
                                  input.PadAxis("lefty", c.y);
                              },
                              0});
            break;
        case ScriptCommand::Kind::Background:
        case ScriptCommand::Kind::Foreground:
            steps_.push_back({[this, away = c.kind == ScriptCommand::Kind::Background] {
                                  platform_->NotifyPause(away);
                              },
                              0});
            break;
        case ScriptCommand::Kind::Drag:
            ExpandDrag(c);
            break;
        case ScriptCommand::Kind::Click:
            ExpandClick(c);
            break;
    }
}

void Game::ExpandDrag(const ScriptCommand& c) {
    // Where to press and where to let go are read when the drag starts, from the board as it is.
    struct Plan {
        Vec3 from, to;
        bool ok = false;
    };
    constexpr int kMoveFrames = 8;
    auto plan = std::make_shared<Plan>();
    Input& input = world_->input();
    const Camera& camera = world_->camera();
    steps_.push_back(
        {[this, plan, &input, &camera, c] {
             GameplayControl* gc = play_;
             if (gc == nullptr || static_cast<size_t>(c.slot) >= gc->listStartBlock.size()) {
                 std::fprintf(stderr, "tessaro: drag: there is no play screen yet\n");
                 return;
             }
             const Block& piece = *gc->listStartBlock[static_cast<size_t>(c.slot)];
             const Vec3 cell =
                 gc->grids[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]->position();
             plan->from = piece.position();
             // The dragged piece sits 3 units above the pointer, centred by its shape.
             plan->to = {cell.x + piece.PossCenter.x, cell.y - 3, 0};
             plan->ok = true;
             input.PointerDown(camera.WorldToScreen(plan->from));
         },
         1});
    for (int i = 1; i <= kMoveFrames; ++i) {
        steps_.push_back({[plan, &input, &camera, i] {
                              if (!plan->ok) return;
                              const float t = static_cast<float>(i) / kMoveFrames;
                              input.PointerMove(
                                  camera.WorldToScreen(Vec3::Lerp(plan->from, plan->to, t)));
                          },
                          1});
    }
    steps_.push_back({[plan, &input] {
                          if (plan->ok) input.PointerUp();
                      },
                      1});
}

void Game::ExpandClick(const ScriptCommand& c) {
    auto target = std::make_shared<Vec3>();
    auto found = std::make_shared<bool>(false);
    Input& input = world_->input();
    const Camera& camera = world_->camera();
    steps_.push_back({[this, target, found, &input, &camera, name = c.name] {
                          Node* node = world_->screenRoot().Find(name);
                          if (node == nullptr) node = world_->persistentRoot().Find(name);
                          if (node == nullptr) {
                              std::fprintf(stderr, "tessaro: click: nothing is named \"%s\"\n",
                                           name.c_str());
                              return;
                          }
                          *target = node->position();
                          *found = true;
                          input.PointerDown(camera.WorldToScreen(*target));
                      },
                      1});
    steps_.push_back({[found, &input] {
                          if (*found) input.PointerUp();
                      },
                      1});
}

int Game::Run() {
    int exitCode = kExitOk;
    if (!Begin(exitCode)) return exitCode;
    while (Advance()) {
    }
    return End();
}

bool Game::Begin(int& exitCode) {
    std::string error;
    exitCode = kExitOk;
    if (Start(error, exitCode)) return true;
    std::fprintf(stderr, "tessaro: %s\n", error.c_str());
    return false;
}

bool Game::Advance() {
    RunScriptCommands();
    if (finished()) return false;
    StepFrame();
    if (scriptFramesLeft_ > 0) --scriptFramesLeft_;
    return true;
}

int Game::End() {
    Shutdown();
    return outputFailed_ ? kExitFailure : kExitOk;
}

void Game::ReportOutputFailure(const std::string& error) {
    std::fprintf(stderr, "tessaro: %s\n", error.c_str());
    outputFailed_ = true;
}

void Game::Shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    const uint64_t frames = world_->clock().frame;
    if (replayer_) {
        const bool reachedEnd = replayer_->AtEnd(frames);
        // The recorded run was told to quit, which the dump shows.
        if (reachedEnd && replayer_->end()->quit) platform_->Quit();
        replayer_->Finish(reachedEnd);
        if (!replayer_->divergence().empty()) {
            ReportOutputFailure("the replay went another way than the recorded run: " +
                                replayer_->divergence());
        }
    }
    // A run that ends (the window closed, SIGTERM, its frames or script done) within a drop's
    // follow-up keeps that drop.
    if (play_ != nullptr) play_->SavePendingMove();
    std::string error;
    if (options_.dump && !WriteDump(*options_.dump, error)) ReportOutputFailure(error);
    if (options_.frameTimes && !WriteFrameTimes(*options_.frameTimes, error))
        ReportOutputFailure(error);
    if (const auto window = runner_->placement()) WriteWindowSettings(*settings_, *window);
    settings_->Save();
    if (recorder_) {
        recorder_->End({frames, toldToQuit_});
        if (!recorder_->failure().empty()) ReportOutputFailure(recorder_->failure());
    }
    // Game objects go before the services they were handed.
    world_.reset();
}

nlohmann::ordered_json Game::Dump() const {
    return StateDump(*world_, sections_, log_, *settings_, *platform_, seed_);
}

namespace {
// A script may name a file in a folder that does not exist yet (build/shots/...).
void MakeParentFolder(const std::filesystem::path& file) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
}

// One of the run's outputs (the dump, the frame times), written whole by `write`.
bool WriteOutput(const std::filesystem::path& file, const char* what,
                 const std::function<void(std::ostream&)>& write, std::string& error) {
    MakeParentFolder(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) write(out);
    // Most of it reaches the disk only as the file closes, which is where a full disk shows.
    out.close();
    if (!out) {
        error = std::string("cannot write ") + what + " to " + file.string();
        return false;
    }
    return true;
}
}  // namespace

bool Game::WriteDump(const std::filesystem::path& file, std::string& error) const {
    return WriteOutput(
        file, "the state dump", [this](std::ostream& out) { out << Dump().dump(2) << '\n'; },
        error);
}

bool Game::WriteFrameTimes(const std::filesystem::path& file, std::string& error) const {
    return WriteOutput(
        file, "the frame times",
        [this](std::ostream& out) {
            for (const int64_t microseconds : frameMicroseconds_) out << microseconds << '\n';
        },
        error);
}

bool Game::Screenshot(const std::filesystem::path& file, std::string& error) {
    MakeParentFolder(file);
    if (runner_->SaveScreenshot(*world_, file, error)) return true;
    error = "cannot write the screenshot " + file.string() + ": " + error;
    return false;
}
