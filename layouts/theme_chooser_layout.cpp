#include "layouts/theme_chooser_layout.h"

#include <string>

#include "art/palette.h"
#include "art/theme_art.h"
#include "layouts/layout_kit.h"
#include "playfield/clips.h"
#include "playfield/gameplay_control.h"
#include "playfield/theme_unlocks.h"
#include "screens/desktop_keys.h"
#include "screens/panel_choose_theme.h"
#include "screens/ui_top_control.h"

namespace {
using namespace layout;

// In the panel: the title, the count, two rows of cards and the close button.
constexpr Vec3 kPanelAt{0, 0.2f, 0};
constexpr Vec3 kCardAt[] = {
    {-2.7f, 2.1f, 0}, {0, 2.1f, 0}, {2.7f, 2.1f, 0}, {-1.35f, -2.25f, 0}, {1.35f, -2.25f, 0}};
// On a card: the miniature, the status under it, the theme's name at the foot.
constexpr Vec3 kImageAt{0, 0.3f, 0};
constexpr Vec3 kStatusAt{0, -1.3f, 0};
constexpr Vec3 kNameAt{0, -1.72f, 0};
constexpr Color kGray = Color::Hex(0x8a8fa8);

PanelChooseTheme::ThemeButton AddThemeButton(Node& body, PanelChooseTheme& panel,
                                             const ThemeArt& art, int id) {
    const bool alwaysOpen = id == PanelChooseTheme::kAlwaysOpen;
    const std::string name = (alwaysOpen ? "SetThemeAds" : "SetTheme") + std::to_string(id);
    auto& button =
        AddButton(body, name, art.card, kCardAt[id], kPopupContent, [&panel, id, alwaysOpen] {
            if (alwaysOpen) {
                panel.SetThemeAds(id);
            } else {
                panel.SetTheme(id);
            }
        });
    PanelChooseTheme::ThemeButton b;
    b.button = &button;
    const auto at = static_cast<size_t>(id);
    b.image = &AddSprite(button, "Image", art.previews[at], kImageAt, kPopupContent + 1);
    b.status = &AddSprite(button, "Status", art.Used, kStatusAt, kPopupContent + 2);
    auto& lock = AddSprite(button, "Lock", art.lock, kImageAt, kPopupContent + 2);
    if (id >= 1 && at <= kThemeThresholds.size()) {
        AddLabel(lock, "Needed", {0, -0.55f, 0}, 0.22f, palette::kTitle, kPopupContent + 3).text =
            "Best " + std::to_string(kThemeThresholds[at - 1]);
    }
    b.lock = &lock;
    AddLabel(button, "Name", kNameAt, 0.27f, palette::kPanelTitle, kPopupContent + 1).text =
        art.styles[at].name;
    return b;
}

// The reference points of every theme: where its score and best labels sit in the top bar, and
// its lower panel in the layout.
void AddReferencePoints(PanelChooseTheme& panel, const ThemeArt& art, const ThemedParts& parts) {
    for (size_t id = 0; id < art.styles.size(); ++id) {
        const ThemeStyle& style = art.styles[id];
        const std::string n = std::to_string(id);
        Node& score = parts.topBar->AddChild<Node>("TransTScore" + n);
        score.setLocalPosition(style.scoreAt);
        Node& best = parts.topBar->AddChild<Node>("TransTBest" + n);
        best.setLocalPosition(style.bestAt);
        Node& lower = parts.layout->AddChild<Node>("TransImageLower" + n);
        lower.setLocalPosition(style.lowerAt);
        panel.LstTransTScore.push_back(&score);
        panel.LstTransTBest.push_back(&best);
        panel.LstTransImageLower.push_back(&lower);
    }
}
}  // namespace

PanelChooseTheme& BuildThemeChooser(Node& root, Runtime& runtime, GameplayControl& gc,
                                    const ThemeArt& art, const ThemedParts& parts,
                                    DesktopKeys& keys) {
    auto& panel = root.AddChild<PanelChooseTheme>(gc, runtime);
    panel.ListTheme = art.themes;
    panel.ListPreview = art.previews;
    panel.ListPreviewColourBlind = art.colourBlindPreviews;
    panel.SpineBgTop = parts.topBackground;
    panel.PopupBot1 = parts.topPanel;
    panel.ImagePopupBot = parts.slots;
    panel.ImagePopupLower = parts.lowerPanel;
    panel.ImageBg = parts.background;
    panel.ButtonSetting = parts.topBar->ButtonSetting;
    panel.ButtonChooseThem = parts.topBar->ButtonChooseThem;
    panel.ButtonChoseChar = parts.topBar->ButtonChoseChar;
    panel.BgBoard = parts.boardBase;
    panel.TransScore = parts.scores;
    panel.Using = art.Using;
    panel.Used = art.Used;
    panel.ColorGray = kGray;
    AddReferencePoints(panel, art, parts);

    panel.AddChild<Shade>();
    auto& body = AddSprite(panel, "Panel", art.panel, kPanelAt, kPopup);
    panel.ani = &Animate(body, Clips::PopIn());
    AddLabel(body, "Title", {0, 5.55f, 0}, 0.6f, palette::kPanelTitle, kPopupContent).text =
        "Themes";
    panel.CountThemeActive = &AddLabel(body, "CountThemeActive", {0, 4.85f, 0}, 0.34f,
                                       palette::kPanelText, kPopupContent);
    for (int id = 0; id < static_cast<int>(art.themes.size()); ++id) {
        panel.ButtonTheme.push_back(AddThemeButton(body, panel, art, id));
    }
    panel.ButtonThemeAds = panel.ButtonTheme[PanelChooseTheme::kAlwaysOpen];
    // Neither is ever locked.
    panel.ButtonTheme.front().lock->SetActive(false);
    panel.ButtonThemeAds.lock->SetActive(false);
    // Under the cards: only its glow round the card of the theme in use shows.
    panel.ImgSelect = &AddSprite(body, "ImgSelect", art.select, kCardAt[0], kPopup);
    Button& close = AddButton(body, "ButtonOkTheme", art.buttonOk, {0, -5.35f, 0}, kPopupContent,
                              [&panel] { panel.ButtonOk(); });
    keys.AddPanel(panel, close);
    panel.SetActive(false);
    gc.PanelChooseTheme = &panel;
    gc.themes = &panel;
    return panel;
}
