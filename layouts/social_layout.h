#pragma once

class DesktopKeys;
class GameplayControl;
class LocalGamesService;
class Node;
struct GameArt;

// The rating prompt, which becomes the controller's RatePopup, and the panel that shows the
// leaderboard of `games` over the game-over popup, laid out under `root` as an authored layout
// would be. Both start hidden, and Escape closes each as its close button does.
void BuildSocialPanels(Node& root, GameplayControl& gc, DesktopKeys& keys, const GameArt& art,
                       LocalGamesService& games);
