#pragma once

#include "boot/boot_content.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/state_sections.h"

struct GameArt;
struct Theme;

inline constexpr const char* kPieceViewerScreen = "scn_piece_viewer";

// The developer's piece viewer (`tessaro --piece-viewer`): the game state with the catalogue built
// from `content` (no saved game is loaded or written), one piece on a 5 x 5 plate with its
// reference cell marked, the piece's id, and the controller the arrow keys drive. The game state
// and the controller describe themselves to `sections`.
void BuildPieceViewerScreen(Node& root, Runtime& runtime, const GameArt& art, const Theme& look,
                            const BootContent& content, const StateSections::Scope& sections);
