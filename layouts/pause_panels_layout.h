#pragma once

class DesktopKeys;
class GameplayControl;
class Node;
class Platform;
class UITopControl;
struct GameArt;

// The pause panel, the quit panel it leads to, and the desktop keys that open and close them,
// laid out under `root` as an authored layout would be; both panels start hidden and become the
// controller's PausePopup and QuitGamePopup. The keys are returned so that the wiring can hand
// them the other panels Escape closes.
DesktopKeys& BuildPausePanels(Node& root, GameplayControl& gc, UITopControl& bar,
                              Platform& platform, const GameArt& art);
