#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "art/panel_painter.h"
#include "boot/game_manager.h"
#include "engine/io/digest.h"
#include "engine/io/settings_store.h"
#include "playfield/gameplay_control.h"
#include "screens/panel_pause_controll.h"
#include "sound/audio_manager.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;
constexpr float kFrame = 1.f / 60.f;

// The cast is to a reference, so a popup of another type throws std::bad_cast here instead of
// giving a null pointer that fails later.
PanelPauseControll& PausePanel() {
    return dynamic_cast<PanelPauseControll&>(*Play().PausePopup);
}

// The knob is the parent node of the switch's animator. Its local x lies at kSwitchTravel when
// sound is on and at -kSwitchTravel when it is off.
float KnobX() {
    return PausePanel().AnimatorSound->parent()->localPosition().x;
}

// A missing popup counts as hidden. Visibility is read through the hierarchy, so a popup that is
// active under an inactive parent is hidden too.
bool Shown(const Node* n) {
    return n != nullptr && n->activeInHierarchy();
}

// The sounds asked for since the first `from`.
std::vector<std::string> SoundsSince(const GameHarness& h, size_t from) {
    // Both iterators below must come from the same vector, so the log is held in one local. `from`
    // must not exceed its size; callers pass a size read earlier in the test.
    const std::vector<std::string> all = h.Sounds();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

// The record as the store holds it now, flushed: what a relaunch would read.
DataSaveModule StoredRecord(GameHarness& h) {
    // An expectation and not an assertion: the ASSERT macros need a function that returns void.
    EXPECT_EQ(h.game().settings().PendingCount(), 0u);
    const std::optional<std::string> json = Base64Decode(h.game().settings().GetString("odvuzhy"));
    // Text that does not decode and JSON that does not parse both leave `record` empty, so the one
    // check below covers both.
    std::optional<DataSaveModule> record =
        json ? DataSaveModule::FromJson(*json) : std::optional<DataSaveModule>();
    if (!record) throw HarnessFailure("the store holds no readable record");
    return *record;
}

struct OpenPanel {
    const char* name;
    std::vector<const char*> clicks;  // from the board to the open panel
    // True when the clicks end on the pause popup, false when they end on the quit popup. The test
    // expects exactly one of the two to be visible.
    bool pauseShown;
    friend void PrintTo(const OpenPanel& p, std::ostream* os) { *os << p.name; }
};

class InputBlock : public ::testing::TestWithParam<OpenPanel> {};

// Takes the sound count and the play time once the panel is open, then tries a pick-up and the
// three top bar buttons, and expects both values and the visible popup to be unchanged.
TEST_P(InputBlock, NoPieceCanBePickedUpAndTheTopBarIsInertAndSilentWhileThePanelIsOpen) {
    const OpenPanel& panel = GetParam();
    GameHarness h;
    h.LaunchToPlay();
    for (const char* name : panel.clicks) h.Click(name);
    ASSERT_TRUE(Play().isFailed);
    const size_t sounds = h.Sounds().size();
    const float timePlay = Play().TimePlay;

    const int slot = h.FirstWaitingSlot();
    // Pressing on a waiting piece would normally hide it in its slot and show moveBlock. Here the
    // piece must stay and moveBlock must remain inactive.
    h.Press(Play().listStartBlock[static_cast<size_t>(slot)]->position());
    EXPECT_FALSE(Play().moveBlock->activeSelf());
    EXPECT_TRUE(Play().listStartBlock[static_cast<size_t>(slot)]->activeSelf());
    h.Release();
    for (const char* button : {"ShowPauseMenu", "ChooseTheme", "ChooseCharacter"}) h.Click(button);

    EXPECT_EQ(SoundsSince(h, sounds), std::vector<std::string>{});
    EXPECT_EQ(Shown(Play().PausePopup), panel.pauseShown);
    EXPECT_EQ(Shown(Play().QuitGamePopup), !panel.pauseShown);
    EXPECT_TRUE(Play().isFailed);
    // Play's clock stands still behind the panel.
    EXPECT_EQ(Play().TimePlay, timePlay);
    EXPECT_TRUE(h.Dump()["topBar"]["isShowingPauseMenu"]);
}

INSTANTIATE_TEST_SUITE_P(Panels, InputBlock,
                         ::testing::Values(OpenPanel{"Pause", {"ShowPauseMenu"}, true},
                                           OpenPanel{
                                               "Quit", {"ShowPauseMenu", "ButtonQuit"}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SwitchLook {
    bool soundOn;
    const char* state;
    float knobX;
    friend void PrintTo(const SwitchLook& l, std::ostream* os) { *os << l.state; }
};

class PauseOpening : public ::testing::TestWithParam<SwitchLook> {};

TEST_P(PauseOpening, ShowsTheSwitchInTheSavedSettingsLookAtOnce) {
    const SwitchLook& look = GetParam();
    GameHarness h;
    // The record is changed before the launch, so the game starts with this setting and the switch
    // is never clicked in this test.
    h.EditRecord([&look](DataSaveModule& r) { r.isSoundOn = look.soundOn; });
    h.LaunchToPlay();
    // A press without its release, because a full click takes two frames and would step past the
    // frame in which the panel opens.
    h.Press(h.game().world().screenRoot().Find("ShowPauseMenu")->position());
    // In the frame the panel opens, before any of its animations has run.
    EXPECT_EQ(PausePanel().AnimatorSound->currentState(), look.state);
    // A normalized time of 1 is the end of the animation state: the switch is already at rest and
    // does not slide in from the other side.
    EXPECT_EQ(PausePanel().AnimatorSound->normalizedTime(), 1);
    EXPECT_FLOAT_EQ(KnobX(), look.knobX);
    h.Release();
    h.Frames(10);
    // The same position ten frames later shows that no late animation moves the knob.
    EXPECT_FLOAT_EQ(KnobX(), look.knobX);
}

INSTANTIATE_TEST_SUITE_P(Play, PauseOpening,
                         ::testing::Values(SwitchLook{true, "SoundOn", kSwitchTravel},
                                           SwitchLook{false, "SoundOff", -kSwitchTravel}),
                         [](const auto& p) { return std::string(p.param.state); });

TEST(PauseTest, TheSoundSwitchPressedTwiceSavesEachSettingAndSetsOnlyTheEffectsVolume) {
    GameHarness h;
    h.LaunchToPlay();
    h.Click("ShowPauseMenu");
    const size_t sounds = h.Sounds().size();
    const AudioManager& audio = *AudioManager::instance;
    // The steps below switch off first and then on, so they only make sense from a start with
    // sound on.
    ASSERT_EQ(audio.soundVolume(), 1);

    struct Step {
        bool soundOn;
        float volume;
        const char* state;
        float knobX;
    };
    const Step steps[] = {{false, 0, "SoundOff", -kSwitchTravel},
                          {true, 1, "SoundOn", kSwitchTravel}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        const size_t before = h.Sounds().size();
        h.Click("ButtonSound");
        EXPECT_EQ(GameManager::instance->dataSave->isSoundOn, s.soundOn);
        EXPECT_EQ(StoredRecord(h).isSoundOn, s.soundOn);
        // The music setting stays on in the record while the music volume stays 0, so a switch
        // that touched either of them would fail here.
        EXPECT_TRUE(StoredRecord(h).isMusicOn);
        EXPECT_EQ(audio.soundVolume(), s.volume);
        EXPECT_EQ(audio.musicVolume(), 0);
        // The switch's own click, and no button sound.
        EXPECT_EQ(SoundsSince(h, before), std::vector<std::string>{"AC_OnOff"});
        // The knob slides over from the other end.
        EXPECT_EQ(PausePanel().AnimatorSound->currentState(), s.state);
        // Strictly between 0 and 1 means the slide is under way just after the click; the 0.3
        // seconds below let it finish.
        EXPECT_GT(PausePanel().AnimatorSound->normalizedTime(), 0);
        EXPECT_LT(PausePanel().AnimatorSound->normalizedTime(), 1);
        h.Wait(0.3);
        EXPECT_FLOAT_EQ(KnobX(), s.knobX);
    }
    // Counted from the open panel, two presses give two sounds in all, so nothing was played
    // during the waits either.
    EXPECT_EQ(SoundsSince(h, sounds).size(), 2u);
    EXPECT_TRUE(Shown(Play().PausePopup));
}

TEST(PauseTest, QuitThenNoGoesBackToTheGameWhichTakesAPickUpAndPausesAgain) {
    GameHarness h;
    h.LaunchToPlay();
    const size_t sounds = h.Sounds().size();
    h.Click("ShowPauseMenu");
    h.Click("ButtonQuit");
    EXPECT_FALSE(Shown(Play().PausePopup));
    EXPECT_TRUE(Shown(Play().QuitGamePopup));
    EXPECT_TRUE(Play().isFailed);
    h.Click("BNo");
    // The whole list is compared, so an additional or missing sound fails as well as a wrong one.
    EXPECT_EQ(SoundsSince(h, sounds),
              (std::vector<std::string>{"AC_BUTTON", "AC_Popup_Open_Close", "AC_BUTTON"}));
    EXPECT_FALSE(Shown(Play().QuitGamePopup));
    EXPECT_FALSE(Play().isFailed);

    const int slot = h.FirstWaitingSlot();
    h.Press(Play().listStartBlock[static_cast<size_t>(slot)]->position());
    EXPECT_TRUE(Play().moveBlock->activeSelf());
    EXPECT_EQ(h.Sounds().back(), "AC_TAKE_BLOCK");
    // The piece is let go and given time to settle, so that the second pause starts from a board
    // at rest.
    h.Release();
    h.Wait(0.8);

    h.Click("ShowPauseMenu");
    EXPECT_TRUE(Shown(Play().PausePopup));
    EXPECT_TRUE(Play().isFailed);
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
}

TEST(PauseTest, RestartStartsANewGameWithThePlayTimeFromZeroAndTheBoardTakesADrop) {
    GameHarness h;
    // The score starts at 50 with a best of 80, and one bar of three does not carry it past 80.
    // The best label must therefore still read 80 after the restart.
    h.PlayFrom({.ids = {kBar3Across, kBar3Down, kSquare3}, .score = 50, .best = 80});
    h.Drag(0, 3, 3);
    h.Wait(1);
    // Makes sure there is enough play time for the reset to show: the check below expects about
    // 2/60, or 0.033 seconds.
    ASSERT_GT(Play().TimePlay, 1.5f);
    h.Click("ShowPauseMenu");
    const size_t sounds = h.Sounds().size();
    h.Click("ButtonRestart");

    // Play ran again in the two frames of the click.
    EXPECT_NEAR(Play().TimePlay, 2 * kFrame, 1e-5f);
    EXPECT_FALSE(Play().isFailed);
    EXPECT_FALSE(Shown(Play().PausePopup));
    EXPECT_EQ(Play().score(), 0);
    const auto bar = h.Dump()["topBar"];
    EXPECT_EQ(bar["score"], "0");
    EXPECT_EQ(bar["best"], "80");
    // Only the button sound is ruled out, since the new game may add sounds of its own.
    for (const std::string& s : SoundsSince(h, sounds)) EXPECT_NE(s, "AC_BUTTON");

    // The sweep wipes the board and deals three pieces.
    h.FramesUntil(
        [] {
            for (const Block* b : Play().listStartBlock) {
                if (!b->activeSelf()) return false;
            }
            return true;
        },
        120);
    // The pieces are active before they have finished appearing, so the drag waits a little
    // longer.
    h.Wait(0.3);
    EXPECT_TRUE(h.FilledCells().empty());
    // Every shape fits the middle of an empty board. (The fresh pieces' fit lists are still the
    // last game's until a drop checks them again, so they cannot choose the cell.)
    h.Drag(0, 3, 3);
    EXPECT_FALSE(h.FilledCells().empty());
    EXPECT_GT(Play().score(), 0);
}

TEST(PauseTest, RestartRightAfterADropRecordsTheBestThatDropReached) {
    GameHarness h;
    h.PlayFrom({.ids = {kBar3Across, kBar3Down, kSquare3}, .best = 2});
    // Restart comes within the drop's follow-up, before its snapshot.
    h.DropAt(0, 3, 3);
    h.Click("ShowPauseMenu");
    h.Click("ButtonRestart");
    h.Wait(1);

    EXPECT_EQ(Play().score(), 0);
    EXPECT_EQ(StoredRecord(h).bestScore, 3);
}

TEST(PauseTest, ThePauseButtonAfterALostGameDoesNothingButNoteThePress) {
    GameHarness h;
    // No square of two fits on the checkerboard: the game restored from it is over.
    h.Plant({.rows = kCheckerboard, .ids = {kSquare2, kSquare2, kSquare2}});
    h.Launch();
    h.RunToPlayScreen();
    ASSERT_TRUE(Play().isLost());
    const size_t sounds = h.Sounds().size();
    h.Click("ShowPauseMenu");
    h.Key("Escape");
    h.Frames(1);
    EXPECT_FALSE(Shown(Play().PausePopup));
    EXPECT_FALSE(Shown(Play().LosePopup));
    EXPECT_EQ(SoundsSince(h, sounds), std::vector<std::string>{});
    // The flag records the press although no panel opened, so it cannot be read as proof that the
    // pause popup is visible.
    EXPECT_TRUE(h.Dump()["topBar"]["isShowingPauseMenu"]);
}

TEST(TopBarTest, TheBestLabelKeepsItsStartValueWhileTheScorePassesIt) {
    GameHarness h;
    // With a best of 2, the two bars of three bring the score to 6. The saved best follows to 6,
    // while the label keeps 2.
    h.PlayFrom({.ids = {kBar3Across, kBar3Down, kSquare3}, .best = 2});
    EXPECT_EQ(h.Dump()["topBar"]["best"], "2");
    h.Drag(0, 3, 3);
    h.Drag(1, 6, 6);
    const auto d = h.Dump();
    EXPECT_EQ(d["topBar"]["score"], "6");
    EXPECT_EQ(d["topBar"]["best"], "2");
    EXPECT_EQ(d["dataSave"]["bestScore"], 6);
}

TEST(QuitTest, YesQuitsTheGameWithTheLastMoveSaved) {
    GameHarness h;
    h.LaunchToPlay();
    // The first cell from the piece's own fit list is a legal drop whichever piece was dealt.
    const Grid& at = *Play().listStartBlock[0]->listGridsCanMatch.front();
    h.Drag(0, at.X, at.Y);
    const auto filled = h.FilledCells();
    ASSERT_FALSE(filled.empty());
    h.Click("ShowPauseMenu");
    h.Click("ButtonQuit");
    // Opening the quit popup must not end the game by itself; only the answer does.
    EXPECT_FALSE(h.game().finished());
    h.Click("BYes");
    EXPECT_TRUE(h.game().platform().quitRequested());
    EXPECT_TRUE(h.game().finished());
    EXPECT_EQ(h.Sounds().back(), "AC_BUTTON");
    EXPECT_TRUE(h.Dump()["platform"]["quitRequested"]);

    // A second launch from the same harness must restore the board noted before the quit.
    h.Quit();
    h.Launch();
    h.RunToPlayScreen();
    EXPECT_EQ(h.FilledCells(), filled);
}

// Ways a run ends within a drop's 0.45 s follow-up, before its snapshot: the quit panel's Yes, and
// the run's own end, as closing the window or SIGTERM end it.
TEST(QuitTest, EndingWithinADropsFollowUpKeepsTheDrop) {
    struct Ending {
        const char* name;
        void (*end)(GameHarness&);
    };
    for (const Ending& ending : {Ending{"Yes",
                                        [](GameHarness& h) {
                                            h.Click("ShowPauseMenu");
                                            h.Click("ButtonQuit");
                                            h.Click("BYes");
                                        }},
                                 Ending{"the run's end", [](GameHarness&) {}}}) {
        SCOPED_TRACE(ending.name);
        GameHarness h;
        h.PlayFrom({.ids = {kBar3Across, kBar3Down, kSquare3}, .score = 10, .best = 11});
        h.DropAt(0, 3, 3);
        const auto filled = h.FilledCells();
        ending.end(h);
        h.Quit();

        h.Launch();
        h.RunToPlayScreen();
        EXPECT_EQ(h.FilledCells(), filled);
        EXPECT_EQ(Play().score(), 13);
        EXPECT_EQ(h.Dump()["dataSave"]["bestScore"], 13);
        EXPECT_FALSE(Play().listStartBlock[0]->activeSelf()) << "the piece was played";
        EXPECT_TRUE(Play().listStartBlock[1]->activeSelf());
    }
}

TEST(QuitTest, YesEndsTheRunBeforeTheScriptDoes) {
    TempDir dir;
    const auto script = dir / "quit.txt";
    {
        // The inner block closes the stream, so the script is fully written before the other
        // process reads it.
        std::ofstream out(script);
        // Run to its end, the script would take 300 + 3 * 2 + 600 = 906 frames, so the trailing
        // 600 make a quit that does not stop the run easy to see.
        out << "frames 300\nclick ShowPauseMenu\nclick ButtonQuit\nclick BYes\nframes 600\n";
    }
    const auto dump = dir / "dump.json";
    const CommandResult r = RunTessaro({"--headless", "--data-dir", (dir / "data").string(),
                                        "--script", script.string(), "--dump", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    const auto d = nlohmann::json::parse(in);
    // 300 frames, two clicks of two frames each, and the frame in which Yes was pressed.
    EXPECT_EQ(d["frame"], 305);
    EXPECT_TRUE(d["platform"]["quitRequested"]);
}
}  // namespace
