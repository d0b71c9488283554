#include "screens/panel_choose_theme.h"

#include <string>

#include "art/theme_content.h"
#include "boot/game_manager.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "playfield/gameplay_control.h"
#include "playfield/theme_unlocks.h"
#include "sound/audio_manager.h"

namespace {
constexpr const char* kTopAnimation = "animation";
constexpr Color kWhite{1, 1, 1, 1};
constexpr Vec3 kNaturalSize{1, 1, 1};

// Resets the scale as well, so one set for the previous sprite does not stretch the new one.
void Dress(SpriteView* image, const SpriteRef& sprite) {
    image->sprite = sprite;
    image->setLocalScale(kNaturalSize);
}
}  // namespace

PanelChooseTheme::PanelChooseTheme(GameplayControl& play, Runtime& runtime)
    : Node("PanelChooseTheme"), play_(play), runtime_(runtime) {}

void PanelChooseTheme::OnEnable() {
    runtime_.settings.SetInt("notificationTheme", 0);
    if (play_.NotificationTheme != nullptr) play_.NotificationTheme->SetActive(false);
    // Starts at 1 for theme 0, which is open at any score. With a best score of 1300 and
    // thresholds of 500, 1200 and 1800, InitActive raises it to 3 and the always-open theme to 4,
    // so the label reads 4/5.
    _countThemeActive = 1;
    const int best = GameManager::instance->dataSave->bestScore;
    std::vector<int> open = {0};
    for (size_t n = 0; n < kThemeThresholds.size(); ++n) {
        const int id = static_cast<int>(n) + 1;
        if (best >= kThemeThresholds[n]) {
            InitActive(id);
            open.push_back(id);
        } else {
            InitNonActive(id);
        }
    }
    ButtonThemeAds.lock->SetActive(false);
    ButtonThemeAds.status->SetActive(true);
    ++_countThemeActive;
    open.push_back(kAlwaysOpen);
    CountThemeActive->text = std::to_string(_countThemeActive) + "/5";
    const auto& previews = play_.colourBlindMode() ? ListPreviewColourBlind : ListPreview;
    // Stops at the end of the shorter list, so a button without a miniature keeps the picture it
    // has.
    for (size_t id = 0; id < ButtonTheme.size() && id < previews.size(); ++id) {
        ButtonTheme[id].image->sprite = previews[id];
    }
    play_.isFailed = true;
    shownOpen_ = std::move(open);
    if (ani != nullptr) {
        ani->SetFloat("Speed", 1);
        ani->Play();
    }
}

void PanelChooseTheme::ShowUnlock(const ThemeButton& b, bool open, Color tint) {
    b.button->interactable = open;
    b.button->color = tint;
    b.lock->SetActive(!open);
    b.status->SetActive(open);
    b.image->color = tint;
}

// Counts as well as shows, so it relies on OnEnable resetting the count beforehand and writing the
// label afterwards.
void PanelChooseTheme::InitActive(int id) {
    ++_countThemeActive;
    ShowUnlock(ButtonTheme[static_cast<size_t>(id)], true, kWhite);
}

void PanelChooseTheme::InitNonActive(int id) {
    ShowUnlock(ButtonTheme[static_cast<size_t>(id)], false, ColorGray);
}

void PanelChooseTheme::SetTheme(int id) {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    // Must come first: it sets the two grid colours read below, and inUse_. Saving inUse_ rather
    // than id stores an unknown id as the theme shown in its place.
    SetThemHandle(id);
    for (Grid* g : play_.listAllGrids) {
        // The parity of X + Y gives a checkerboard: cell (2, 3) sums to 5 and takes the second
        // colour.
        g->render->color = (g->X + g->Y) % 2 == 0 ? play_.ColorSprGrid1 : play_.ColorSprGrid2;
    }
    GameManager::instance->dataSave->IdTheme = inUse_;
    GameManager::instance->SaveData();
}

void PanelChooseTheme::SetThemeAds(int id) {
    SetTheme(id);
}

int PanelChooseTheme::Known(int id) {
    const int shown = ThemeToShow(id);
    if (shown != id) {
        runtime_.log.Write("theme: there is no theme " + std::to_string(id) + " (themes are 0 to " +
                           std::to_string(kThemeCount - 1) + "); theme " + std::to_string(shown) +
                           " is shown instead");
    }
    return shown;
}

void PanelChooseTheme::SetThemHandle(int id) {
    // Checked before the cast, since a negative id would turn into a huge index.
    id = Known(id);
    const auto at = static_cast<size_t>(id);
    const Theme& t = ListTheme[at];
    BgBoard->sprite = t.Base_arena;
    Dress(ImagePopupBot, t.Down_popup_Show_block);
    Dress(PopupBot1, t.Popup_game_play_03);
    Dress(ImagePopupLower, t.PopupLower);
    Dress(ButtonSetting, t.ButtonSetting);
    Dress(ButtonChooseThem, t.ButtonChooseThem);
    Dress(ButtonChoseChar, t.ButtonChooseChar);
    ImageBg->sprite = t.Bg;
    SpineBgTop->SetSkeletonData(t.SkeletonDataAssetTop);
    SpineBgTop->SetAnimation(0, kTopAnimation, true);
    play_.ColorSprGrid1 = t.ColorSprGrid1;
    play_.ColorSprGrid2 = t.ColorSprGrid2;
    // Every icon is reset before the chosen one is set; the reverse order would wipe its mark.
    for (const ThemeButton& b : ButtonTheme) Dress(b.status, Used);
    Dress(ButtonTheme[at].status, Using);
    ImgSelect->setPosition(ButtonTheme[at].button->position());
    TransScore->children()[0]->setPosition(LstTransTScore[at]->position());
    TransScore->children()[1]->setPosition(LstTransTBest[at]->position());
    ImagePopupLower->setPosition(LstTransImageLower[at]->position());
    inUse_ = id;
}

void PanelChooseTheme::ButtonOk() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    play_.isFailed = false;
    SetActive(false);
}

nlohmann::ordered_json PanelChooseTheme::State() const {
    const Node* badge = play_.NotificationTheme;
    return {{"inUse", inUse_},
            {"count", CountThemeActive->text},
            {"open", shownOpen_ ? nlohmann::ordered_json(*shownOpen_) : nullptr},
            {"badge", badge != nullptr && badge->activeInHierarchy()},
            {"notificationTheme", runtime_.settings.GetInt("notificationTheme", 0)}};
}
