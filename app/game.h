#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/local_services.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/state_sections.h"
#include "engine/core/world.h"
#include "engine/io/folder_lock.h"
#include "engine/io/platform.h"
#include "engine/io/scratch_folder.h"
#include "engine/io/settings_store.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/runner.h"
#include "replay/recorder.h"
#include "replay/replayer.h"
#include "services/local_games_service.h"

// The content folder a run reads: --content, else the game's own (beside the program in a build,
// in the installation's data folder); none, with `error` saying where it looked, when neither is.
std::optional<std::filesystem::path> ContentFolder(const Options& options, std::string& error);
// Runs a content reader; what it throws becomes `error`, the one line that stops start-up.
bool ReadContent(const std::function<void()>& read, const std::filesystem::path& contentDir,
                 std::string& error);

// One run of the game: the engine services, the world with its screens, and the frame loop,
// windowed or headless. Tests drive it frame by frame through the same calls the loop makes.
struct GameArt;
struct ThemeArt;
class GameplayControl;

class Game {
public:
    // Exit codes of the tessaro command.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitBadInput = 2;

    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Everything up to the first frame; false with a one-line message and an exit code on failure.
    bool Start(std::string& error, int& exitCode);
    // The whole run, as the command runs it; returns the exit code.
    int Run();
    // The run a frame at a time, for a caller that owns the loop (the browser's animation
    // callback): Begin is Start with its message printed; Advance runs the script's commands and
    // one frame, false once the run is over; End shuts down and returns the exit code.
    bool Begin(int& exitCode);
    bool Advance();
    int End();
    // One frame: headless runs step exactly 1/60 s, windowed runs their measured frame time.
    void StepFrame();
    // One frame of `dt` seconds with no pacing, drawn whether headless or not: what a benchmark
    // of a frame's own work times.
    void StepFrameUnpaced(double dt);
    bool finished() const;

    nlohmann::ordered_json Dump() const;
    bool WriteDump(const std::filesystem::path& file, std::string& error) const;
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    World& world() { return *world_; }
    Runner& runner() { return *runner_; }
    Log& log() { return log_; }
    SettingsStore& settings() { return *settings_; }
    Platform& platform() { return *platform_; }
    HouseAds& houseAds() { return services_->houseAds(); }
    uint64_t seed() const { return seed_; }
    // Games the built-in player has finished; 0 without it.
    uint64_t autoplayGames() const { return autoplay_ ? autoplay_->finished() : 0; }

private:
    void Advance(double dt);
    // Opens the sound once the first frame is shown (docs/performance.md); true when the device
    // was taken in, or found missing, just now.
    bool OpenSound(uint64_t frame, const Replayer::Step& replayed);
    // The recording to play, checked against this build and its content, and the data folder it
    // starts from; false with a message when it cannot be replayed here.
    bool StartReplay(const std::filesystem::path& contentDir, std::string& error);
    void BeginRecording(const std::filesystem::path& contentDir,
                        const std::filesystem::path& dataDir);
    // The clock the game reads: the wall clock, noted by a recording or handed out by a replay.
    const Clock& GameClock() const;
    // After a frame: the game's state to the recording, or held to the recorded one.
    void NoteGameState(uint64_t frame);
    // Draws the frame when it is `shown`, and whenever the game asked for it to be captured.
    void DrawFrame(bool shown);
    void RunScriptCommands();
    // Says in the log that another screen is up, once its first frame has been drawn: the line
    // that ends start-up as the player sees it (bench/web_bench.js times it).
    void NoteScreenShown();
    bool WriteFrameTimes(const std::filesystem::path& file, std::string& error) const;
    // A command as what it does before each of the frames it takes.
    struct ScriptStep {
        std::function<void()> action;
        uint64_t frames;
    };
    void Expand(const ScriptCommand& c);
    void ExpandDrag(const ScriptCommand& c);
    void ExpandClick(const ScriptCommand& c);
    void Shutdown();
    // What start-up has read, and is still reading, between its steps (game.cpp).
    struct StartUp;
    // The steps of Start, in its order. The content folder, and the recording to replay there.
    bool FindContent(StartUp& start, std::string& error);
    // Refuses outputs that would write over the game's own files or the run's inputs.
    bool CheckOutputs(std::string& error) const;
    // The skeletons of the themes and the characters are most of the content to read: they are
    // read on other threads while the rest of the content and the script are read.
    void ReadSkeletonsAhead(StartUp& start);
    bool ReadScript(std::string& error);
    bool OpenRecording(std::string& error);
    bool ReadOtherContent(StartUp& start, std::string& error);
    // Waits for the skeletons. Broken content is the first thing to tell, as ever: a failure found
    // before the skeletons are taken waits for them and tells theirs first.
    bool TakeSkeletons(StartUp& start, std::string& error);
    void MakePlatform(const std::filesystem::path& dataDir);
    Runner::Config RunnerConfig(const std::filesystem::path& contentDir) const;
    // The settings store, and SDL with the window or the headless screen, in the order each needs
    // the other; false with the exit code of a run that cannot start SDL.
    bool OpenStoreAndScreen(StartUp& start, Runner::Config& rc, std::string& error, int& exitCode);
    // The sound, the games service and the runtime every node reads; a recording begins here,
    // noting the store and the leaderboard as they are before anything plays.
    void MakeRuntime(const StartUp& start);
    void PaintArt(const std::filesystem::path& fontFolder);
    // The world, with a recording noting what comes into it from outside.
    void MakeWorld();
    void MakeServices(StartUp& start);
    void PaintThemes(StartUp& start);
    void RegisterScreens(const StartUp& start);
    void ShowFirstScreen();
    // Opens the window as the player left it last time (see window_settings.h).
    void RestoreWindow(Runner::Config& rc);
    // The folder of the saved game; false with a message when the one named cannot be used.
    // Empty when the player has none: the store then lives in memory.
    bool ChooseDataFolder(std::filesystem::path& folder, std::string& error);
    // Keeps the folder this game's alone while it runs; one another running game holds is
    // cleared, and the session kept in memory.
    void ClaimDataFolder(std::filesystem::path& folder);
    // A dump or screenshot the run was asked for and could not write: said at once, and the run
    // ends with a failure exit code.
    void ReportOutputFailure(const std::string& error);

    Options options_;
    uint64_t seed_;
    Log log_;
    Random random_;
    SystemClock clock_;
    // Before everything that reads their clock or keeps files in the replay's folder.
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Replayer> replayer_;
    std::unique_ptr<ScratchFolder> replayFolder_;
    // Held until the store and everything else that writes the data folder are gone.
    std::unique_ptr<FolderLock> dataLock_;
    uint64_t movesNoted_ = 0;
    // The play screen's controller, once the play screen is made; it lives as long as the world.
    GameplayControl* play_ = nullptr;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<SettingsStore> settings_;
    // The games service of this build. A networked one would be made here instead; the game talks
    // to it as a GamesService only, but for the play screen's panel that shows the local board.
    std::unique_ptr<LocalGamesService> games_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Runner> runner_;
    // After the runner, which quits SDL, and before the world, whose sound manager plays on it.
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<GameArt> art_;
    std::unique_ptr<ThemeArt> themes_;
    std::unique_ptr<World> world_;
    // What the world's parts describe of themselves, for the dump; asked only while it lives.
    StateSections sections_;
    std::unique_ptr<LocalServices> services_;
    std::optional<Autoplay> autoplay_;
    std::vector<ScriptCommand> script_;
    size_t scriptNext_ = 0;
    std::deque<ScriptStep> steps_;
    uint64_t scriptFramesLeft_ = 0;
    bool windowClosed_ = false;
    // A script's quit: the run was told to end from outside the game.
    bool toldToQuit_ = false;
    bool shutDown_ = false;
    bool outputFailed_ = false;
    std::string shownScreen_;
    // With --frame-times: each frame's advance and draw, in microseconds.
    std::vector<int64_t> frameMicroseconds_;
};
