#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

class Log;
class Platform;
class SettingsStore;
class World;

// The state of a run as one JSON object, for scripts and tests (format in docs/scripting.md).
nlohmann::ordered_json StateDump(World& world, const Log& log, const SettingsStore& settings,
                                 const Platform& platform, uint64_t seed);
