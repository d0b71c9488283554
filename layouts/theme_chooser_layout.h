#pragma once

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/gfx/skeleton_view.h"
#include "engine/gfx/sprite_view.h"

class DesktopKeys;
class PanelChooseTheme;
class GameplayControl;
class UITopControl;
struct ThemeArt;

// What a theme dresses on the play screen, as the screen's layout made it.
struct ThemedParts {
    SpriteView* background = nullptr;       // ImageBg
    SpriteView* boardBase = nullptr;        // BgBoard
    SpriteView* slots = nullptr;            // ImagePopupBot
    SpriteView* lowerPanel = nullptr;       // ImagePopupLower, in `layout`
    SpriteView* topPanel = nullptr;         // PopupBot1, in the top bar
    SkeletonView* topBackground = nullptr;  // SpineBgTop
    UITopControl* topBar = nullptr;         // its three buttons
    Node* scores = nullptr;                 // TransScore: the score label, then the best label
    Node* layout = nullptr;                 // TopPoss, which the camera fit moves
};

// The theme chooser, hidden: a shaded backdrop and a panel with the five themes' buttons
// (SetTheme0 to SetTheme3, and SetThemeAds4 for the always-open one), each a miniature with its
// status and lock, the selection frame, the count of open themes and the close button
// (ButtonOkTheme), which Escape presses too. Sets the controller's PanelChooseTheme and its
// ThemeLook, and returns the chooser.
PanelChooseTheme& BuildThemeChooser(Node& root, Runtime& runtime, GameplayControl& gc,
                                    const ThemeArt& art, const ThemedParts& parts,
                                    DesktopKeys& keys);
