#pragma once

#include <nlohmann/json.hpp>

// The state dump's `services` section (docs/scripting.md): the hub, the remote values, the ads and
// the play screen's room for the banner, once `playScreenOpen`.
nlohmann::ordered_json ServicesDump(bool playScreenOpen);
