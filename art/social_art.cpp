#include "art/social_art.h"

#include <memory>
#include <string>
#include <utility>

#include "art/panel_art.h"
#include "art/panel_painter.h"
#include "art/popup_painter.h"
#include "art/round_button_painter.h"
#include "art/social_painter.h"

SocialArt BuildSocialArt(const std::filesystem::path& font) {
    SocialArt art;
    art.buttonLeaderboard =
        MakeSprite("buttonLeaderboard", kButtonSize, kButtonSize, PaintLeaderboardButton);
    art.buttonRate = MakeSprite("buttonRate", kButtonSize, kButtonSize, PaintRateButton);
    art.ratePanel = MakeSprite("ratePanel", kPanelWidth, kRatePanelHeight, PaintPanel);
    art.leaderboardPanel =
        MakeSprite("leaderboardPanel", kPanelWidth, kLeaderboardPanelHeight, PaintPanel);
    art.starRow = MakeSprite("starRow", kStarRowWidth, kStarRowHeight, PaintStarRow);
    art.buttonRateNow =
        MakePillButton("buttonRateNow", kShortPillWidth, kGreenPill, PillGlyph::Star, "RATE", font);
    art.buttonLater =
        MakePillButton("buttonLater", kShortPillWidth, kBluePill, PillGlyph::Clock, "LATER", font);
    art.trophy = MakeSprite("trophy", kTrophySize, kTrophySize, PaintTrophy);
    art.playerCard = MakeSprite("playerCard", kPlayerCardWidth, kPlayerCardHeight, PaintPlayerCard);
    auto plate = [](const char* name, PlateLook look) {
        return MakeSprite(name, kScorePlateWidth, kScorePlateHeight,
                          [look](Pixmap& p) { PaintScorePlate(p, look); });
    };
    art.scorePlate = plate("scorePlate", PlateLook::Other);
    art.bestScorePlate = plate("bestScorePlate", PlateLook::Best);
    art.freePlate = plate("freePlate", PlateLook::Empty);
    const DiscShades medals[] = {kGoldMedal, kSilverMedal, kBronzeMedal, kPlainMedal};
    for (size_t i = 0; i < art.medals.size(); ++i) {
        const DiscShades shades = medals[i];
        art.medals[i] = MakeSprite("medal" + std::to_string(i), kMedalSize, kMedalSize,
                                   [shades](Pixmap& p) { PaintGlossyDisc(p, shades); });
    }
    return art;
}
