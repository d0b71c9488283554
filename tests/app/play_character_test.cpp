/*
 * Plays through the character chooser by clicking its cards and checks the outcome in the dump, in
 * the stored record and on the play screen's skeleton. Tests that need a certain start edit the
 * record before launching. Those about lasting effects launch again and look once more, which
 * tells a saved change from one that lived only on screen. The chooser can be reached only once
 * the play screen is up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boot/game_manager.h"
#include "engine/io/digest.h"
#include "playfield/gameplay_control.h"
#include "screens/panel_choose_character.h"
#include "tests/support/game_harness.h"

namespace {
// Looked up afresh at each call, so it also serves after a relaunch; a missing panel throws
// instead of handing back a null.
PanelChooseCharacter& Chooser() {
    auto* panel = dynamic_cast<PanelChooseCharacter*>(Play().PanelChooseCharacter);
    if (panel == nullptr) throw HarnessFailure("the play screen has no character chooser");
    return *panel;
}

// The record as the store holds it.
DataSaveModule Stored(GameHarness& h) {
    // Goes to the settings and not to the dump's dataSave, so it shows what was really written.
    // Text that does not decode and a record that does not parse end in the same exception.
    const auto json = Base64Decode(h.game().settings().GetString("odvuzhy"));
    const auto record = json ? DataSaveModule::FromJson(*json) : std::nullopt;
    if (!record) throw HarnessFailure("the store holds no readable record");
    return *record;
}

long Count(const std::vector<std::string>& items, const std::string& item) {
    return std::count(items.begin(), items.end(), item);
}
}  // namespace

TEST(CharacterChooserTest, ANewPlayerSeesTwoOfElevenAndCannotPickALockedOne) {
    GameHarness h;
    h.LaunchToPlay();
    h.Click("ChooseCharacter");
    auto d = h.Dump();
    EXPECT_EQ(d["character"]["count"], "2/11");
    EXPECT_EQ(d["character"]["open"], (std::vector<int>{0, 10}));
    EXPECT_EQ(d["character"]["framed"], 0);
    EXPECT_TRUE(d["play"]["popups"]["PanelChooseCharacter"]);
    // The chooser sets isFailed while it is open, though no game was lost, and OK clears it again.
    EXPECT_TRUE(d["play"]["isFailed"]);

    // A press on a locked card must also stay silent, so the number of sounds is taken before it.
    const auto sounds = h.Sounds().size();
    h.Click("ButtonSetCharacter1");
    d = h.Dump();
    EXPECT_EQ(d["character"]["inUse"], 0);
    EXPECT_EQ(d["dataSave"]["IdCharacter"], 0);
    EXPECT_EQ(h.Sounds().size(), sounds);

    h.Click("ButtonSetCharacterAds10");
    d = h.Dump();
    EXPECT_EQ(d["character"]["inUse"], 10);
    EXPECT_EQ(d["character"]["framed"], 10);
    EXPECT_EQ(d["dataSave"]["IdCharacter"], 10);

    h.Click("ButtonOkCharacter");
    d = h.Dump();
    EXPECT_FALSE(d["play"]["popups"]["PanelChooseCharacter"]);
    EXPECT_FALSE(d["play"]["isFailed"]);
    EXPECT_EQ(Count(h.Sounds(), "AC_BUTTON"), 3);  // the top bar's button, the bonus card, OK
}

TEST(CharacterChooserTest, OpeningClearsTheBadgeAndItsKeyEvenWhenClosedWithoutChoosing) {
    GameHarness h;
    // The edit also plants the badge's key, which lives in the settings beside the record and not
    // in it.
    h.EditRecord([&h](DataSaveModule& r) {
        r.IsNotToturial = true;
        h.game().settings().SetInt("notificationCharacter", 1);
    });
    h.Launch();
    h.RunToPlayScreen();
    h.Frames(2);
    EXPECT_TRUE(h.Dump()["character"]["badge"]);

    h.Click("ChooseCharacter");
    auto d = h.Dump();
    EXPECT_FALSE(d["character"]["badge"]);
    EXPECT_EQ(d["character"]["notificationCharacter"], 0);
    h.Click("ButtonOkCharacter");
    d = h.Dump();
    EXPECT_FALSE(d["character"]["badge"]);
    EXPECT_EQ(d["character"]["notificationCharacter"], 0);
    EXPECT_EQ(d["dataSave"]["IdCharacter"], 0);

    // A second launch shows that the cleared key was kept, not just the badge hidden.
    h.Launch();
    h.RunToPlayScreen();
    h.Frames(2);
    EXPECT_FALSE(h.Dump()["character"]["badge"]);
}

TEST(CharacterChooserTest, TheChosenCharacterIsSavedAtOnceAndIdlesThereAfterARelaunch) {
    GameHarness h;
    // With this best score nine of the eleven are open, character 7 among them.
    h.EditRecord([](DataSaveModule& r) { r.bestScore = 5000; });
    h.LaunchToPlay();
    h.Click("ChooseCharacter");
    EXPECT_EQ(h.Dump()["character"]["count"], "9/11");
    h.Click("ButtonSetCharacter7");
    // Saved by the press itself, committed: nothing waits for a later save.
    EXPECT_EQ(Stored(h).IdCharacter, 7);
    EXPECT_EQ(h.game().settings().PendingCount(), 0u);
    // The play screen's character takes the very skeleton listed in the chooser under the same id.
    EXPECT_EQ(Play().character->skeleton(), Chooser().ListCharacter[7]);
    h.Click("ButtonOkCharacter");

    h.Launch();
    h.RunToPlayScreen();
    h.Frames(20);
    auto d = h.Dump();
    EXPECT_EQ(d["character"]["inUse"], 7);
    EXPECT_EQ(d["character"]["animation"], "idle1");
    EXPECT_EQ(Play().character->skeleton(), Chooser().ListCharacter[7]);
    h.Click("ChooseCharacter");
    EXPECT_EQ(h.Dump()["character"]["framed"], 7);
}

// A damaged or edited record may hold an id no character has.
TEST(CharacterChooserTest, ASavedIdNoCharacterHasStartsWithTheFirstAndSaysSoOnce) {
    GameHarness h;
    h.EditRecord([](DataSaveModule& r) { r.IdCharacter = 42; });
    h.LaunchToPlay();
    const std::string line =
        "character: the saved character 42 is not one of 0 to 10; character 0 is shown instead";
    EXPECT_EQ(Count(h.game().log().Lines(), line), 1);
    h.Click("ChooseCharacter");
    auto d = h.Dump();
    EXPECT_EQ(d["character"]["inUse"], 0);
    EXPECT_EQ(d["character"]["framed"], 0);
    EXPECT_EQ(d["character"]["animation"], "idle1");
    // The fallback is for show only: character 0 is in use while the record keeps its 42.
    EXPECT_EQ(d["dataSave"]["IdCharacter"], 42);
    EXPECT_EQ(Play().character->skeleton(), Chooser().ListCharacter[0]);

    // Character 0 is already in use, yet pressing its card still saves, and that is what replaces
    // the 42.
    h.Click("ButtonSetCharacter0");
    EXPECT_EQ(Stored(h).IdCharacter, 0);
}

// The bonus character's card performs: it struts, then cheers or poses at the draw.
TEST(CharacterChooserTest, TheBonusCharactersCardPerformsThroughItsAnimationsEvents) {
    GameHarness h;
    h.LaunchToPlay();
    h.Click("ChooseCharacter");
    auto* preview = dynamic_cast<SkeletonView*>(
        Play().PanelChooseCharacter->Find("ButtonSetCharacterAds10")->Find("Preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->CurrentAnimation(0), "foster");
    h.Wait(3.3);
    const std::string action = preview->CurrentAnimation(0);
    // Either action passes, since the test does not fix the draw.
    EXPECT_TRUE(action == "happy" || action == "press2") << action;
    // By now the action has ended and the strut is back, so the card performs in a cycle.
    h.Wait(3);
    EXPECT_EQ(preview->CurrentAnimation(0), "foster");
}
