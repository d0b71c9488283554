#pragma once

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "engine/core/vec3.h"
#include "save/data_save_module.h"
#include "services/local_games_service.h"
#include "tests/support/temp_dir.h"

class GameplayControl;
class Grid;

// A game in progress as a previous run left it in the record. The tutorial counts as done.
struct PlantedGame {
    // Rows from the top, cells from the left: '.' is an empty cell, a digit a block of that
    // colour (a BlockColor value).
    std::array<std::string_view, 8> rows{"........", "........", "........", "........",
                                         "........", "........", "........", "........"};
    // A negative id is a slot still to be dealt.
    std::array<int32_t, 3> ids{-1, -1, -1};
    std::array<int32_t, 3> colors{0, 1, 2};
    std::array<int32_t, 3> visible{1, 1, 1};
    int32_t score = 0;
    int32_t best = 0;
};

// Piece ids of the shipped catalogue (content/pieces.txt) that scenarios name.
namespace shipped {
inline constexpr int kSingle = 0;
inline constexpr int kBar2Across = 1;
inline constexpr int kBar2Down = 2;
inline constexpr int kBar3Across = 3;
inline constexpr int kBar3Down = 4;
inline constexpr int kBar4Across = 5;
inline constexpr int kBar4Down = 6;
inline constexpr int kBar5Across = 7;
inline constexpr int kBar5Down = 8;
inline constexpr int kSquare2 = 9;
inline constexpr int kSquare3 = 10;
}  // namespace shipped

// Blocks on every cell whose X + Y is odd: no two empty cells touch, so only a single block fits.
inline constexpr std::array<std::string_view, 8> kCheckerboard{
    ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1."};

// Row 3 and column 3 lack only their shared cell. Slot 1 holds a bar of five down, which fits
// nowhere until the two lines are gone; slot 0 a single block, and slot 2 is empty.
inline const PlantedGame kCross{.rows = {"...1....", "...1....", "...1....", "111.1111", "...1....",
                                         "...1....", "...1....", "...1...."},
                                .ids = {shipped::kSingle, shipped::kBar5Down, shipped::kSingle},
                                .visible = {1, 1, 0}};

// No square of two fits on the checkerboard: the game restored from it is over as its board is
// built, at score 120 with a best of 500.
inline const PlantedGame kLostAlready{
    .rows = kCheckerboard,
    .ids = {shipped::kSquare2, shipped::kSquare2, shipped::kSquare2},
    .score = 120,
    .best = 500};

// What the harness throws when the game cannot get where a test needs it (it does not start, the
// play screen never comes, a button is missing, a wait never ends): the test stops there with
// this message instead of going on into a game that is not there.
class HarnessFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A screen size in pixels.
struct ScreenSize {
    int width = 720;
    int height = 1280;
};

// The whole game, headless and in process, with its own data folder and a fixed seed. A test
// steps it frame by frame and reads what a tester reads: the dump, the log, the store.
class GameHarness {
public:
    GameHarness();
    ~GameHarness();

    // Starts a run on the harness's data folder; a second call is a relaunch on the same save.
    void Launch(uint64_t seed = 1);
    void Quit();

    void Frames(int n);
    void Wait(double seconds);

    // Changes the saved record as a previous run left it: launches, lets `change` edit the record,
    // saves, and quits. The next Launch starts from it.
    void EditRecord(const std::function<void(DataSaveModule&)>& change);
    // Puts `game` into the record (see EditRecord).
    void Plant(const PlantedGame& game);
    // Launches and runs until the play screen has started; with `skipTutorial` the record says the
    // tutorial was done, as for every player after the first game.
    void LaunchToPlay(uint64_t seed = 1, bool skipTutorial = true);
    // Plants `game` and launches into it.
    void PlayFrom(const PlantedGame& game, uint64_t seed = 1);
    // Runs frames until the play screen has replaced the loading screen: the frame it starts in is
    // the last one run.
    void RunToPlayScreen();
    // What a player does: drags the waiting piece of `slot` until the dragged piece's origin is
    // over cell (x, y), lets go, and waits for the drop's follow-up to finish.
    void Drag(int slot, int x, int y);
    // The same drag up to the frame of the release, without the wait.
    void DropAt(int slot, int x, int y);
    // Press, move and release at world points, one frame each.
    void Press(Vec3 world);
    void Move(Vec3 world);
    void Release();
    // Presses the display object named `name` (on the screen, or among the objects that outlive
    // screens, such as the ads) and lets go a frame later, as a tap on a button.
    void Click(std::string_view name);
    // Presses the key of SDL's name `name` (Escape, F11, ...) before the next frame, and runs it.
    void Key(const std::string& name);
    // Taps the gamepad button of SDL's name `name` (a, b, start, dpup, ...) before the next frame,
    // and runs it.
    void Pad(const std::string& name);
    // Leans the left stick to (x, y), from -1 to 1 with y growing downwards as SDL gives it; it
    // stays there until leant again. No frame runs.
    void Stick(float x, float y);
    // Runs frames until `done` holds, at most `limit`; returns how many ran (a HarnessFailure
    // when `done` never held).
    int FramesUntil(const std::function<bool()>& done, int limit);
    // Runs until the game-over popup is shown.
    void WaitForLosePopup();
    // The window takes a new size, as a player dragging its edge gives it, and one frame runs.
    void Resize(ScreenSize size);

    // The first slot with a waiting piece, so that refills never get in a scenario's way; a
    // HarnessFailure when none waits.
    int FirstWaitingSlot() const;
    // The pointer's world point that puts the origin of the piece dragged from `slot` on `origin`.
    Vec3 PointerFor(int slot, Vec3 origin) const;
    Grid& Cell(int x, int y) const;
    Vec3 CellPosition(int x, int y) const;
    // The cells that hold a block, as [X, Y], column by column.
    std::vector<std::array<int, 2>> FilledCells() const;
    // Every sound asked for so far, by name.
    std::vector<std::string> Sounds() const;
    // Reads the authored content from a copy whose weights deal piece `id` only, in every tier, so
    // the pieces of every refill are known. For the next Launch.
    void DealOnly(int id);
    nlohmann::ordered_json Dump() const { return Running().Dump(); }

    Game& game() { return Running(); }
    const TempDir& dataDir() const { return dir_; }
    std::filesystem::path contentDir = TESSARO_CONTENT_DIR;
    // The screen of the next Launch.
    ScreenSize screen;
    // The next Launch runs the piece viewer (--piece-viewer) instead of the game.
    bool pieceViewer = false;
    // How the house ads of the next Launch answer. Silent unless a test asks otherwise: requests
    // are made and never answered, so every show finds nothing loaded and calls back at once, no
    // banner takes room, and scenarios go on as they would with no ad at all.
    // None leaves it to the settings store, as a run without --ads does.
    std::optional<AdBehaviour> ads = AdBehaviour::Silent;
    // The local games service's answer to a sign-in in the next Launch, as --sign-in gives it.
    std::optional<SignInAnswer> signIn;
    // Where the next Launch writes its recording (--record); none records nothing.
    std::optional<std::filesystem::path> record;

private:
    Game& Running() const;

    TempDir dir_;
    std::unique_ptr<Game> game_;
};

// The play screen's controller of the running game; a HarnessFailure when none runs.
GameplayControl& Play();

// The game's process-wide flags back to how a new process has them.
void ResetProcessState();

// Runs the tessaro program with `args`, returning its exit code and what it printed.
struct CommandResult {
    int exitCode;
    std::string output;  // standard output and standard error together
};
CommandResult RunTessaro(const std::vector<std::string>& args);
