#pragma once

#include <filesystem>

class Audio;
class Clock;
class Log;
class Platform;
class Random;
class SettingsStore;

// The engine services one run of the game stands on, handed to the game objects that need them.
// Tests build one from their own parts (a fixed clock, a seeded random source, a temporary store).
struct Runtime {
    Log& log;
    Random& random;
    SettingsStore& settings;
    Platform& platform;
    const Clock& clock;
    std::filesystem::path contentDir;
    Audio& audio;
};
