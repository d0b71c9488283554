#pragma once

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/state_sections.h"

class GameplayControl;
struct CharacterSet;
struct CrossAdsLinks;
class HouseAdView;
class LocalGamesService;
struct GameArt;
struct ThemeArt;

// The play screen's layout and wiring: the board, the slots, the dragged piece, the top bar, the
// character and its chooser, the effects, the tutorial, the game-over popup, the rating prompt,
// the panels, the theme chooser, the panel that shows the leaderboard of `games`, and the
// controller that runs them, which it returns. Only this knows them all: it hands each part the
// others it talks to, and hands `sections` what the parts describe of themselves (the keys' with
// the full-screen ads', which take the keys over everything while they are up).
GameplayControl& BuildPlayScreen(Node& root, Runtime& runtime, const GameArt& art,
                                 const ThemeArt& themes, const CharacterSet& characters,
                                 const CrossAdsLinks& crossAds, LocalGamesService& games,
                                 const HouseAdView& fullScreenAds,
                                 const StateSections::Scope& sections);
