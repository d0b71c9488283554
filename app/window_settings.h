#pragma once

#include "engine/sdl/window_placement.h"

class Log;
class SettingsStore;

// The window's place, size and full screen, kept in the settings store from one windowed run to
// the next (the keys are in docs/save-format.md, "Other settings"). A headless run has no window
// and touches none of them.

// What the store holds of the window: a part whose keys are missing is left out (no position, or
// a size of 0 x 0). A value of the wrong kind or out of range is left out too, and the log says so
// in one line naming the key.
WindowPlacement ReadWindowSettings(const SettingsStore& settings, Log& log);
// Writes the placement, to be committed with the store's next save.
void WriteWindowSettings(SettingsStore& settings, const WindowPlacement& placement);
