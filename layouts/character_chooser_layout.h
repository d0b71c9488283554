#pragma once

#include "engine/core/node.h"
#include "engine/core/runtime.h"

class DesktopKeys;
class GameplayControl;
class PanelChooseCharacter;
struct CharacterSet;
struct GameArt;

// The character chooser's layout and wiring: a shaded backdrop, the panel with its title, the
// count of open characters, a card per character (ButtonSetCharacter0 to ButtonSetCharacter9,
// and ButtonSetCharacterAds10 for the always-open one) each with a live preview, the gold frame on
// the chosen card, and the OK button (ButtonOkCharacter), which Escape presses too. It starts
// hidden; it becomes the play screen's PanelChooseCharacter and the controller's character look,
// and is returned.
// Build it after the top bar, whose character view it drives.
PanelChooseCharacter& BuildCharacterChooser(Node& root, GameplayControl& gc, Runtime& runtime,
                                            const GameArt& art, const CharacterSet& characters,
                                            DesktopKeys& keys);
