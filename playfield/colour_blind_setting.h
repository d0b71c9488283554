#pragma once

class Log;
class SettingsStore;

// The colour-blind mode's switch, kept in the settings store as an integer: 1 on, 0 off. A key
// that is missing is off; one holding anything else (a text, a real number, another integer) is
// left as it is and read as off.
inline constexpr const char* kColourBlindKey = "colourBlind";

// The mode the store asks for, without a word: for painting the first frame's art ahead.
bool StoredColourBlind(const SettingsStore& settings);
// The same, saying in the log when the key holds a value the game cannot read.
bool ReadColourBlind(const SettingsStore& settings, Log& log);
// Writes the switch and commits it at once, so it survives a relaunch.
void StoreColourBlind(SettingsStore& settings, bool on);
