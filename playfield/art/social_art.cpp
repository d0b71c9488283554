#include "playfield/art/social_art.h"

#include <memory>
#include <string>
#include <utility>

#include "playfield/art/panel_painter.h"
#include "playfield/art/popup_painter.h"
#include "playfield/art/round_button_painter.h"
#include "playfield/art/social_painter.h"

namespace {
constexpr PillStyle kGreen = {Color::Hex(0x9df27a), Color::Hex(0x1f7a2a), Color::Hex(0x6fdc52),
                              Color::Hex(0x2a9d36), Color::Hex(0x14602a)};
constexpr PillStyle kBlue = {Color::Hex(0x8fd8ff), Color::Hex(0x174f96), Color::Hex(0x4fb0ff),
                             Color::Hex(0x2469d6), Color::Hex(0x0f3f73)};

SpriteRef Make(std::string name, float width, float height, Sprite::Painter painter) {
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(painter));
}
}  // namespace

SocialArt BuildSocialArt(const std::filesystem::path& font) {
    SocialArt art;
    art.buttonLeaderboard =
        Make("buttonLeaderboard", kButtonSize, kButtonSize, PaintLeaderboardButton);
    art.buttonRate = Make("buttonRate", kButtonSize, kButtonSize, PaintRateButton);
    art.ratePanel = Make("ratePanel", kPanelWidth, kRatePanelHeight, PaintPanel);
    art.leaderboardPanel =
        Make("leaderboardPanel", kPanelWidth, kLeaderboardPanelHeight, PaintPanel);
    art.starRow = Make("starRow", kStarRowWidth, kStarRowHeight, PaintStarRow);
    auto pill = [&font](const char* name, const PillStyle& style, PillGlyph glyph,
                        const char* text) {
        auto word = std::make_shared<WordArt>(
            font, text, WordStyle{Color::Hex(0xffffff), Color::Hex(0xeef2ff), style.ink});
        return Make(name, kShortPillWidth, kPillHeight,
                    [style, glyph, word](Pixmap& p) { PaintPillButton(p, style, glyph, *word); });
    };
    art.buttonRateNow = pill("buttonRateNow", kGreen, PillGlyph::Star, "RATE");
    art.buttonLater = pill("buttonLater", kBlue, PillGlyph::Clock, "LATER");
    art.trophy = Make("trophy", kTrophySize, kTrophySize, PaintTrophy);
    art.playerCard = Make("playerCard", kPlayerCardWidth, kPlayerCardHeight, PaintPlayerCard);
    auto plate = [](const char* name, PlateLook look) {
        return Make(name, kScorePlateWidth, kScorePlateHeight,
                    [look](Pixmap& p) { PaintScorePlate(p, look); });
    };
    art.scorePlate = plate("scorePlate", PlateLook::Other);
    art.bestScorePlate = plate("bestScorePlate", PlateLook::Best);
    art.freePlate = plate("freePlate", PlateLook::Empty);
    const DiscShades medals[] = {kGoldMedal, kSilverMedal, kBronzeMedal, kPlainMedal};
    for (size_t i = 0; i < art.medals.size(); ++i) {
        const DiscShades shades = medals[i];
        art.medals[i] = Make("medal" + std::to_string(i), kMedalSize, kMedalSize,
                             [shades](Pixmap& p) { PaintGlossyDisc(p, shades); });
    }
    return art;
}
