#include "app/state_dump.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "boot/character_unlocks.h"
#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include "devtools/test_block_control.h"
#include "engine/core/log.h"
#include "engine/core/state_sections.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/io/utf8.h"

namespace {
using nlohmann::ordered_json;

// Text from outside goes through ValidUtf8 because the JSON library throws by default when it has
// to serialise a string that is not valid UTF-8. One broken log line would otherwise cost the
// whole dump.
ordered_json Lines(const std::vector<std::string>& lines) {
    ordered_json out = ordered_json::array();
    for (const std::string& line : lines) out.push_back(ValidUtf8(line));
    return out;
}

ordered_json OpenedUrls(const Platform& platform) {
    ordered_json out = ordered_json::array();
    // Only the recording platform keeps a list of opened addresses. With any other platform the
    // array is empty, which does not mean that nothing was opened.
    if (const auto* recording = dynamic_cast<const RecordingPlatform*>(&platform)) {
        for (const std::string& url : recording->openedUrls()) out.push_back(ValidUtf8(url));
    }
    return out;
}

ordered_json Settings(const SettingsStore& settings) {
    // Starts as an explicit object, so a store without entries gives {} and not null.
    ordered_json out = ordered_json::object();
    for (const auto& [key, value] : settings.Entries()) {
        // The reference is used up before the next key is inserted, which matters because an
        // insertion into an ordered object can move its elements. Two keys that become equal once
        // repaired share one entry, and the later value wins.
        ordered_json& entry = out[ValidUtf8(key)];
        if (const auto* text = std::get_if<std::string>(&value)) {
            entry = ValidUtf8(*text);
        } else {
            // The remaining types go in unchanged, so numbers stay numbers. Strings were handled
            // above because they need the UTF-8 repair.
            std::visit([&entry](const auto& v) { entry = v; }, value);
        }
    }
    return out;
}

ordered_json Share(const Platform& platform) {
    ordered_json requests = ordered_json::array();
    for (const ShareRequest& r : platform.shareRequests()) {
        requests.push_back({{"path", ValidUtf8(r.file.string())},
                            {"mime", ValidUtf8(r.mimeType)},
                            {"text", ValidUtf8(r.text)},
                            {"subject", ValidUtf8(r.subject)},
                            {"chooser", r.chooser}});
    }
    ordered_json captures = ordered_json::array();
    for (const std::filesystem::path& file : platform.requestedScreenshots()) {
        captures.push_back(ValidUtf8(file.string()));
    }
    return {{"requests", std::move(requests)}, {"captures", std::move(captures)}};
}

// A part's description as JSON takes it: its texts may come from outside the game (a games
// service's player, a content file's link).
ordered_json ValidTexts(const ordered_json& value) {
    if (value.is_string()) return ValidUtf8(value.get_ref<const std::string&>());
    if (value.is_array()) {
        ordered_json out = ordered_json::array();
        for (const ordered_json& v : value) out.push_back(ValidTexts(v));
        return out;
    }
    if (value.is_object()) {
        ordered_json out = ordered_json::object();
        for (const auto& [key, v] : value.items()) out[ValidUtf8(key)] = ValidTexts(v);
        return out;
    }
    return value;
}

// The parts as they describe themselves: the run's, and the open screen's.
class Parts {
public:
    Parts(const StateSections& sections, const World& world)
        : sections_(sections), openScreen_(world.activeScreen()) {}

    // The part at `path`, or `otherwise` when there is none.
    ordered_json operator()(std::string_view path, ordered_json otherwise = nullptr) const {
        std::optional<ordered_json> part = sections_.Describe(path, openScreen_);
        return part ? ValidTexts(*part) : std::move(otherwise);
    }

private:
    const StateSections& sections_;
    const std::string& openScreen_;
};

// The boot of a run that has none (the piece viewer's).
ordered_json NoBoot() {
    return {{"state", "not started"}, {"waitProgress", 0.f}, {"playScreenLoad", nullptr}};
}

// The services of a run without a hub (the piece viewer's): nothing asked, nothing checked, and
// nothing of such a run sends the player out of the app, which alone raises the hub's flag.
ordered_json NoHub() {
    return {{"IsPauseSystem", false},
            {"fullRequests", 0},
            {"dependencyStatus", nullptr},
            {"remoteConfig", nullptr},
            {"ads", nullptr}};
}
}  // namespace

ordered_json StateDump(World& world, const StateSections& sections, const Log& log,
                       const SettingsStore& settings, const Platform& platform, uint64_t seed) {
    const Parts part(sections, world);
    ordered_json dump;
    dump["frame"] = world.clock().frame;
    dump["time"] = world.clock().time;
    dump["realtime"] = world.clock().realtime;
    dump["seed"] = seed;
    dump["screen"] = world.activeScreen();
    dump["boot"] = part("boot", NoBoot());
    dump["dataSave"] = part("dataSave");
    dump["settings"] = Settings(settings);
    dump["catalogue"] = part("catalogue");
    dump["services"] = part("services", NoHub());
    dump["services"]["screenFit"] = part("services.screenFit");
    dump["services"]["leaderboard"] = part("services.leaderboard");
    dump["services"]["ratePrompt"] = part("services.ratePrompt", {{"shown", false}});
    dump["platform"] = {{"fullscreen", platform.fullscreen()},
                        {"screenSleep", platform.screenSleepFollowsSystem() ? "system" : "awake"},
                        {"quitRequested", platform.quitRequested()},
                        {"openedUrls", OpenedUrls(platform)}};
    dump["play"] = part("play");
    // The play screen's board is built by its start, its first frame on the screen.
    const bool playing = !dump["play"].is_null();
    if (playing) {
        if (ordered_json tutorial = part("play.tutorial"); !tutorial.is_null()) {
            dump["play"]["tutorial"] = std::move(tutorial);
        }
    }
    dump["topBar"] = part("topBar");
    dump["keys"] = part("keys");
    dump["theme"] = part("theme");
    dump["character"] = part("character");
    dump["display"] = playing ? part("display") : ordered_json(nullptr);
    dump["crossAds"] = part("crossAds");
    dump["pieceViewer"] = part("pieceViewer");
    dump["sounds"] = part("sounds", ordered_json::array());
    dump["audio"] = part("audio");
    dump["analytics"] = part("analytics", ordered_json::array());
    dump["share"] = Share(platform);
    dump["log"] = Lines(log.Lines());
    return dump;
}
