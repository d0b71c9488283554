#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
bool Shown(const Node* n) {
    return n != nullptr && n->activeInHierarchy();
}

TEST(DesktopKeysTest, EscapeOpensThePausePanelAndClosesTheOpenPanelAsItsCloseButtonWould) {
    GameHarness h;
    h.LaunchToPlay();
    h.Key("Escape");
    EXPECT_TRUE(Shown(Play().PausePopup));
    EXPECT_TRUE(Play().isFailed);
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    EXPECT_TRUE(h.Dump()["topBar"]["isShowingPauseMenu"]);

    // As Continue.
    h.Key("Escape");
    EXPECT_FALSE(Shown(Play().PausePopup));
    EXPECT_FALSE(Play().isFailed);

    // The quit panel, as No: back to the board, not to the pause panel.
    h.Key("Escape");
    h.Click("ButtonQuit");
    ASSERT_TRUE(Shown(Play().QuitGamePopup));
    const size_t sounds = h.Sounds().size();
    h.Key("Escape");
    EXPECT_FALSE(Shown(Play().QuitGamePopup));
    EXPECT_FALSE(Shown(Play().PausePopup));
    EXPECT_FALSE(Play().isFailed);
    EXPECT_EQ(h.Sounds().size(), sounds + 1);
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    EXPECT_FALSE(h.game().platform().quitRequested());
}

// A piece held while play stopped would hang under the pointer; the pause button cannot be
// pressed during a drag either.
TEST(DesktopKeysTest, EscapeDuringADragIsIgnoredAndTheDropGoesOn) {
    GameHarness h;
    h.LaunchToPlay();
    const Grid& at = *Play().listStartBlock[0]->listGridsCanMatch.front();
    h.Press(Play().listStartBlock[0]->position());
    h.Move(h.PointerFor(0, h.CellPosition(at.X, at.Y)));
    h.Key("Escape");
    EXPECT_FALSE(Shown(Play().PausePopup));
    EXPECT_FALSE(Play().isFailed);
    h.Release();
    h.Wait(0.8);
    EXPECT_FALSE(h.FilledCells().empty());
}

TEST(DesktopKeysTest, F11SwitchesFullScreenOnAndOff) {
    GameHarness h;
    h.LaunchToPlay();
    EXPECT_FALSE(h.Dump()["platform"]["fullscreen"]);
    h.Key("F11");
    EXPECT_TRUE(h.Dump()["platform"]["fullscreen"]);
    h.Key("F11");
    EXPECT_FALSE(h.Dump()["platform"]["fullscreen"]);
}
}  // namespace
