#include "layouts/cross_ads_layout.h"

#include <string>
#include <utility>

#include "art/cross_promo_painter.h"
#include "art/game_art.h"
#include "art/game_icon_painter.h"
#include "art/palette.h"
#include "engine/core/hit_area.h"
#include "layouts/layout_kit.h"
#include "playfield/clips.h"
#include "screens/cross_ads_scripts.h"
#include "screens/desktop_keys.h"

namespace {
using namespace layout;

// The card rows on the panel, top down; the Popsy and Mindleworks tiles share the middle one, as
// only one of them is ever shown.
constexpr float kRowY[] = {1.45f, -0.35f, -2.15f};
constexpr float kIconX = -kPromoCardWidth / 2 + 0.25f + kGameIconSize / 2;
constexpr float kWordsX = kIconX + kGameIconSize / 2 + 0.22f;
// Presses anywhere around the panel land on the shade, not on the board behind it.
constexpr float kEverywhere = 1000;

struct Tile {
    const char* handler;
    GameIcon icon;
    const char* name;
    const char* tagline;
    float y;
    void (CrossAdsScripts::*press)();
};

Button& AddTile(Node& body, CrossAdsScripts& ads, const GameArt& art, const Tile& t) {
    Button& card = AddButton(body, t.handler, art.crossPromo.card, {0, t.y, 0}, kPopupContent,
                             [&ads, press = t.press] { (ads.*press)(); });
    AddSprite(card, "Icon", art.crossPromo.icons[static_cast<size_t>(t.icon)], {kIconX, 0, 0},
              kPopupContent + 1);
    TextLabel& name =
        AddLabel(card, "Name", {kWordsX, 0.21f, 0}, 0.27f, palette::kPanelTitle, kPopupContent + 1);
    name.text = t.name;
    name.align = Canvas::Align::Left;
    TextLabel& tagline = AddLabel(card, "Tagline", {kWordsX, -0.3f, 0}, 0.2f, palette::kPanelText,
                                  kPopupContent + 1);
    tagline.text = t.tagline;
    tagline.align = Canvas::Align::Left;
    tagline.face = FontCache::Face::Regular;
    return card;
}
}  // namespace

CrossAdsScripts& BuildCrossAdsPanel(Node& root, Runtime& runtime, const GameArt& art,
                                    const CrossAdsLinks& links, AudioManager& audio,
                                    DesktopKeys& keys) {
    auto& ads = root.AddChild<CrossAdsScripts>(runtime, links);
    ads.audio = &audio;
    Node& panel = ads.AddChild<Node>("CrossAds");
    ads.CrossAds = &panel;
    Shade& shade = panel.AddChild<Shade>();
    shade.AddChild<HitArea>("CrossAdsShade", kEverywhere, kEverywhere, nullptr);
    auto& body = AddSprite(panel, "Panel", art.panel, {0, 0.4f, 0}, kPopup);
    Animate(body, Clips::PopIn());
    AddLabel(body, "Title", {0, 3.05f, 0}, 0.52f, palette::kPanelTitle, kPopupContent).text =
        "More games";

    const Tile tiles[] = {
        {"ButtonCrossAdsQuarrio", GameIcon::Quarrio, "Quarrio", "Dig deep for gems", kRowY[0],
         &CrossAdsScripts::ButtonCrossAdsQuarrio},
        {"ButtonCrossAdsPopsy", GameIcon::Popsy, "Popsy", "Pop the bubbles", kRowY[1],
         &CrossAdsScripts::ButtonCrossAdsPopsy},
        {"ButtonCrossAdsMindleworks", GameIcon::Mindleworks, "Mindleworks", "Turn the gears",
         kRowY[1], &CrossAdsScripts::ButtonCrossAdsMindleworks},
        {"ButtonCrossAdsQuadrel", GameIcon::Quadrel, "Quadrel", "Slide the squares", kRowY[2],
         &CrossAdsScripts::ButtonCrossAdsQuadrel},
    };
    for (const Tile& t : tiles) {
        Button& card = AddTile(body, ads, art, t);
        if (t.icon == GameIcon::Popsy) ads.Popsy = &card;
        if (t.icon == GameIcon::Mindleworks) ads.Mindle = &card;
    }
    TextLabel& hint =
        AddLabel(body, "Hint", {0, -3.35f, 0}, 0.2f, palette::kPanelText, kPopupContent);
    hint.text = "Tap a game to see it in the store";
    hint.face = FontCache::Face::Regular;
    Button& close = AddButton(body, "ButtonClose", art.buttonClose, {3.1f, 3.6f, 0},
                              kPopupContent + 2, [&ads] { ads.ButtonClose(); });
    keys.AddPanel(panel, close);
    return ads;
}
