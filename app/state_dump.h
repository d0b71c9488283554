#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

class Log;
class Platform;
class SettingsStore;
class StateSections;
class World;

// The state of a run as one JSON object, for scripts and tests (format in docs/scripting.md): the
// run's own clock, seed, settings, platform and log, the play screen's controller, and what the
// other parts describe of themselves in `sections`, each under the dump's path for it ("boot",
// "services.screenFit", "play.tutorial", ...).
nlohmann::ordered_json StateDump(World& world, const StateSections& sections, const Log& log,
                                 const SettingsStore& settings, const Platform& platform,
                                 uint64_t seed);
