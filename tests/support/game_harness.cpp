/*
 * Runs the whole game inside the test process and drives it frame by frame. Launch builds a Game
 * from the harness's public settings and its data folder; the input helpers reach it through
 * Running and, apart from Stick, step a frame so that the game reacts. Saved states are made by a
 * short run that edits the record, saves and quits, so the next Launch loads them. Helpers that go
 * through Play need the play screen to be up. RunTessaro is separate: it runs the built program as
 * a child process.
 */
#include "tests/support/game_harness.h"

#include <SDL.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "app/script.h"
#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "services/api.h"
#include "sound/audio_manager.h"

GameHarness::GameHarness() {
    ResetProcessState();
}

GameHarness::~GameHarness() {
    Quit();
}

void GameHarness::Launch(uint64_t seed) {
    // make_unique would build the new Game before the assignment destroyed the old one; quitting
    // first keeps two games from sharing the data folder.
    Quit();
    ResetProcessState();
    Options o;
    o.headless = true;
    o.dataDir = dir_.path();
    o.seed = seed;
    o.content = contentDir;
    o.width = screen.width;
    o.height = screen.height;
    o.sizeGiven = true;
    o.pieceViewer = pieceViewer;
    o.ads = ads;
    o.signIn = signIn;
    o.record = record;
    game_ = std::make_unique<Game>(o);
    std::string error;
    int exitCode = 0;
    if (!game_->Start(error, exitCode)) {
        // Dropped before the throw, so later calls report that no game is running instead of using
        // one that failed to start.
        game_.reset();
        throw HarnessFailure("the game did not start (exit code " + std::to_string(exitCode) +
                             "): " + error);
    }
    game_->log().SetEcho(false);
}

void GameHarness::Quit() {
    game_.reset();
}

Game& GameHarness::Running() const {
    if (!game_) throw HarnessFailure("no game is running; Launch first");
    return *game_;
}

void GameHarness::Frames(int n) {
    Game& game = Running();
    for (int i = 0; i < n; ++i) game.StepFrame();
}

void GameHarness::Wait(double seconds) {
    Frames(static_cast<int>(FramesForSeconds(seconds)));
}

// Ends any running game and leaves none running. The harness's other settings, such as contentDir
// and ads, apply to this short run as well.
void GameHarness::EditRecord(const std::function<void(DataSaveModule&)>& change) {
    Launch();
    Frames(1);
    change(*GameManager::instance->dataSave);
    GameManager::instance->SaveData();
    Quit();
}

void GameHarness::Plant(const PlantedGame& game) {
    EditRecord([&game](DataSaveModule& r) {
        r.IsNotToturial = true;
        r.currentScore = game.score;
        r.bestScore = game.best;
        for (size_t y = 0; y < 8; ++y) {
            for (size_t x = 0; x < 8; ++x) {
                // A row may be shorter than eight characters; the cells it lacks are empty.
                const char c = x < game.rows[y].size() ? game.rows[y][x] : '.';
                const bool filled = c >= '0' && c <= '5';
                // The record keeps the board column by column, while the rows are read line by
                // line: the cell at x = 3, y = 2 goes to index 26.
                r.board[x * 8 + y] = filled ? 1 : 0;
                r.boardColor[x * 8 + y] = filled ? c - '0' : 0;
            }
        }
        for (size_t k = 0; k < 3; ++k) {
            r.startIds[k] = game.ids[k];
            r.startBlockColor[k] = game.colors[k];
            r.startBlockVisible[k] = game.visible[k];
        }
    });
}

void GameHarness::LaunchToPlay(uint64_t seed, bool skipTutorial) {
    if (skipTutorial) EditRecord([](DataSaveModule& r) { r.IsNotToturial = true; });
    Launch(seed);
    RunToPlayScreen();
    // The board entry and the pop-ins of the first pieces.
    Frames(20);
}

void GameHarness::PlayFrom(const PlantedGame& game, uint64_t seed) {
    Plant(game);
    // Plant has already marked the tutorial as done, so false saves another launch just to edit
    // the record.
    LaunchToPlay(seed, false);
}

void GameHarness::RunToPlayScreen() {
    const World& world = Running().world();
    // The screen is checked before each frame, so none runs after it has come up. The check below
    // still accepts a screen that arrives with the 400th frame.
    for (int i = 0; i < 400 && world.activeScreen() != "scn_play"; ++i) Frames(1);
    if (world.activeScreen() != "scn_play") {
        throw HarnessFailure("the play screen has not started after 400 frames; the screen is \"" +
                             world.activeScreen() + "\"");
    }
}

void GameHarness::Press(Vec3 world) {
    World& w = Running().world();
    w.input().PointerDown(w.camera().WorldToScreen(world));
    Frames(1);
}

void GameHarness::Move(Vec3 world) {
    World& w = Running().world();
    w.input().PointerMove(w.camera().WorldToScreen(world));
    Frames(1);
}

void GameHarness::Release() {
    Running().world().input().PointerUp();
    Frames(1);
}

void GameHarness::Click(std::string_view name) {
    World& world = Running().world();
    // The current screen is searched first, so its node wins when a persistent one has the same
    // name.
    Node* node = world.screenRoot().Find(name);
    if (node == nullptr) node = world.persistentRoot().Find(name);
    if (node == nullptr) {
        throw HarnessFailure("nothing named \"" + std::string(name) + "\" to click");
    }
    // Only the node's position is used: the press goes through the pointer, as a player's would.
    Press(node->position());
    Release();
}

void GameHarness::Key(const std::string& name) {
    Running().world().input().KeyDown(name);
    Frames(1);
}

void GameHarness::Pad(const std::string& name) {
    Input& input = Running().world().input();
    // Both halves of the tap arrive before the same frame.
    input.PadButtonDown(name);
    input.PadButtonUp(name);
    Frames(1);
}

void GameHarness::Stick(float x, float y) {
    Input& input = Running().world().input();
    input.PadAxis("leftx", x);
    input.PadAxis("lefty", y);
}

void GameHarness::DropAt(int slot, int x, int y) {
    const Vec3 from = Play().listStartBlock[static_cast<size_t>(slot)]->position();
    // Worked out before the press, while the piece still rests in its slot.
    const Vec3 to = PointerFor(slot, CellPosition(x, y));
    Press(from);
    // Eight frames of movement, at 1/8, 2/8 and so on up to the target itself, so the release
    // happens there.
    for (int i = 1; i <= 8; ++i) Move(Vec3::Lerp(from, to, static_cast<float>(i) / 8));
    Release();
}

void GameHarness::Drag(int slot, int x, int y) {
    DropAt(slot, x, y);
    // The follow-up waits 0.45 s, and up to 0.70 s for clears, then one frame.
    Wait(0.8);
}

// The condition is tested before each frame and once more after the last. If it already holds, the
// result is 0 and no frame runs; with a limit of 3, a condition that comes true in the third frame
// returns 3.
int GameHarness::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int n = 0; n < limit; ++n) {
        if (done()) return n;
        Frames(1);
    }
    if (!done()) throw HarnessFailure("still waiting after " + std::to_string(limit) + " frames");
    return limit;
}

void GameHarness::WaitForLosePopup() {
    // The fades of a full board, their last second, the half second and the popup's frame.
    FramesUntil([] { return Play().LosePopup->activeInHierarchy(); }, 300);
}

void GameHarness::Resize(ScreenSize size) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = size.width;
    e.window.data2 = size.height;
    // SDL returns 1 only for an event it queued; 0 means a filter dropped it and a negative value
    // is an error. The frame below then handles the event.
    if (SDL_PushEvent(&e) != 1) {
        throw HarnessFailure(std::string("SDL did not take the resize: ") + SDL_GetError());
    }
    Frames(1);
}

int GameHarness::FirstWaitingSlot() const {
    for (int slot = 0; slot < 3; ++slot) {
        if (Play().listStartBlock[static_cast<size_t>(slot)]->activeSelf()) return slot;
    }
    throw HarnessFailure("no piece waits in a slot");
}

Vec3 GameHarness::PointerFor(int slot, Vec3 origin) const {
    // The dragged piece sits 3 units above the pointer, centred by its shape.
    const Block& piece = *Play().listStartBlock[static_cast<size_t>(slot)];
    // Aiming 3 units lower cancels that lift. For an origin of (1, 2) and a PossCenter.x of 0.5
    // the pointer goes to (1.5, -1).
    return {origin.x + piece.PossCenter.x, origin.y - 3, 0};
}

// Indexed by column first, unlike the rows of a PlantedGame; x and y must both be from 0 to 7.
Grid& GameHarness::Cell(int x, int y) const {
    return *Play().grids[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

Vec3 GameHarness::CellPosition(int x, int y) const {
    return Cell(x, y).position();
}

std::vector<std::array<int, 2>> GameHarness::FilledCells() const {
    std::vector<std::array<int, 2>> filled;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (Cell(x, y).haveBlockCell()) filled.push_back({x, y});
        }
    }
    return filled;
}

std::vector<std::string> GameHarness::Sounds() const {
    std::vector<std::string> names;
    for (AudioClipType c : AudioManager::instance->played()) names.emplace_back(AudioClipName(c));
    return names;
}

void GameHarness::DealOnly(int id) {
    const std::filesystem::path copy = dir_ / "content";
    // A copy from an earlier call has to go first, as the copy below fails on files that already
    // exist.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(TESSARO_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    // Line k + 1 holds the weights of piece k; a line without a comma gives a piece none.
    std::ofstream weights(copy / "weights.csv", std::ios::binary | std::ios::trunc);
    weights << "piece\n";
    // For id 2 this writes the header, "piece 0" and "piece 1" without weights, then the "only"
    // line, which is thus the line of piece 2.
    for (int k = 0; k < id; ++k) weights << "piece " << k << '\n';
    weights << "only";
    for (int tier = 0; tier < 10; ++tier) weights << ",100";
    weights << '\n';
    contentDir = copy;
}

GameplayControl& Play() {
    if (GameplayControl::instance == nullptr) throw HarnessFailure("no play screen is running");
    return *GameplayControl::instance;
}

void ResetProcessState() {
    // The flag belongs to the process, not to a Game, so a value left by one launch would carry
    // over into the next.
    API::IsPauseSystem = false;
}

CommandResult RunTessaro(const std::vector<std::string>& args) {
    std::string command = "'" TESSARO_BINARY "'";
    for (const std::string& a : args) {
        std::string quoted;
        // Inside single quotes the shell takes everything literally except the quote itself, which
        // has to close the string, add an escaped quote and reopen it: it's becomes 'it'\''s'.
        for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " '" + quoted + "'";
    }
    command += " 2>&1";
    CommandResult result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Read to the end before pclose, so the child can't stall on a full pipe while we wait for it.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code; -1 stands for an end other than a normal exit,
    // or for a pipe that never opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
