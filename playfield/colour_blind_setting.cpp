/*
 * Reads and writes one on/off switch in the settings store, taking only the integers 0 and 1 as
 * valid. Both readers pass the stored variant through ModeOf, so they agree on every value;
 * ReadColourBlind also logs one it cannot read. Neither reader alters the store, while
 * StoreColourBlind writes and saves it.
 */
#include "playfield/colour_blind_setting.h"

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"

namespace {
// The mode a value names, or nullopt when it names none.
std::optional<bool> ModeOf(const SettingsStore::Value& value) {
    const int64_t* number = std::get_if<int64_t>(&value);
    // get_if gives null for another variant type, so the real number 1.0 names no mode, and
    // neither does the integer 2.
    if (number == nullptr || (*number != 0 && *number != 1)) return std::nullopt;
    return *number == 1;
}

std::string Describe(const SettingsStore::Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value))
        return "the integer " + std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return "the text \"" + *text + "\"";
    if (const auto* real = std::get_if<double>(&value)) {
        std::ostringstream text;
        text << "the real number " << *real;
        return text.str();
    }
    return "NULL";
}
}  // namespace

bool StoredColourBlind(const SettingsStore& settings) {
    const auto value = settings.GetValue(kColourBlindKey);
    return value && ModeOf(*value).value_or(false);
}

bool ReadColourBlind(const SettingsStore& settings, Log& log) {
    const auto value = settings.GetValue(kColourBlindKey);
    if (!value) return false;
    if (const auto mode = ModeOf(*value)) return *mode;
    log.Write(std::string("display: the setting ") + kColourBlindKey + " holds " +
              Describe(*value) + ", which is neither 0 nor 1; the colour-blind mode is off");
    return false;
}

void StoreColourBlind(SettingsStore& settings, bool on) {
    settings.SetInt(kColourBlindKey, on ? 1 : 0);
    settings.Save();
}
