#pragma once

class AudioManager;
class CrossAdsScripts;
class DesktopKeys;
class Node;
struct CrossAdsLinks;
struct GameArt;
struct Runtime;

// The cross-promotion panel and its controller, laid out under `root` as an authored layout would
// be: a tile per game, each a button named after its handler, and the close button, which Escape
// presses through `keys`. The controller's start decides whether the panel shows. Returns the
// controller.
CrossAdsScripts& BuildCrossAdsPanel(Node& root, Runtime& runtime, const GameArt& art,
                                    const CrossAdsLinks& links, AudioManager& audio,
                                    DesktopKeys& keys);
