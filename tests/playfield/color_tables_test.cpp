/*
 * Checks the lookup tables that turn a block colour or a text effect type into its sprite. Each
 * test fills a table's public lists by hand and then queries it, expecting the first matching
 * entry, or null where there is none. The tables also register themselves in a static instance
 * pointer, so the tests that read it depend on when each table is built and destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "playfield/block_color.h"
#include "playfield/text_effect.h"

namespace {
// The drawing callback does nothing, since only identity matters here: SpriteRefs compare by
// pointer, so two sprites are equal only if they came from the same call.
SpriteRef MakeSprite(const char* name) {
    return std::make_shared<Sprite>(name, 1.f, 1.f, [](Pixmap&) {});
}
}  // namespace

TEST(BlockColorDefineTest, TheFirstEntryOfAColourGivesItsSpriteAndBreakEffect) {
    BlockColorDefine table;
    const SpriteRef first = MakeSprite("first"), second = MakeSprite("second");
    const SpriteRef other = MakeSprite("other"), particle = MakeSprite("particle");
    // BC_3 appears twice, behind another colour, so neither taking the top row nor letting a later
    // duplicate win would pass. The second BC_3 entry has a null particle, which would show up in
    // the effect as well.
    table.listBlockColorStruct = {{BlockColor::BC_1, other, {nullptr, {}}},
                                  {BlockColor::BC_3, first, {particle, {0.5f, 0, 0, 1}}},
                                  {BlockColor::BC_3, second, {nullptr, {}}}};

    EXPECT_EQ(table.GetBlockSpriteByColor(BlockColor::BC_3), first);
    const BreakEffect* effect = table.GetBreakEffectByColor(BlockColor::BC_3);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->particle, particle);
    EXPECT_FLOAT_EQ(effect->color.r, 0.5f);
}

TEST(BlockColorDefineTest, AColourWithoutAnEntryHasNoSpriteAndNoBreakEffect) {
    BlockColorDefine table;
    table.listBlockColorStruct = {{BlockColor::BC_0, MakeSprite("zero"), {nullptr, {}}}};
    EXPECT_EQ(table.GetBlockSpriteByColor(BlockColor::BC_4), nullptr);
    EXPECT_EQ(table.GetBreakEffectByColor(BlockColor::BC_4), nullptr);
}

// The colour-blind look is a table of its own: switching reads it, and a sprite of either table
// finds its colour's twin in the table in use.
TEST(BlockColorDefineTest, TheColourBlindSwitchChoosesTheTableAndMapsEitherLooksSpritesToIt) {
    BlockColorDefine table;
    const SpriteRef jewel1 = MakeSprite("jewel1"), jewel4 = MakeSprite("jewel4");
    const SpriteRef marked1 = MakeSprite("marked1"), marked4 = MakeSprite("marked4");
    const SpriteRef shard = MakeSprite("shard"), markedShard = MakeSprite("markedShard");
    const SpriteRef cell = MakeSprite("cell");
    // Both colours share one shard within a table, so the break effect tells which table was read,
    // while the sprites tell both table and colour.
    table.listBlockColorStruct = {{BlockColor::BC_1, jewel1, {shard, {}}},
                                  {BlockColor::BC_4, jewel4, {shard, {}}}};
    table.listBlockColorStructColourBlind = {{BlockColor::BC_1, marked1, {markedShard, {}}},
                                             {BlockColor::BC_4, marked4, {markedShard, {}}}};
    EXPECT_FALSE(table.colourBlind());

    // On comes first and off second, so the return to the ordinary table is tested too, not just
    // the initial state.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        table.SetColourBlind(on);
        EXPECT_EQ(table.colourBlind(), on);
        EXPECT_EQ(table.GetBlockSpriteByColor(BlockColor::BC_4), on ? marked4 : jewel4);
        EXPECT_EQ(table.GetBreakEffectByColor(BlockColor::BC_1)->particle,
                  on ? markedShard : shard);
        // The sprite passed in may already belong to the look in use: with the switch on, jewel1
        // becomes marked1 and marked1 stays itself; with it off, the reverse.
        for (const SpriteRef& shown : {jewel1, marked1}) {
            EXPECT_EQ(table.InLookInUse(shown), on ? marked1 : jewel1) << shown->name();
        }
        EXPECT_EQ(table.InLookInUse(jewel4), on ? marked4 : jewel4);
        EXPECT_EQ(table.InLookInUse(cell), cell) << "no block sprite: kept";
        EXPECT_EQ(table.InLookInUse(nullptr), nullptr);
    }
}

TEST(BlockColorDefineTest, TheNewestTableIsTheInstanceUntilItGoes) {
    // Held by pointer so that it can be destroyed while the newer table is still alive, which
    // plain scoping would not allow.
    auto older = std::make_unique<BlockColorDefine>();
    {
        BlockColorDefine newer;
        EXPECT_EQ(BlockColorDefine::instance, &newer);
        // An older table going away does not take the newer one's place with it.
        older.reset();
        EXPECT_EQ(BlockColorDefine::instance, &newer);
    }
    EXPECT_EQ(BlockColorDefine::instance, nullptr);
}

TEST(TextEffectDefineTest, LooksUpTheFirstSpriteOfATypeOrNone) {
    TextEffectDefine table;
    const SpriteRef good = MakeSprite("good"), later = MakeSprite("later");
    table.listTextEffectStruct = {{TextEffectType::TE_GOOD, good},
                                  {TextEffectType::TE_GOOD, later}};
    EXPECT_EQ(table.GetTextEffectSpriteByType(TextEffectType::TE_GOOD), good);
    // A type with no entry gives null, not the sprite of some other row.
    EXPECT_EQ(table.GetTextEffectSpriteByType(TextEffectType::TE_UnlockTheme), nullptr);
    EXPECT_EQ(TextEffectDefine::instance, &table);
}

TEST(TextEffectDefineTest, TheInstanceIsClearedWhenTheTableGoes) {
    { TextEffectDefine table; }
    // The inner braces end the table's life before this check, so its destructor must have reset
    // the pointer.
    EXPECT_EQ(TextEffectDefine::instance, nullptr);
}
