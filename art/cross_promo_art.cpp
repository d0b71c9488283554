#include "art/cross_promo_art.h"

#include <memory>
#include <string>
#include <utility>

#include "art/cross_promo_painter.h"
#include "art/game_icon_painter.h"

CrossPromoArt BuildCrossPromoArt(const std::filesystem::path& font) {
    CrossPromoArt art;
    const GameIcon icons[] = {GameIcon::Quarrio, GameIcon::Popsy, GameIcon::Quadrel,
                              GameIcon::Mindleworks};
    for (size_t i = 0; i < art.icons.size(); ++i) {
        const GameIcon icon = icons[i];
        art.icons[i] = MakeSprite("gameIcon" + std::to_string(i), kGameIconSize, kGameIconSize,
                                  [icon](Pixmap& p) { PaintGameIcon(p, icon); });
    }
    auto play = std::make_shared<WordArt>(
        font, "PLAY", WordStyle{Color::Hex(0xffffff), Color::Hex(0xeef2ff), Color::Hex(0x14602a)});
    art.card = MakeSprite("promoCard", kPromoCardWidth, kPromoCardHeight,
                          [play](Pixmap& p) { PaintPromoCard(p, *play); });
    return art;
}
