#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
// Two empty cells in every row and column, on two diagonals: a single block fits and completes
// nothing; a 3 x 3 square fits nowhere.
PlantedGame TwoHolesPerLine() {
    static std::array<std::string, 8> rows;
    PlantedGame g;
    for (int y = 0; y < 8; ++y) {
        rows[static_cast<size_t>(y)] = std::string(8, '1');
        rows[static_cast<size_t>(y)][static_cast<size_t>(y)] = '.';
        rows[static_cast<size_t>(y)][static_cast<size_t>((y + 7) % 8)] = '.';
        g.rows[static_cast<size_t>(y)] = rows[static_cast<size_t>(y)];
    }
    g.ids = {0, 10, -1};  // a single block and a 3 x 3 square
    g.visible = {1, 1, 0};
    g.score = 200;
    g.best = 900;
    return g;
}
}  // namespace

// A panel opened while a drop settles stops play with the same flag a lost game sets. The game
// must neither be reset behind the panel nor go on with no piece that fits.
TEST(PanelTest, AGameThatEndsBehindAPanelIsSavedAndEndsWhenThePanelCloses) {
    GameHarness h;
    h.PlayFrom(TwoHolesPerLine());
    h.DropAt(0, 0, 0);
    Play().isFailed = true;  // the pause panel opens
    h.Wait(0.8);

    auto d = h.Dump();
    EXPECT_FALSE(d["play"]["isLost"]);
    // Only the hub's login at start: no lost game yet.
    EXPECT_EQ(d["analytics"],
              nlohmann::ordered_json::parse(R"([{"name":"login","parameter":null,"value":null}])"));
    // The snapshot saved the position, not a reset.
    EXPECT_EQ(d["dataSave"]["board"][0], 1);
    EXPECT_EQ(d["dataSave"]["currentScore"], 201);
    EXPECT_EQ(d["dataSave"]["startBlockVisible"], (std::vector<int>{0, 1, 0}));

    Play().isFailed = false;  // the panel closes
    h.Frames(1);
    d = h.Dump();
    EXPECT_TRUE(d["play"]["isLost"]);
    EXPECT_TRUE(d["play"]["isFailed"]);
    ASSERT_EQ(d["analytics"].size(), 2u);
    EXPECT_EQ(d["analytics"][1]["name"], "TimePlay");

    h.WaitForLosePopup();
    d = h.Dump();
    EXPECT_EQ(d["dataSave"]["board"], std::vector<int>(64, 0));
    EXPECT_EQ(d["dataSave"]["bestScore"], 900);
}

namespace {
struct CloseRoute {
    const char* name;
    const char* open;                 // the top bar's button that opens the panel
    std::vector<const char*> clicks;  // from the open panel back to the board
    friend void PrintTo(const CloseRoute& r, std::ostream* os) { *os << r.name; }
};

class PanelCloses : public ::testing::TestWithParam<CloseRoute> {};

// The same with each real panel, opened by its button while the drop settles.
TEST_P(PanelCloses, AGameThatEndsBehindAPanelEndsWhenThePanelClosesAndOnlyThenIsReset) {
    const CloseRoute& route = GetParam();
    GameHarness h;
    h.PlayFrom(TwoHolesPerLine());
    h.DropAt(0, 0, 0);
    h.Click(route.open);
    h.Wait(0.8);

    auto d = h.Dump();
    EXPECT_TRUE(d["play"]["isFailed"]);
    EXPECT_FALSE(d["play"]["isLost"]);
    // Only the hub's login at start: no lost game yet.
    EXPECT_EQ(d["analytics"],
              nlohmann::ordered_json::parse(R"([{"name":"login","parameter":null,"value":null}])"));
    EXPECT_EQ(d["dataSave"]["board"][0], 1);
    EXPECT_EQ(d["dataSave"]["currentScore"], 201);

    for (size_t i = 0; i < route.clicks.size(); ++i) {
        EXPECT_FALSE(Play().isLost()) << "before " << route.clicks[i];
        h.Click(route.clicks[i]);
    }
    d = h.Dump();
    EXPECT_TRUE(d["play"]["isLost"]);
    ASSERT_EQ(d["analytics"].size(), 2u);
    EXPECT_EQ(d["analytics"][1]["name"], "TimePlay");
    EXPECT_EQ(d["dataSave"]["board"][0], 1);

    h.WaitForLosePopup();
    d = h.Dump();
    EXPECT_EQ(d["dataSave"]["board"], std::vector<int>(64, 0));
    EXPECT_EQ(d["dataSave"]["bestScore"], 900);
}

INSTANTIATE_TEST_SUITE_P(
    Play, PanelCloses,
    ::testing::Values(CloseRoute{"Continue", "ShowPauseMenu", {"ButtonContinue"}},
                      CloseRoute{"QuitThenNo", "ShowPauseMenu", {"ButtonQuit", "BNo"}},
                      CloseRoute{"ThemeChooser", "ChooseTheme", {"ButtonOkTheme"}},
                      CloseRoute{"CharacterChooser", "ChooseCharacter", {"ButtonOkCharacter"}}),
    [](const auto& p) { return std::string(p.param.name); });
}  // namespace
