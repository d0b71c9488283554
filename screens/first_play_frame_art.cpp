#include "screens/first_play_frame_art.h"

#include "playfield/block.h"

std::vector<SpriteUse> FirstPlayFrameArt(const GameArt& art, const Theme& theme,
                                         const SkeletonData& character, bool colourBlind) {
    constexpr Vec3 kOne{1, 1, 1};
    constexpr Vec3 kWaiting{Block::kSlotScale, Block::kSlotScale, 1};
    std::vector<SpriteUse> uses = {{theme.Bg, kOne, true},
                                   {theme.Base_arena, kOne},
                                   {theme.Down_popup_Show_block, kOne},
                                   {theme.PopupLower, kOne},
                                   {theme.Popup_game_play_03, kOne},
                                   {theme.ButtonSetting, kOne},
                                   {theme.ButtonChooseThem, kOne},
                                   {theme.ButtonChooseChar, kOne},
                                   {art.cellBackground, kOne},
                                   {art.hintMarker, kOne},
                                   {art.handPress, kOne},
                                   {art.handRelease, kOne}};
    for (const SpriteRef& block : colourBlind ? art.colourBlindBlock : art.block) {
        uses.push_back({block, kOne});
        uses.push_back({block, kWaiting});
    }
    if (theme.SkeletonDataAssetTop) {
        for (const auto& [sprite, scale] : theme.SkeletonDataAssetTop->RestPoseSprites()) {
            uses.push_back({sprite, scale});
        }
    }
    for (const auto& [sprite, scale] : character.RestPoseSprites()) {
        uses.push_back({sprite, scale * kCharacterScale});
    }
    return uses;
}
