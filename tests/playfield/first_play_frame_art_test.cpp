#include "screens/first_play_frame_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "art/theme_art.h"
#include "art/theme_content.h"
#include "engine/gfx/skeleton_data.h"
#include "playfield/block.h"

namespace {
class FirstPlayFrameArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art = new ThemeArt(BuildThemeArt(LoadThemeContent(TESSARO_CONTENT_DIR)));
    }
    static void TearDownTestSuite() { delete art; }
    static ThemeArt* art;

    // How often `sprite` is among `uses` (at how many scales).
    static long UsesOf(const std::vector<SpriteUse>& uses, const SpriteRef& sprite) {
        return std::count_if(uses.begin(), uses.end(),
                             [&sprite](const SpriteUse& u) { return u.sprite == sprite; });
    }
};
ThemeArt* FirstPlayFrameArtTest::art = nullptr;
}  // namespace

TEST_F(FirstPlayFrameArtTest, TheFirstPlayFrameIsPaintedAheadInTheThemeInUse) {
    const SkeletonData character;
    const Theme& neon = art->themes[3];
    const std::vector<SpriteUse> uses = FirstPlayFrameArt(BuildGameArt({}), neon, character, false);
    auto has = [&uses](const SpriteRef& s) { return UsesOf(uses, s) > 0; };
    for (const SpriteRef& part :
         {neon.Base_arena, neon.Down_popup_Show_block, neon.PopupLower, neon.Popup_game_play_03,
          neon.ButtonSetting, neon.ButtonChooseThem, neon.ButtonChooseChar}) {
        EXPECT_TRUE(has(part)) << part->name();
    }
    for (const auto& [sprite, scale] : neon.SkeletonDataAssetTop->RestPoseSprites()) {
        EXPECT_TRUE(has(sprite)) << "the top background's " << sprite->name();
    }
    ASSERT_TRUE(has(neon.Bg));
    for (const SpriteUse& u : uses) {
        EXPECT_EQ(u.fillsView, u.sprite == neon.Bg) << u.sprite->name();
    }
    EXPECT_FALSE(has(art->themes[0].Bg)) << "nothing of another theme";
    EXPECT_FALSE(has(art->themes[0].Base_arena));
}

// The board's size and the waiting pieces' smaller one, of the look the play screen opens in.
TEST_F(FirstPlayFrameArtTest, TheFirstPlayFrameHasTheBlocksOfTheLookInForceAndNoneOfTheOther) {
    const SkeletonData character;
    const GameArt game = BuildGameArt({});
    for (const bool colourBlind : {false, true}) {
        SCOPED_TRACE(colourBlind ? "colour-blind" : "jewels");
        const std::vector<SpriteUse> uses =
            FirstPlayFrameArt(game, art->themes[0], character, colourBlind);
        const auto& shown = colourBlind ? game.colourBlindBlock : game.block;
        const auto& other = colourBlind ? game.block : game.colourBlindBlock;
        for (size_t c = 0; c < shown.size(); ++c) {
            EXPECT_EQ(UsesOf(uses, shown[c]), 2) << c;
            EXPECT_EQ(UsesOf(uses, other[c]), 0) << c;
            for (const float scale : {1.f, Block::kSlotScale}) {
                EXPECT_TRUE(std::any_of(uses.begin(), uses.end(),
                                        [&](const SpriteUse& u) {
                                            return u.sprite == shown[c] && u.scale.x == scale &&
                                                   u.scale.y == scale;
                                        }))
                    << c << " at " << scale;
            }
        }
    }
}
