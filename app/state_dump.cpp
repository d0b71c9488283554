#include "app/state_dump.h"

#include "boot/game_manager.h"
#include "boot/loading_control.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/api.h"

namespace {
using nlohmann::ordered_json;

const char* BootStateName(LoadingControl::BootState s) {
    switch (s) {
        case LoadingControl::BootState::NotStarted: return "not started";
        case LoadingControl::BootState::Step1: return "step 1";
        case LoadingControl::BootState::Waiting: return "waiting";
        case LoadingControl::BootState::Step2: return "step 2";
        case LoadingControl::BootState::Ended: return "ended";
    }
    return "";
}

ordered_json Boot() {
    ordered_json boot;
    const LoadingControl* lc = LoadingControl::Ins;
    boot["state"] = lc != nullptr ? BootStateName(lc->bootState()) : "not started";
    boot["waitProgress"] = lc != nullptr ? lc->waitProgress() : 0.f;
    if (lc != nullptr && lc->playScreenLoad()) {
        const ScreenLoad& load = *lc->playScreenLoad();
        boot["playScreenLoad"] = {{"name", load.name},
                                  {"progress", load.progress},
                                  {"allowSceneActivation", load.allowSceneActivation},
                                  {"isDone", load.isDone}};
    } else {
        boot["playScreenLoad"] = nullptr;
    }
    return boot;
}

ordered_json Catalogue(const GameManager& gm) {
    ordered_json entries = ordered_json::array();
    for (const BlockDataStruct& e : gm.listBlockDataStruct) {
        ordered_json grid = ordered_json::array();
        for (int x = 0; x < BlockShape::kSize; ++x) grid.push_back((*e.grid)[x]);
        entries.push_back({{"percent", e.percent},
                           {"pos", e.pos},
                           {"percentNumMin", e.percentNumMin},
                           {"percentNumMax", e.percentNumMax},
                           {"grid", std::move(grid)}});
    }
    return {{"listBlockDataStruct", std::move(entries)},
            {"SumPercentBlock", gm.SumPercentBlock},
            {"_levelPercent", gm._levelPercent}};
}

ordered_json Settings(const SettingsStore& settings) {
    ordered_json out = ordered_json::object();
    for (const auto& [key, value] : settings.Entries()) {
        std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
    }
    return out;
}
}  // namespace

ordered_json StateDump(World& world, const Log& log, const SettingsStore& settings, uint64_t seed) {
    ordered_json dump;
    dump["frame"] = world.clock().frame;
    dump["time"] = world.clock().time;
    dump["realtime"] = world.clock().realtime;
    dump["seed"] = seed;
    dump["screen"] = world.activeScreen();
    dump["boot"] = Boot();
    const GameManager* gm = GameManager::instance;
    if (gm != nullptr && gm->dataSave) {
        dump["dataSave"] = ordered_json::parse(gm->dataSave->ToJson());
    } else {
        dump["dataSave"] = nullptr;
    }
    dump["settings"] = Settings(settings);
    dump["catalogue"] = gm != nullptr ? Catalogue(*gm) : ordered_json(nullptr);
    dump["services"] = {{"IsPauseSystem", API::IsPauseSystem},
                        {"fullRequests", API::Instance != nullptr ? API::Instance->fullRequests() : 0}};
    dump["log"] = log.Lines();
    return dump;
}
