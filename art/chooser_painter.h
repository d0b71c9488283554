#pragma once

#include "engine/gfx/pixmap.h"

// The pictures of a chooser panel, each filling whatever pixmap it is given:
// - the card a choice sits on, white with a soft lavender well;
// - the golden frame round the card of the choice in use;
// - the status icons: a green disc with a tick (in use) and an empty ring (not in use);
// - the lock over a choice not yet open: a dark veil and a padlock, with room for the score
//   that opens it below the padlock;
// - the close button, a green pill with a tick.
void PaintChooserCard(Pixmap& p);
void PaintSelectFrame(Pixmap& p);
void PaintStatusUsing(Pixmap& p);
void PaintStatusUsed(Pixmap& p);
void PaintLockVeil(Pixmap& p);
void PaintOkButton(Pixmap& p);

// World sizes the painters are laid out for.
inline constexpr float kCardWidth = 2.15f;
inline constexpr float kCardHeight = 4.05f;
inline constexpr float kSelectWidth = 2.45f;
inline constexpr float kSelectHeight = 4.4f;
inline constexpr float kStatusSize = 0.66f;
inline constexpr float kOkWidth = 2.8f;
inline constexpr float kOkHeight = 1.1f;
