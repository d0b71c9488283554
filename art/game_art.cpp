#include "art/game_art.h"

#include <memory>
#include <string>
#include <utility>

#include "art/board_painter.h"
#include "art/hand_painter.h"
#include "art/jewel_painter.h"
#include "art/palette.h"
#include "art/popup_painter.h"
#include "art/round_button_painter.h"
#include "art/word_art.h"

namespace {
constexpr float kWordWidth = 6.f;
constexpr float kWordHeight = 1.3f;
constexpr float kBlockSize = 1.f;
constexpr float kHintSize = 0.5f;
constexpr float kParticleSize = 0.4f;
}  // namespace

GameArt BuildGameArt(const std::filesystem::path& fontFolder) {
    GameArt art;
    for (size_t c = 0; c < art.block.size(); ++c) {
        const palette::Jewel jewel = palette::kJewels[c];
        art.block[c] = MakeSprite("block" + std::to_string(c), kBlockSize, kBlockSize,
                                  [jewel](Pixmap& p) { PaintJewelBlock(p, jewel); });
        art.particle[c] = MakeSprite("particle" + std::to_string(c), kParticleSize, kParticleSize,
                                     [jewel](Pixmap& p) { PaintShard(p, jewel); });
        const palette::Jewel plain = palette::kColourBlindJewels[c];
        const BlockMark mark = kBlockMarks[c];
        art.colourBlindBlock[c] =
            MakeSprite("colourBlindBlock" + std::to_string(c), kBlockSize, kBlockSize,
                       [plain, mark](Pixmap& p) { PaintMarkedBlock(p, plain, mark); });
        art.colourBlindParticle[c] =
            MakeSprite("colourBlindParticle" + std::to_string(c), kParticleSize, kParticleSize,
                       [plain, mark](Pixmap& p) { PaintMarkedShard(p, plain, mark); });
    }
    art.cellBackground = MakeSprite("cellBackground", kBlockSize, kBlockSize, PaintCellBackground);
    art.hintMarker = MakeSprite("hintMarker", kHintSize, kHintSize, PaintHintMarker);
    art.handPress =
        MakeSprite("handPress", kHandWidth, kHandHeight, [](Pixmap& p) { PaintHand(p, true); });
    art.handRelease =
        MakeSprite("handRelease", kHandWidth, kHandHeight, [](Pixmap& p) { PaintHand(p, false); });
    art.handTip = kHandTip;
    art.buttonReplay = MakeSprite("buttonReplay", kButtonSize, kButtonSize, PaintReplayButton);
    art.buttonShare = MakeSprite("buttonShare", kButtonSize, kButtonSize, PaintShareButton);
    art.panel = MakeSprite("panel", kPanelWidth, kPanelHeight, PaintPanel);
    art.badge = MakeSprite("badge", kBadgeSize, kBadgeSize, PaintBadge);
    art.buttonClose =
        MakeSprite("buttonClose", kCloseButtonSize, kCloseButtonSize, PaintCloseButton);
    art.chooser = BuildChooserArt(fontFolder);

    const std::filesystem::path font = fontFolder / "DejaVuSans-Bold.ttf";
    art.fontError = WordArt::FontProblem(font);
    art.panels = BuildPanelArt(font);
    art.crossPromo = BuildCrossPromoArt(font);
    art.social = BuildSocialArt(font);
    auto word = [&font](const char* name, const char* text, WordStyle style) {
        auto letters = std::make_shared<WordArt>(font, text, style);
        return MakeSprite(name, kWordWidth, kWordHeight,
                          [letters](Pixmap& p) { letters->Paint(p); });
    };
    const Color ink = Color::Hex(0x1b1f3b);
    art.praiseCool = word("praiseCool", "Cool!", {Color::Hex(0xe8fbff), Color::Hex(0x3cb8ff), ink});
    art.praiseGood = word("praiseGood", "Good!", {Color::Hex(0xf4ffd0), Color::Hex(0x4ccf3a), ink});
    art.praiseExcellent =
        word("praiseExcellent", "Excellent!", {Color::Hex(0xfff7c2), Color::Hex(0xff9a1a), ink});
    art.unlockTheme =
        word("unlockTheme", "New theme!", {Color::Hex(0xffe6f6), Color::Hex(0xff5fb8), ink});
    art.unlockCharacter = word("unlockCharacter", "New character!",
                               {Color::Hex(0xf1e6ff), Color::Hex(0xa46bff), ink});
    auto best = std::make_shared<WordArt>(
        font, "New best!",
        WordStyle{Color::Hex(0xffffff), Color::Hex(0xffe07a), Color::Hex(0x6e0b26)});
    art.newBest = MakeSprite("newBest", kRibbonWidth, kRibbonHeight,
                             [best](Pixmap& p) { PaintRibbon(p, *best); });
    return art;
}

Vec3 ViewFillScale(const Sprite& sprite, const Camera& camera) {
    return {2 * camera.halfWidth() / sprite.width(), 2 * camera.orthographicSize / sprite.height(),
            1};
}
