#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gfx/sprite_view.h"
#include "playfield/block.h"
#include "playfield/gameplay_control.h"
#include "playfield/grid.h"
#include "screens/ui_manager.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;

using Cells = std::vector<std::array<int, 2>>;

const Camera& MainCamera(GameHarness& h) {
    return h.game().world().camera();
}

float TopY() {
    return Play().TopPoss->position().y;
}

// The board's corner cells and the waiting pieces lie on the screen, half a cell in from its edges,
// and nothing of the layout lies in the room kept at the bottom, banner or none.
void ExpectLayoutOnScreen(GameHarness& h) {
    const Camera& camera = MainCamera(h);
    auto onScreen = [&camera](Vec3 p) {
        return std::abs(p.x - camera.position.x) + 0.5f <= camera.halfWidth() &&
               std::abs(p.y - camera.position.y) + 0.5f <= camera.orthographicSize;
    };
    for (int x = 0; x < 8; x += 7) {
        for (int y = 0; y < 8; y += 7)
            EXPECT_TRUE(onScreen(h.CellPosition(x, y))) << x << ", " << y;
    }
    for (const Block* piece : Play().listStartBlock) EXPECT_TRUE(onScreen(piece->position()));
    // The slots' background is placed on its marker, which moves with the layout.
    EXPECT_EQ(Play().blockBg->position(), Play().blockBgPos->position());
    const float room = h.Dump()["services"]["screenFit"]["bottomRoomPixels"].get<float>();
    EXPECT_FLOAT_EQ(Play().bottomRoom(), room) << "the room the camera keeps is the one reported";
    const auto& strip = dynamic_cast<const SpriteView&>(*Play().blockBg);
    const float stripBottom =
        strip.position().y - strip.sprite->height() / 2 * strip.lossyScale().y;
    const float roomTop = static_cast<float>(camera.pixelHeight) - room;
    EXPECT_LE(camera.WorldToScreen({0, stripBottom, 0}).y, roomTop);
}

// Drops a waiting single block on each of `cells` in turn and expects exactly those filled.
void ExpectDropsLand(GameHarness& h, const Cells& cells) {
    Cells filled = h.FilledCells();
    for (const auto& [x, y] : cells) {
        h.Drag(h.FirstWaitingSlot(), x, y);
        filled.push_back({x, y});
        std::sort(filled.begin(), filled.end());
        EXPECT_EQ(h.FilledCells(), filled) << "a drop on " << x << ", " << y;
    }
}

struct ScreenCase {
    const char* name;
    ScreenSize size;
    float room;        // pixels kept at the bottom: the 6 canvas units of margin, with no banner
    float halfHeight;  // the camera's orthographic half-height once fitted
    bool tall;         // width / height of the part above the room at most 1 / 2: the layout moves
                       // down
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name << " (" << c.size.width << "x" << c.size.height << ")";
}

class ScreenFit : public ::testing::TestWithParam<ScreenCase> {};

// Each fit sets the half-height and, on a tall screen, moves the top of the layout down one unit;
// the start fits once before the first frame and once more a frame later. With no banner the
// layout is fitted above the margin, as above a banner's room: to the screen less its bottom
// 6 / sizeScale pixels, and the view reaches on below.
TEST_P(ScreenFit, TheStartFitsTheCameraAndLayoutAndDropsLandOnTheirCells) {
    const ScreenCase& c = GetParam();
    GameHarness h;
    h.DealOnly(kSingle);
    h.PlayFrom({.ids = {kSingle, kSingle, kSingle}});
    const float authoredTop = TopY();
    const Vec3 authoredCell = h.CellPosition(0, 0);

    h.screen = c.size;
    h.Launch();
    h.RunToPlayScreen();
    EXPECT_FLOAT_EQ(h.Dump()["services"]["screenFit"]["bottomRoomPixels"].get<float>(), c.room);
    EXPECT_NEAR(MainCamera(h).orthographicSize, c.halfHeight, 1e-4f);
    // The layout's centre, (0, 0), sits in the middle of the part above the room.
    EXPECT_NEAR(MainCamera(h).WorldToScreen({0, 0, 0}).y, (c.size.height - c.room) / 2, 1e-2f);
    EXPECT_FLOAT_EQ(TopY(), authoredTop - (c.tall ? 1.f : 0.f));
    h.Frames(1);
    const float drop = c.tall ? 2.f : 0.f;
    EXPECT_FLOAT_EQ(TopY(), authoredTop - drop);
    // The board hangs from the top, so it moves with it.
    EXPECT_FLOAT_EQ(h.CellPosition(0, 0).y, authoredCell.y - drop);
    h.Frames(30);
    EXPECT_FLOAT_EQ(TopY(), authoredTop - drop);
    EXPECT_NEAR(MainCamera(h).orthographicSize, c.halfHeight, 1e-4f);

    ExpectLayoutOnScreen(h);
    ExpectDropsLand(h, {{0, 0}, {7, 7}, {3, 4}});
}

// A margin of 6 pixels on screens at the reference width or height (sizeScale 1), and 6 / (16 / 9)
// on the wide one, whose height decides. The half-height is 8.11, or 4.561875 / a on a screen
// narrower than 9 : 16 (a the part above the room's width / height), over the part above the room.
INSTANTIATE_TEST_SUITE_P(
    Play, ScreenFit,
    ::testing::Values(ScreenCase{"Phone9By16", {720, 1280}, 6, 8.11f * 1280 / 1274, false},
                      // 4.561875 / (720 / 1434) x 1440 / 1434: the room makes the part above it
                      // just wider than 1 : 2, so the layout stays where it was authored.
                      ScreenCase{"Phone1By2", {720, 1440}, 6, 9.12375f, false},
                      // 4.561875 / (720 / 1594) x 1600 / 1594
                      ScreenCase{"Tall720By1600", {720, 1600}, 6, 10.1375f, true},
                      ScreenCase{"Tablet3By4", {960, 1280}, 6, 8.11f * 1280 / 1274, false},
                      ScreenCase{"Wide16By9", {1280, 720}, 3.375f, 8.11f * 720 / 716.625f, false}),
    [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

// A window can change shape mid-game. Each change fits the camera again from the layout as
// authored, as the start does: a tall shape ends two units down, however many tall shapes came
// before, just as a launch at that shape does.
TEST(ScreenFitTest, AResizeMidGameRefitsFromTheAuthoredLayoutAndDropsStillLand) {
    GameHarness h;
    h.DealOnly(kSingle);
    h.PlayFrom({.ids = {kSingle, kSingle, kSingle}});
    const float authoredTop = TopY();
    const Vec3 authoredCell = h.CellPosition(4, 4);
    ExpectDropsLand(h, {{4, 4}});

    struct Step {
        ScreenSize size;
        float halfHeight;
        float drop;
        Cells drops;
    };
    const Step steps[] = {
        {{720, 1600}, 10.1375f, 2, {{0, 0}, {7, 7}}},
        // Another tall shape: still two units, not two more.
        {{720, 1500}, 9.50390625f, 2, {{1, 6}}},
        {{720, 1280}, 8.11f * 1280 / 1274, 0, {{6, 1}}},
        // The room stays the 6 pixels the start made: the layout is fitted above it.
        {{1280, 720}, 8.11f * 720 / 714, 0, {{7, 0}, {0, 7}}},
        {{720, 1600}, 10.1375f, 2, {{2, 5}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.size.width << "x" << s.size.height);
        h.Resize(s.size);
        EXPECT_NEAR(MainCamera(h).orthographicSize, s.halfHeight, 1e-4f);
        EXPECT_FLOAT_EQ(TopY(), authoredTop - s.drop);
        EXPECT_FLOAT_EQ(h.CellPosition(4, 4).y, authoredCell.y - s.drop);
        // The fit holds: later frames leave it alone.
        h.Frames(5);
        EXPECT_FLOAT_EQ(TopY(), authoredTop - s.drop);
        ExpectLayoutOnScreen(h);
        ExpectDropsLand(h, s.drops);
    }
}

// The developer's aid on the screen-fit manager: every theme and character open at once, in the
// record in memory only, so the next launch finds the record as it was.
TEST(ScreenFitTest, TestAllOpensEveryThemeAndCharacterWithoutSavingTheRecord) {
    GameHarness h;
    h.PlayFrom({.score = 40, .best = 700});
    const auto before = h.Dump();
    ASSERT_EQ(before["character"]["open"], (std::vector<int>{0, 1, 10}));
    auto* fit = dynamic_cast<UiManager*>(h.game().world().screenRoot().Find("UiManager"));
    ASSERT_NE(fit, nullptr);

    fit->TestAll();
    h.Click("ChooseTheme");
    h.Frames(20);
    const auto d = h.Dump();
    EXPECT_EQ(d["dataSave"]["bestScore"], 10000);
    EXPECT_EQ(d["character"]["open"], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(d["theme"]["count"], "5/5");
    EXPECT_EQ(d["theme"]["open"], (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(d["settings"]["odvuzhy"], before["settings"]["odvuzhy"]) << "nothing was saved";
    EXPECT_EQ(d["play"]["bestScore"], 700) << "the game's own best is the record's at its start";

    h.Launch();
    h.RunToPlayScreen();
    EXPECT_EQ(h.Dump()["dataSave"]["bestScore"], 700);
}
}  // namespace
