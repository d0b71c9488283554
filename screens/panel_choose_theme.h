#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "art/theme.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/button.h"
#include "engine/gfx/color.h"
#include "engine/gfx/skeleton_view.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"
#include "playfield/looks.h"

class GameplayControl;

// The theme chooser: five themes, the starting one, three that open as the best score reaches
// 500, 1200 and 1800, and one always open. Choosing one dresses the play screen in it at once,
// recolours the board and keeps the choice in the saved record; the play screen's start applies
// the kept one through SetThemHandle. While shown it stops play (the input block).
class PanelChooseTheme : public Node, public ThemeLook {
public:
    // A theme's button (its own picture is the card) and the parts an opening and a choice
    // change: child 0 the miniature, child 1 the status icon, child 2 the lock mark. (They follow
    // the button's pressable area among its children.)
    struct ThemeButton {
        Button* button = nullptr;
        SpriteView* image = nullptr;
        SpriteView* status = nullptr;
        Node* lock = nullptr;
    };

    // The id the always-open theme's button passes.
    static constexpr int kAlwaysOpen = 4;

    // The chooser dresses the screen of `play`; its choice is kept in the saved record.
    PanelChooseTheme(GameplayControl& play, Runtime& runtime);

    // Set by the layout, every per-theme list indexed by theme id.
    std::vector<Theme> ListTheme;
    SkeletonView* SpineBgTop = nullptr;
    SpriteView* PopupBot1 = nullptr;
    SpriteView* ImagePopupBot = nullptr;
    SpriteView* ImagePopupLower = nullptr;
    SpriteView* ImageBg = nullptr;
    SpriteView* ButtonSetting = nullptr;
    SpriteView* ButtonChooseThem = nullptr;
    SpriteView* ButtonChoseChar = nullptr;
    SpriteView* BgBoard = nullptr;
    std::vector<ThemeButton> ButtonTheme;
    // The cards' miniatures, with the blocks in the game's own look and in the colour-blind one:
    // each opening shows those of the look in use.
    std::vector<SpriteRef> ListPreview;
    std::vector<SpriteRef> ListPreviewColourBlind;
    ThemeButton ButtonThemeAds;
    Node* TransScore = nullptr;
    std::vector<Node*> LstTransTScore;
    std::vector<Node*> LstTransTBest;
    std::vector<Node*> LstTransImageLower;
    Node* ImgSelect = nullptr;
    SpriteRef Using;
    SpriteRef Used;
    Color ColorGray;
    TextLabel* CountThemeActive = nullptr;
    // The panel's pop-in, played at each opening.
    Animator* ani = nullptr;

    // Bound to the theme buttons, and to the always-open theme's button: choose theme `id`.
    void SetTheme(int id);
    void SetThemeAds(int id);
    // Dresses the play screen in theme `id`: no sound, no recolouring of the board, no save.
    void SetThemHandle(int id) override;
    // Bound to the close button.
    void ButtonOk();
    void InitActive(int id);
    void InitNonActive(int id);

    // The theme applied last.
    int themeInUse() const { return inUse_; }
    // The theme ids the last opening showed open; none before the first opening.
    const std::optional<std::vector<int>>& shownOpen() const { return shownOpen_; }
    // For the state dump: the theme in use, the count and the open themes as the last opening
    // showed them, and the badge with its settings key.
    nlohmann::ordered_json State() const;

protected:
    // Each showing: the badge is seen, the open themes are counted, the miniatures take the look
    // in use, play stops.
    void OnEnable() override;

private:
    // `id` when it names a theme; otherwise theme 0, which the log is told of.
    int Known(int id);
    void ShowUnlock(const ThemeButton& b, bool open, Color tint);

    GameplayControl& play_;
    Runtime& runtime_;
    int _countThemeActive = 0;
    int inUse_ = 0;
    std::optional<std::vector<int>> shownOpen_;
};
