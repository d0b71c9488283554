/*
 * Checks the piece viewer from inside through GameHarness and from outside through RunTessaro. The
 * fixture asks for the viewer before Launch and runs one frame, so each test body starts with the
 * viewer up. Key presses change the id in the dump, and the drawn cells are then compared with the
 * catalogue entry of that id. The command tests judge the exit code, the output and the files a
 * script leaves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "boot/game_manager.h"
#include "playfield/block.h"
#include "tests/support/game_harness.h"

namespace {
struct PieceViewerTest : ::testing::Test {
    GameHarness h;

    PieceViewerTest() {
        h.pieceViewer = true;
        h.Launch();
        h.Frames(1);
    }

    int Id() const { return h.Dump()["pieceViewer"]["id"]; }

    // Whether the viewer's piece shows exactly the catalogue's shape `id`.
    bool ShowsShape(int id) {
        Node* node = h.game().world().screenRoot().Find("ViewerBlock");
        // A missing node and a node of another type both end up null here, so either one counts as
        // not showing the shape.
        const auto* piece = dynamic_cast<const Block*>(node);
        if (piece == nullptr) return false;
        const BlockShape& shape = GameManager::instance->Shape(id);
        for (int a = 0; a < 5; ++a) {
            for (int b = 0; b < 5; ++b) {
                const SpriteView* cell =
                    piece->listBlockCell[static_cast<size_t>(a)][static_cast<size_t>(b)];
                // Compared both ways over the whole five by five grid: an extra lit cell fails
                // just as a missing one does.
                if (cell->activeSelf() != shape.HasBlock(a, b)) return false;
            }
        }
        return true;
    }
};

TEST_F(PieceViewerTest, OpensOnTheFirstShapeWithoutTheGameOrItsSavedRecord) {
    const auto d = h.Dump();
    EXPECT_EQ(d["screen"], "scn_piece_viewer");
    EXPECT_EQ(d["pieceViewer"]["id"], 0);
    EXPECT_EQ(d["pieceViewer"]["count"], d["catalogue"]["listBlockDataStruct"].size());
    EXPECT_TRUE(ShowsShape(0));
    // A developer's look at the pieces neither reads nor writes the player's game.
    EXPECT_TRUE(d["dataSave"].is_null());
    EXPECT_TRUE(d["settings"].empty());
    EXPECT_TRUE(d["play"].is_null());
    // Longer than the 3 s wait of the ordinary boot, so a launch that was still heading for the
    // play screen would show.
    h.Wait(5);
    EXPECT_EQ(h.Dump()["screen"], "scn_piece_viewer");
    EXPECT_TRUE(h.Dump()["settings"].empty());
}

TEST_F(PieceViewerTest, TheArrowsStepThroughEveryShapeAndStopAtEitherEnd) {
    const int count = h.Dump()["pieceViewer"]["count"];
    // Keeps the walk below from passing on an empty or tiny catalogue.
    ASSERT_GT(count, 30);
    for (int id = 1; id < count; ++id) {
        h.Key("Right");
        ASSERT_EQ(Id(), id);
        ASSERT_TRUE(ShowsShape(id)) << id;
    }
    h.Key("Right");
    EXPECT_EQ(Id(), count - 1) << "no wrapping past the last shape";
    EXPECT_TRUE(ShowsShape(count - 1));
    for (const char* other : {"Up", "Down", "Space"}) {
        h.Key(other);
        EXPECT_EQ(Id(), count - 1) << other;
    }
    for (int id = count - 2; id >= 0; --id) {
        h.Key("Left");
        ASSERT_EQ(Id(), id);
        ASSERT_TRUE(ShowsShape(id)) << id;
    }
    h.Key("Left");
    EXPECT_EQ(Id(), 0) << "no wrapping before the first shape";
    EXPECT_TRUE(ShowsShape(0));
}

TEST(PieceViewerCommandTest, AScriptStepsTheViewerAndItsDumpShowsTheId) {
    TempDir dir;
    // The id goes 0, 1, 2 and back to 1, as the first two presses share a frame. Were both
    // counted, the run would end on 2.
    std::ofstream(dir / "s.txt") << "frames 1\nkey Right\nkey Right\nframes 1\nkey Right\n"
                                    "frames 1\nkey Left\nframes 1\nscreenshot "
                                 << (dir / "v.png").string() << "\ndump "
                                 << (dir / "d.json").string() << "\n";
    const auto run = RunTessaro({"--headless", "--piece-viewer", "--data-dir",
                                 (dir / "data").string(), "--script", (dir / "s.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dir / "d.json");
    const auto d = nlohmann::json::parse(in);
    // Two presses before one frame are one key going down.
    EXPECT_EQ(d["pieceViewer"]["id"], 1);
    // file_size throws when the file is missing, so this also proves the screenshot was written.
    EXPECT_GT(std::filesystem::file_size(dir / "v.png"), 1000u);
}

TEST(PieceViewerCommandTest, StrangeArgumentsBesideTheViewerStopWithOneLine) {
    // The clash with --autoplay is tried in both orders, once with a value for it.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--piece-viewer=3"}, "tessaro: --piece-viewer takes no value"},
        {{"--piece-viewer", "3"}, "tessaro: unknown option \"3\""},
        {{"--piece-viewer", "--autoplay"},
         "tessaro: --piece-viewer cannot be used with --autoplay"},
        {{"--autoplay", "2", "--piece-viewer"},
         "tessaro: --piece-viewer cannot be used with --autoplay"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunTessaro(args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        // Only the first line is compared; without a line break, find gives npos and substr keeps
        // the whole output.
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.message);
    }
}
}  // namespace
