#include "layouts/social_layout.h"

#include <string>
#include <utility>

#include "art/game_art.h"
#include "art/palette.h"
#include "art/popup_painter.h"
#include "art/social_art.h"
#include "engine/core/hit_area.h"
#include "layouts/layout_kit.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "screens/desktop_keys.h"
#include "screens/leaderboard_panel.h"
#include "screens/rate_control.h"
#include "services/local_games_service.h"

namespace {
using namespace layout;

// Far beyond any screen's edge, in world units.
constexpr float kEverywhere = 1000;
// Where a panel's round close button sits: on its upper right corner, half over the rim.
constexpr float kCloseInset = 0.3f;

Vec3 CloseCorner(float panelHeight) {
    return {kPanelWidth / 2 - kCloseInset, panelHeight / 2 - kCloseInset, 0};
}

void BuildRatePrompt(Node& root, GameplayControl& gc, DesktopKeys& keys, const GameArt& art) {
    const SocialArt& looks = art.social;
    auto& prompt = root.AddChild<RateControl>(gc);
    prompt.setName("RatePopup");
    prompt.AddChild<Shade>();
    auto& body = AddSprite(prompt, "Panel", looks.ratePanel, {0, 0.4f, 0}, kPopup);
    AnimationClip show = Clips::PopIn();
    show.name = RateControl::kShowState;
    prompt.ani = &Animate(body, std::move(show));
    AddLabel(body, "Title", {0, 2.36f, 0}, 0.38f, palette::kPanelTitle, kPopupContent).text =
        "Enjoying Tessaro?";
    AddSprite(body, "Stars", looks.starRow, {0, 1.08f, 0}, kPopupContent);
    AddLabel(body, "Message", {0, 0.12f, 0}, 0.26f, palette::kPanelText, kPopupContent).text =
        "A few stars in the store help";
    AddLabel(body, "Message2", {0, -0.36f, 0}, 0.26f, palette::kPanelText, kPopupContent).text =
        "other players find the game.";
    AddButton(body, "Later", looks.buttonLater, {-1.55f, -1.75f, 0}, kPopupContent,
              [&prompt] { prompt.Later(); });
    AddButton(body, "Rate", looks.buttonRateNow, {1.55f, -1.75f, 0}, kPopupContent,
              [&prompt] { prompt.Rate(); });
    Button& close = AddButton(body, "Close", art.buttonClose, CloseCorner(kRatePanelHeight),
                              kPopupContent + 1, [&prompt] { prompt.Close(); });
    prompt.SetActive(false);
    gc.RatePopup = &prompt;
    keys.AddPanel(prompt, close);
}

LeaderboardPanel::Row AddScoreRow(Node& body, int index, const SocialArt& looks) {
    constexpr float kTopRowY = 0.8f, kRowSpacing = 0.78f;
    LeaderboardPanel::Row row;
    row.root = &body.AddChild<Node>("Row" + std::to_string(index));
    row.root->setLocalPosition({0, kTopRowY - static_cast<float>(index) * kRowSpacing, 0});
    row.plate = &AddSprite(*row.root, "Plate", looks.freePlate, {0, 0, 0}, kOverlayContent);
    row.medal =
        &AddSprite(*row.root, "Medal", looks.medals[0], {-2.58f, 0, 0}, kOverlayContent + 1);
    row.place = &AddLabel(*row.medal, "Place", {0, 0.01f, 0}, 0.24f, Color::Hex(0xffffff),
                          kOverlayContent + 2);
    row.date = &AddLabel(*row.root, "Date", {-2.05f, 0, 0}, 0.22f, palette::kPanelText,
                         kOverlayContent + 1);
    row.date->align = Canvas::Align::Left;
    row.date->face = FontCache::Face::Regular;
    row.score = &AddLabel(*row.root, "Score", {2.65f, 0, 0}, 0.32f, palette::kPanelTitle,
                          kOverlayContent + 1);
    row.score->align = Canvas::Align::Right;
    row.root->SetActive(false);
    return row;
}

// The signed-in player's card under the title: the trophy, their name and their place.
void AddPlayerCard(Node& body, LeaderboardPanel& panel, const SocialArt& looks) {
    auto& card = AddSprite(body, "PlayerCard", looks.playerCard, {0, 2.55f, 0}, kOverlayContent);
    AddSprite(card, "Trophy", looks.trophy, {-2.35f, 0, 0}, kOverlayContent + 1);
    panel.tPlayer =
        &AddLabel(card, "tPlayer", {-1.6f, 0.24f, 0}, 0.34f, palette::kTitle, kOverlayContent + 1);
    panel.tPlayer->align = Canvas::Align::Left;
    panel.tRank = &AddLabel(card, "tRank", {-1.6f, -0.27f, 0}, 0.24f, Color::Hex(0xdfe3ff),
                            kOverlayContent + 1);
    panel.tRank->align = Canvas::Align::Left;
}

void BuildLeaderboardPanel(Node& root, GameplayControl& gc, DesktopKeys& keys, const GameArt& art,
                           LocalGamesService& games) {
    const SocialArt& looks = art.social;
    auto& panel = root.AddChild<LeaderboardPanel>(gc, games);
    Node& popup = panel.AddChild<Node>("LeaderboardPopup");
    auto& shade = popup.AddChild<Shade>();
    shade.setSortingOrder(kOverlayShade);
    // The shade takes every press, so the popup's buttons beneath cannot be pressed through it.
    shade.AddChild<HitArea>("Blocker", kEverywhere, kEverywhere, nullptr);
    auto& body = AddSprite(popup, "Panel", looks.leaderboardPanel, {0, 0.2f, 0}, kOverlay);
    panel.ani = &Animate(body, Clips::PopIn());
    AddLabel(body, "Title", {0, 4.16f, 0}, 0.5f, palette::kPanelTitle, kOverlayContent).text =
        "Leaderboard";
    AddPlayerCard(body, panel, looks);
    AddLabel(body, "Caption", {0, 1.45f, 0}, 0.22f, palette::kPanelText, kOverlayContent).text =
        "YOUR BEST SCORES";
    for (size_t i = 0; i < LocalGamesService::kPageRows; ++i) {
        panel.rows.push_back(AddScoreRow(body, static_cast<int>(i), looks));
    }
    Node& empty = body.AddChild<Node>("EmptyNote");
    AddLabel(empty, "NoScores", {0, 0.1f, 0}, 0.34f, palette::kPanelTitle, kOverlayContent).text =
        "No scores yet";
    AddLabel(empty, "Hint", {0, -0.55f, 0}, 0.24f, palette::kPanelText, kOverlayContent).text =
        "Your best is posted at every game over.";
    panel.emptyNote = &empty;
    panel.plate = looks.scorePlate;
    panel.bestPlate = looks.bestScorePlate;
    panel.freePlate = looks.freePlate;
    panel.medals = looks.medals;
    panel.popup = &popup;
    Button& close =
        AddButton(body, "CloseLeaderboard", art.buttonClose, CloseCorner(kLeaderboardPanelHeight),
                  kOverlayContent + 3, [&panel] { panel.CloseLeaderboard(); });
    popup.SetActive(false);
    keys.AddPanel(popup, close);
}
}  // namespace

void BuildSocialPanels(Node& root, GameplayControl& gc, DesktopKeys& keys, const GameArt& art,
                       LocalGamesService& games) {
    BuildRatePrompt(root, gc, keys, art);
    BuildLeaderboardPanel(root, gc, keys, art, games);
}
