/*
 * Plays the game through GameHarness and compares the names of the sprites in use with those of
 * the look that should be on. ExpectLook does this for the board and the waiting pieces, around a
 * switch made by the pause panel's button or by a direct call to SetColourBlindMode. The mode
 * reaches a later run only through the settings store, so tests of that quit and start the same
 * harness again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "playfield/colour_blind_setting.h"
#include "playfield/gameplay_control.h"
#include "screens/panel_choose_theme.h"
#include "screens/panel_pause_controll.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;

// Blocks of all six colours on the board, and three waiting pieces of three more.
const PlantedGame kEveryColour{.rows = {"........", "........", "..0.....", ".11..2..", "....22..",
                                        "3......4", "33....44", "5555...."},
                               .ids = {kSingle, kSquare2, kBar3Across},
                               .colors = {3, 4, 5}};

// The sprite a block of `colour` shows in a look, by its name in the game's art.
std::string LookOf(bool colourBlind, int colour) {
    // Colour 2 gives "block2" in the game's own look and "colourBlindBlock2" in the other.
    return (colourBlind ? "colourBlindBlock" : "block") + std::to_string(colour);
}

std::string NameOf(const SpriteRef& sprite) {
    // A null sprite reads as "none", which no LookOf name equals, so a missing sprite fails the
    // comparison instead of being dereferenced.
    return sprite ? sprite->name() : "none";
}

// Every placed block and every cell view of the waiting pieces, hidden ones too (a later shape
// shows them), is in the look.
void ExpectLook(const GameHarness& h, bool colourBlind) {
    SCOPED_TRACE(colourBlind ? "colour-blind look" : "the game's own look");
    for (const auto& [x, y] : h.FilledCells()) {
        const Grid& g = h.Cell(x, y);
        EXPECT_EQ(NameOf(g.subRender->sprite), LookOf(colourBlind, static_cast<int>(g.gridCol())))
            << "cell " << x << ", " << y;
    }
    for (const Block* b : Play().listStartBlock) {
        for (const auto& column : b->listBlockCell) {
            for (const SpriteView* cell : column) {
                EXPECT_EQ(NameOf(cell->sprite),
                          LookOf(colourBlind, static_cast<int>(b->blockColor())))
                    << b->name();
            }
        }
    }
}

PanelPauseControll& PausePanel() {
    // The cast to a reference throws std::bad_cast if the popup is of another type, so it never
    // yields a null panel.
    return dynamic_cast<PanelPauseControll&>(*Play().PausePopup);
}

std::vector<std::string> SoundsSince(const GameHarness& h, size_t from) {
    // `from` is a count taken earlier and must not exceed the present one: with 5 sounds then and
    // 6 now, only the sixth is returned. Both iterators need the one named vector.
    const std::vector<std::string> all = h.Sounds();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

TEST(ColourBlindTest, TheSwitchChangesEveryBlockAtOnceAndARelaunchKeepsTheMode) {
    GameHarness h;
    h.PlayFrom(kEveryColour);
    ExpectLook(h, false);
    EXPECT_EQ(h.Dump()["display"],
              (nlohmann::ordered_json{{"colourBlind", false}, {"marks", nullptr}}));
    h.Click("ShowPauseMenu");
    EXPECT_EQ(PausePanel().AnimatorColourBlind->currentState(), "ColourBlindOff");

    // Counted after the pause menu has opened, so that only what the switch itself plays is
    // compared below.
    const size_t sounds = h.Sounds().size();
    h.Click("ButtonColourBlind");
    // Behind the panel, before it closes.
    ExpectLook(h, true);
    EXPECT_EQ(SoundsSince(h, sounds), std::vector<std::string>{"AC_OnOff"});
    EXPECT_EQ(PausePanel().AnimatorColourBlind->currentState(), "ColourBlindOn");
    EXPECT_EQ(h.game().settings().GetValue(kColourBlindKey), SettingsStore::Value(int64_t{1}));
    EXPECT_EQ(h.game().settings().PendingCount(), 0u) << "committed at once";
    const auto dump = h.Dump();
    EXPECT_EQ(dump["display"]["colourBlind"], true);
    EXPECT_EQ(dump["display"]["marks"],
              (nlohmann::ordered_json{"ring", "triangle", "square", "diamond", "star", "plus"}));
    EXPECT_EQ(dump["settings"][kColourBlindKey], 1);
    EXPECT_TRUE(Play().PausePopup->activeInHierarchy()) << "the switch leaves the panel open";

    h.Quit();
    h.Launch();
    h.RunToPlayScreen();
    h.Frames(30);
    ExpectLook(h, true);
    h.Click("ShowPauseMenu");
    EXPECT_EQ(PausePanel().AnimatorColourBlind->currentState(), "ColourBlindOn");
    h.Click("ButtonColourBlind");
    ExpectLook(h, false);
    EXPECT_EQ(h.game().settings().GetValue(kColourBlindKey), SettingsStore::Value(int64_t{0}));
    EXPECT_EQ(h.Dump()["display"]["colourBlind"], false);
}

// The switch is out of reach while a piece is held, but the mode can change under one all the
// same: the see-through hint, the line it would complete and the dragged piece take the new look,
// and the line, let go of, shows its own colour in that look.
TEST(ColourBlindTest, AHeldPiecesHintAndHighlightedLineChangeLookWithTheBoard) {
    // Pieces of colour 2 against a row of colour 1 let the names tell the preview from the blocks'
    // own colour. Row 7 lacks only its last cell, so a single there completes it.
    PlantedGame game{.ids = {kSingle, kSingle, kSingle}, .colors = {2, 2, 2}};
    game.rows[7] = "1111111.";
    GameHarness h;
    h.PlayFrom(game);
    h.Press(Play().listStartBlock[0]->position());
    h.Move(h.PointerFor(0, h.CellPosition(7, 7)));
    ASSERT_EQ(NameOf(h.Cell(7, 7).subRender->sprite), "block2") << "the hint";
    ASSERT_EQ(NameOf(h.Cell(0, 7).beforeBlockSprite), "block1") << "the highlighted line";

    Play().SetColourBlindMode(true);
    EXPECT_EQ(NameOf(h.Cell(7, 7).subRender->sprite), "colourBlindBlock2");
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(NameOf(h.Cell(x, 7).subRender->sprite), "colourBlindBlock2") << x;
        // The saved sprite has to change along with the shown one, because the block gets it back
        // when the hint goes; left alone, it would bring "block1" back into a colour-blind board.
        EXPECT_EQ(NameOf(h.Cell(x, 7).beforeBlockSprite), "colourBlindBlock1") << x;
    }
    EXPECT_EQ(NameOf(Play().moveBlock->listBlockCell[2][2]->sprite), "colourBlindBlock2");

    // Four units up is out of reach of cell 7, 7, which takes a piece only from within one unit,
    // so the line is no longer previewed.
    h.Move(h.PointerFor(0, h.CellPosition(7, 7) + Vec3{0, 4, 0}));
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(NameOf(h.Cell(x, 7).subRender->sprite), "colourBlindBlock1") << x;
    }
    EXPECT_FALSE(h.Cell(7, 7).subGrid->activeSelf());
    h.Release();
    h.Wait(0.5);
    ExpectLook(h, true);
}

TEST(ColourBlindTest, AStoredValueOfAnotherKindIsSaidOnceAndLeftAsItIsWithTheModeOff) {
    GameHarness h;
    h.Launch();
    h.Frames(1);
    // The text is stored through a running game and met by the next start, which PlayFrom makes
    // itself.
    h.game().settings().SetString(kColourBlindKey, "on");
    h.Quit();
    h.PlayFrom(kEveryColour);
    ExpectLook(h, false);
    const auto dump = h.Dump();
    EXPECT_EQ(dump["display"]["colourBlind"], false);
    EXPECT_EQ(dump["settings"][kColourBlindKey], "on");
    const auto& log = h.game().log().Lines();
    // Counting the matching lines, not just finding one, also catches a message that is repeated.
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "display: the setting colourBlind holds the text \"on\", which is neither "
                         "0 nor 1; the colour-blind mode is off"),
              1);
}

TEST(ColourBlindTest, TheThemeChoosersMiniaturesShowTheLookInUse) {
    GameHarness h;
    h.LaunchToPlay();
    auto& chooser = dynamic_cast<PanelChooseTheme&>(*Play().PanelChooseTheme);
    // The game's own look comes first because a new harness starts with the mode off; the second
    // pass switches it on in the same run, so `chooser` stays valid.
    for (const bool colourBlind : {false, true}) {
        SCOPED_TRACE(colourBlind ? "colour-blind" : "jewels");
        if (colourBlind) {
            h.Click("ShowPauseMenu");
            h.Click("ButtonColourBlind");
            h.Click("ButtonContinue");
        }
        h.Click("ChooseTheme");
        ASSERT_TRUE(chooser.activeInHierarchy());
        for (const PanelChooseTheme::ThemeButton& b : chooser.ButtonTheme) {
            const std::string name = NameOf(b.image->sprite);
            // The two endings exclude each other: "colourBlindPreview" has no dot before its
            // capital P, so such a name does not also end with ".preview". Checking both rejects a
            // name of neither kind.
            EXPECT_EQ(name.ends_with(".colourBlindPreview"), colourBlind) << name;
            EXPECT_EQ(name.ends_with(".preview"), !colourBlind) << name;
        }
        h.Click("ButtonOkTheme");
    }
}
}  // namespace
