// The parts of a run that record it or play a recording back (docs/replay-format.md).
#include <cstdio>

#include "app/game.h"
#include "playfield/gameplay_control.h"
#include "replay/content_digest.h"
#include "replay/replay_folder.h"

namespace {
// Besides after every drop, the state is noted this often, so that a replay that parts from its
// recording between drops (a clear, a deal) is caught within a second.
constexpr uint64_t kStateEveryFrames = 60;

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
}  // namespace

void Game::NoteGameState(uint64_t frame) {
    const GameplayControl* play = play_;
    if ((!recorder_ && !replayer_) || play == nullptr) return;
    const uint64_t moves = play->dropsPlayed();
    if (moves == movesNoted_ && frame % kStateEveryFrames != 0) return;
    movesNoted_ = moves;
    const GameState& state = play->state();
    const RecordedState noted{frame, moves, Hex(state.Digest()), state.Describe()};
    if (recorder_) recorder_->NoteState(noted);
    if (replayer_) replayer_->CheckState(noted);
}

// The choice is made at each call, and a replay wins over a recording. A caller that keeps the
// reference stays with the clock chosen then, so the replayer or recorder has to be in place
// before anything asks for it.
const Clock& Game::GameClock() const {
    if (replayer_) return replayer_->clock();
    if (recorder_) return recorder_->clock();
    return clock_;
}

// Every check on the recording comes before the seed and options are overwritten, so a refused one
// leaves those as the command line set them.
bool Game::StartReplay(const std::filesystem::path& contentDir, std::string& error) {
    const std::string file = options_.replay->string();
    try {
        replayer_ = std::make_unique<Replayer>(LoadRecording(*options_.replay, TESSARO_VERSION));
    } catch (const ReplayError& e) {
        error = e.what();
        return false;
    }
    const RecordedStart& start = replayer_->start();
    if (const std::string changes = ContentDifference(start.content, DigestContent(contentDir));
        !changes.empty()) {
        error = file + " was recorded with other content than " + contentDir.string() + " (" +
                changes + "); it would not replay the same game";
        return false;
    }
    // A recording with no end cannot say when the run is over, so it plays only with an explicit
    // frame count. If its last frame is 500, the message suggests --frames 500.
    if (!replayer_->end() && !options_.frames) {
        const std::string last = std::to_string(replayer_->lastFrame());
        error = file + " stops at frame " + last +
                " without its end: the run that made it was stopped before it ended (killed, or "
                "it crashed); replay what it holds with --frames " +
                last;
        return false;
    }
    // From here the recorded start replaces what the command line asked for. The generator is a
    // member that already exists, so changing seed_ alone would not reach it.
    seed_ = start.seed;
    random_.Seed(seed_);
    options_.width = start.width;
    options_.height = start.height;
    options_.sizeGiven = true;
    options_.ads = start.ads;
    options_.signIn = start.signIn;
    options_.pieceViewer = start.pieceViewer;
    replayFolder_ = ScratchFolder::Make("tessaro-replay", error);
    if (!replayFolder_) {
        error = "cannot make the replay's data folder: " + error;
        return false;
    }
    // The run keeps its data in the scratch folder instead of the player's own, starting from the
    // recorded settings and scores. The folder has to be filled before the stores are opened on
    // it.
    options_.dataDir = replayFolder_->path();
    return WriteRecordedFolder(start, replayFolder_->path(), error);
}

// Needs the runner, settings, games service and recorder already made, and belongs before the
// first frame, while settings and scores are still those the run starts from. The size is the
// runner's actual pixels, not the requested options, and StartReplay feeds it back as the
// requested size.
void Game::BeginRecording(const std::filesystem::path& contentDir,
                          const std::filesystem::path& dataDir) {
    RecordedStart start;
    start.game = TESSARO_VERSION;
    start.seed = seed_;
    start.headless = options_.headless;
    start.width = runner_->pixelWidth();
    start.height = runner_->pixelHeight();
    start.ads = options_.ads;
    start.signIn = options_.signIn;
    start.pieceViewer = options_.pieceViewer;
    start.content = DigestContent(contentDir);
    start.settings = settings_->Entries();
    start.scores = games_->scores().rows();
    RecordRemoteValuesFile(dataDir, start);
    recorder_->Begin(start);
}
