/*
 * Reads the window's place, size and full screen from the settings store key by key, and writes
 * them back as integers. Each key read goes through ReadInt, which turns a missing, mistyped or
 * out-of-range value into nothing. The position and the size count only as whole pairs, so one bad
 * half drops the other too.
 */
#include "app/window_settings.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"

namespace {
constexpr std::string_view kX = "windowX";
constexpr std::string_view kY = "windowY";
constexpr std::string_view kWidth = "windowWidth";
constexpr std::string_view kHeight = "windowHeight";
constexpr std::string_view kFullscreen = "windowFullscreen";

// Far beyond any desktop, so only a damaged or hand-edited value falls outside.
constexpr int64_t kMaxCoordinate = 65535;
constexpr int64_t kMinSide = 64;
constexpr int64_t kMaxSide = 16384;

// The integer the key holds within [low, high]; nothing when the key is missing, and nothing with
// a line in the log when it holds anything else.
std::optional<int> ReadInt(const SettingsStore& settings, Log& log, std::string_view key,
                           int64_t low, int64_t high) {
    const std::optional<SettingsStore::Value> value = settings.GetValue(key);
    if (!value) return std::nullopt;
    const std::string prefix = "window: the setting " + std::string(key) + " holds ";
    // Points into `value`, which must live as long as `number` is used.
    const auto* number = std::get_if<int64_t>(&*value);
    if (number == nullptr) {
        log.Write(prefix + "a value that is no whole number; it is ignored");
        return std::nullopt;
    }
    // Both limits are allowed: a width of 64 or 16384 passes, 63 is logged and dropped.
    if (*number < low || *number > high) {
        log.Write(prefix + std::to_string(*number) + ", outside " + std::to_string(low) + " to " +
                  std::to_string(high) + "; it is ignored");
        return std::nullopt;
    }
    return static_cast<int>(*number);
}
}  // namespace

WindowPlacement ReadWindowSettings(const SettingsStore& settings, Log& log) {
    WindowPlacement p;
    const auto x = ReadInt(settings, log, kX, -kMaxCoordinate, kMaxCoordinate);
    const auto y = ReadInt(settings, log, kY, -kMaxCoordinate, kMaxCoordinate);
    // Both keys are read before this test, so a bad x does not keep a bad y out of the log.
    if (x && y) p.position = SDL_Point{*x, *y};
    const auto width = ReadInt(settings, log, kWidth, kMinSide, kMaxSide);
    const auto height = ReadInt(settings, log, kHeight, kMinSide, kMaxSide);
    if (width && height) {
        p.width = *width;
        p.height = *height;
    }
    // A stored 2 is out of range and ends as windowed, as does a missing key.
    p.fullscreen = ReadInt(settings, log, kFullscreen, 0, 1).value_or(0) == 1;
    return p;
}

void WriteWindowSettings(SettingsStore& settings, const WindowPlacement& placement) {
    // Without a position the two keys are not written, so this call leaves the stored place as it
    // was.
    if (placement.position) {
        settings.SetInt(kX, placement.position->x);
        settings.SetInt(kY, placement.position->y);
    }
    settings.SetInt(kWidth, placement.width);
    settings.SetInt(kHeight, placement.height);
    settings.SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
}
