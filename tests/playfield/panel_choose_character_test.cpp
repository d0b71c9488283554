/*
 * Checks the character chooser: which cards the best score opens, what opening the panel does, and
 * how a choice reaches the record, the store and the figure beside the board. The fixture wires up
 * the panel by hand, with each card's place in the lists equal to its character's id. Tests change
 * the record and call Open, which makes the panel read it afresh. SetCharacterHandle changes the
 * figure without saving, while ButtonSetCharacter also saves the record and plays a sound.
 */
#include "screens/panel_choose_character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/character_unlocks.h"
#include "engine/io/digest.h"
#include "tests/playfield/playfield_fixture.h"

namespace {
constexpr Color kGray{0.5f, 0.5f, 0.6f, 1};

// A skeleton of one bone whose idle is named after the character, so a test can tell them apart.
std::shared_ptr<const SkeletonData> Character(int id) {
    // Each call makes a new object, and the tests compare skeletons by pointer, so a match means
    // the very entry of ListCharacter and not a look-alike.
    auto data = std::make_shared<SkeletonData>();
    data->bones.push_back({.name = "body" + std::to_string(id)});
    data->animations = {{"idle1", 1, {}}, {"happy", 1, {}}};
    return data;
}

// The chooser as the layout builds it, on the cut-down play screen: eleven buttons in a row.
struct PanelChooseCharacterTest : PlayfieldTest {
    // Starts with a skeleton that is in no list, so it cannot pass for one the panel has set.
    SkeletonView& beside = world.screenRoot().AddChild<SkeletonView>(Character(99));
    Node& badge = world.screenRoot().AddChild<Node>("NotificationCharacter");
    PanelChooseCharacter& panel =
        world.screenRoot().AddChild<PanelChooseCharacter>(game, services.log);
    SpriteRef usingIcon = std::make_shared<Sprite>("Using", 1.5f, 0.5f, [](Pixmap&) {});
    SpriteRef usedIcon = std::make_shared<Sprite>("Used", 1.2f, 0.4f, [](Pixmap&) {});

    PanelChooseCharacterTest() {
        manager.dataSave.emplace();
        game.NotificationCharacter = &badge;
        game.character = &beside;
        panel.CharacterGamePlay = &beside;
        panel.ImgSelect = &panel.AddChild<Node>("ImgSelect");
        panel.ColorGray = kGray;
        panel.Using = usingIcon;
        panel.Used = usedIcon;
        panel.CountCharacterActive = &panel.AddChild<TextLabel>("CountCharacterActive");
        for (int id = 0; id < kCharacterCount; ++id) {
            panel.ListCharacter.push_back(Character(id));
            CharacterButton b;
            b.button =
                &panel.AddChild<Button>("ButtonSetCharacter" + std::to_string(id), nullptr, [] {});
            // Cards stand 2 apart, so the position of the selection frame tells which card it is
            // on: card 4 is at x = 8.
            b.button->setLocalPosition({static_cast<float>(id) * 2, 1, 0});
            b.image = &b.button->AddChild<SpriteView>("Stage");
            b.selectMark = &b.button->AddChild<SpriteView>("SelectMark");
            b.preview = &b.button->AddChild<SkeletonView>(Character(id));
            b.status = &b.button->AddChild<SpriteView>("Status");
            b.lock = &b.button->AddChild<Node>("Lock");
            panel.ListButtonCharacter.push_back(b);
        }
        // A copy of the last card that points at the same nodes, so a change made through either
        // shows in both.
        panel.ButtonCharacterAds = panel.ListButtonCharacter.back();
        panel.SetActive(false);
    }

    DataSaveModule& record() { return *manager.dataSave; }
    const CharacterButton& Card(int id) {
        return panel.ListButtonCharacter[static_cast<size_t>(id)];
    }
    void Open() {
        // Hiding first gives a real change from hidden to shown even when an earlier case left the
        // panel open.
        panel.SetActive(false);
        panel.SetActive(true);
    }
    // Whether the button shows its character as open, in every way the button shows it.
    void ExpectOpen(int id, bool open) {
        const CharacterButton& b = Card(id);
        const Color tint = open ? Color{1, 1, 1, 1} : kGray;
        EXPECT_EQ(b.button->interactable, open) << id;
        EXPECT_EQ(b.lock->activeSelf(), !open) << id;
        EXPECT_EQ(b.status->activeSelf(), open) << id;
        for (const Color c :
             {b.button->color, b.image->color, b.selectMark->color, b.preview->color}) {
            EXPECT_TRUE(c.r == tint.r && c.g == tint.g && c.b == tint.b && c.a == tint.a) << id;
        }
    }
    // The record as the store holds it, committed.
    DataSaveModule Stored() {
        // The store keeps the record as JSON in Base64. Text that fails to decode or parse ends in
        // the throw below, which fails the test instead of handing back an empty record.
        const auto json = Base64Decode(services.settings->GetString("odvuzhy"));
        const auto r = json ? DataSaveModule::FromJson(*json) : std::nullopt;
        if (!r) throw std::runtime_error("no stored record");
        return *r;
    }
};
}  // namespace

// Best scores at and just below each threshold: the character opens at the threshold itself.
TEST_F(PanelChooseCharacterTest, EachCharacterOpensAtItsThresholdExactly) {
    struct Case {
        int best;
        int id;
        bool open;
        const char* count;
    };
    // The count is the two characters open at every score here plus the thresholds reached: at
    // 1500 ids 1, 2 and 3 have opened, so 2 + 3 = 5.
    const Case cases[] = {
        {499, 1, false, "2/11"},  {500, 1, true, "3/11"},    {999, 2, false, "3/11"},
        {1000, 2, true, "4/11"},  {1499, 3, false, "4/11"},  {1500, 3, true, "5/11"},
        {1999, 4, false, "5/11"}, {2000, 4, true, "6/11"},   {2499, 5, false, "6/11"},
        {2500, 5, true, "7/11"},  {2999, 6, false, "7/11"},  {3000, 6, true, "8/11"},
        {4999, 7, false, "8/11"}, {5000, 7, true, "9/11"},   {6999, 8, false, "9/11"},
        {7000, 8, true, "10/11"}, {8999, 9, false, "10/11"}, {9000, 9, true, "11/11"},
    };
    // The scores rise from case to case on one and the same panel, so a card locked in one case
    // has to open in the next.
    for (const Case& c : cases) {
        record().bestScore = c.best;
        Open();
        ExpectOpen(c.id, c.open);
        EXPECT_EQ(panel.CountCharacterActive->text, c.count) << c.best;
        // Every character below stays open, the next one up stays locked.
        if (c.id > 1) ExpectOpen(c.id - 1, true);
        // Stops at 9 because the card after it is the bonus character, which is not locked.
        if (c.id < 9) ExpectOpen(c.id + 1, false);
        // The first and the bonus character are open whatever the score.
        EXPECT_TRUE(Card(0).button->interactable);
        EXPECT_FALSE(Card(kCharacterAds).lock->activeSelf());
        EXPECT_TRUE(Card(kCharacterAds).status->activeSelf());
    }
}

TEST_F(PanelChooseCharacterTest, OpeningClearsTheBadgeFramesTheSavedCharacterAndBlocksInput) {
    // Starts at 1 so that clearing it can be seen; the default of -1 below tells a stored 0 from a
    // missing key.
    services.settings->SetInt("notificationCharacter", 1);
    record().IdCharacter = 4;
    record().bestScore = 2000;
    Open();
    EXPECT_EQ(services.settings->GetInt("notificationCharacter", -1), 0);
    EXPECT_FALSE(badge.activeSelf());
    ExpectVec(panel.ImgSelect->position(), Card(4).button->position());
    // The panel uses the game's failed flag to block play while it is open, so ButtonOk has to
    // lower it again.
    EXPECT_TRUE(game.isFailed);

    panel.ButtonOk();
    EXPECT_FALSE(game.isFailed);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_BUTTON});
    EXPECT_EQ(services.settings->GetInt("notificationCharacter", -1), 0);
}

TEST_F(PanelChooseCharacterTest, ChoosingSavesTheRecordAndPutsTheCharacterBesideTheBoard) {
    record().bestScore = 1500;
    // Puts character 0 beside the board first, so that the choice of 3 has something to replace.
    panel.SetCharacterHandle(0);
    Open();
    panel.ButtonSetCharacter(3);

    EXPECT_EQ(record().IdCharacter, 3);
    EXPECT_EQ(Stored().IdCharacter, 3);
    // Nothing waits to be written, so the choice is committed by the time the click returns.
    EXPECT_EQ(services.settings->PendingCount(), 0u);
    EXPECT_EQ(beside.skeleton(), panel.ListCharacter[3]);
    EXPECT_EQ(beside.CurrentAnimation(0), "idle1");
    EXPECT_EQ(panel.idInUse(), 3);
    ExpectVec(panel.ImgSelect->position(), Card(3).button->position());
    // Goes over all the cards, since a card that is not chosen must show neither the mark nor the
    // icon of the one in use.
    for (int id = 0; id < kCharacterCount; ++id) {
        EXPECT_EQ(Card(id).selectMark->activeSelf(), id == 3) << id;
        EXPECT_EQ(Card(id).status->sprite, id == 3 ? usingIcon : usedIcon) << id;
    }
    EXPECT_TRUE(Card(3).image->activeSelf());
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_BUTTON});

    // The bonus button does just the same with the id it passes.
    panel.ButtonSetCharacterAds(kCharacterAds);
    EXPECT_EQ(Stored().IdCharacter, kCharacterAds);
    EXPECT_EQ(beside.skeleton(), panel.ListCharacter[kCharacterAds]);
    ExpectVec(panel.ImgSelect->position(), Card(kCharacterAds).button->position());
    EXPECT_EQ(audio.played().size(), 2u);
}

TEST_F(PanelChooseCharacterTest, PuttingTheSavedCharacterBesideTheBoardNeitherSavesNorSounds) {
    panel.SetCharacterHandle(6);
    EXPECT_EQ(beside.skeleton(), panel.ListCharacter[6]);
    EXPECT_EQ(beside.CurrentAnimation(0), "idle1");
    EXPECT_TRUE(audio.played().empty());
    // The key is absent, so nothing was saved, and the record still names character 0 though 6 is
    // shown.
    EXPECT_FALSE(services.settings->HasKey("odvuzhy"));
    EXPECT_EQ(record().IdCharacter, 0);
}

// A damaged or edited record may name a character there is none of.
TEST_F(PanelChooseCharacterTest, ASavedIdNoCharacterHasShowsTheFirstAndSaysSoOnce) {
    // One past the last id, one below the first, and one far out.
    for (int saved : {11, -1, 1000000}) {
        const size_t lines = services.log.Lines().size();
        record().IdCharacter = saved;
        panel.SetCharacterHandle(saved);
        EXPECT_EQ(beside.skeleton(), panel.ListCharacter[0]) << saved;
        EXPECT_EQ(panel.idInUse(), 0);
        ASSERT_EQ(services.log.Lines().size(), lines + 1);
        EXPECT_EQ(services.log.Lines().back(),
                  "character: the saved character " + std::to_string(saved) +
                      " is not one of 0 to 10; character 0 is shown instead");
        // Opening the panel falls back to card 0 as well, without logging a second time.
        Open();
        ExpectVec(panel.ImgSelect->position(), Card(0).button->position());
        // The record keeps what it had until the player chooses.
        EXPECT_EQ(record().IdCharacter, saved);
        EXPECT_EQ(services.log.Lines().size(), lines + 1);
    }
}
