#include <gtest/gtest.h>

#include <memory>

#include "playfield/block_color.h"
#include "playfield/text_effect.h"

namespace {
SpriteRef MakeSprite(const char* name) {
    return std::make_shared<Sprite>(name, 1.f, 1.f, [](Pixmap&) {});
}
}  // namespace

TEST(BlockColorDefineTest, TheFirstEntryOfAColourGivesItsSpriteAndBreakEffect) {
    BlockColorDefine table;
    const SpriteRef first = MakeSprite("first"), second = MakeSprite("second");
    const SpriteRef other = MakeSprite("other"), particle = MakeSprite("particle");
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

TEST(BlockColorDefineTest, TheNewestTableIsTheInstanceUntilItGoes) {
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
    EXPECT_EQ(table.GetTextEffectSpriteByType(TextEffectType::TE_UnlockTheme), nullptr);
    EXPECT_EQ(TextEffectDefine::instance, &table);
}

TEST(TextEffectDefineTest, TheInstanceIsClearedWhenTheTableGoes) {
    { TextEffectDefine table; }
    EXPECT_EQ(TextEffectDefine::instance, nullptr);
}
