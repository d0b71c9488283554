#include "boot/loading_control.h"

#include <algorithm>

#include "boot/game_manager.h"
#include "boot/weight_text.h"
#include "engine/core/time.h"
#include "engine/io/settings_store.h"
#include "services/api.h"
#include "services/gpg_leaderboard_manager.h"

LoadingControl* LoadingControl::Ins = nullptr;

namespace {
const char* BootStateName(LoadingControl::BootState s) {
    switch (s) {
        case LoadingControl::BootState::NotStarted:
            return "not started";
        case LoadingControl::BootState::Step1:
            return "step 1";
        case LoadingControl::BootState::Waiting:
            return "waiting";
        case LoadingControl::BootState::Step2:
            return "step 2";
        case LoadingControl::BootState::Ended:
            return "ended";
    }
    return "";
}
}  // namespace

LoadingControl::LoadingControl(Runtime& runtime, BootContent content)
    : Node("LoadingControl"),
      DataPercent(std::move(content.DataPercent)),
      DataCube(std::move(content.DataCube)),
      tutorialScript(std::move(content.tutorial)),
      runtime_(runtime) {
    Ins = this;
}

LoadingControl::~LoadingControl() {
    // A newer instance may have taken over Ins, and must not be cleared by an older one going
    // away.
    if (Ins == this) Ins = nullptr;
}

void LoadingControl::Start() {
    DontDestroyOnLoad();
    StartRoutine(Boot());
}

void LoadingControl::LoadData() {
    // The tiers must be filled first, because the catalogue is built with tiers.Percent0.
    ParseDataPercent(DataPercent, tiers);
    InitBlockData();
}

void LoadingControl::InitBlockData() {
    GameManager::instance->InitBlockData(&DataCube, tiers.Percent0);
}

// Leaves the catalogue's _levelPercent untouched, so a caller that switches tier must set it as
// well.
void LoadingControl::InitPercentBlockData(const TierWeights& percent) {
    GameManager::instance->InitPercentBlockData(percent);
}

void LoadingControl::LoadTutorial() {
    GameManager::instance->listTutorial = tutorialScript;
}

float LoadingControl::waitProgress() const {
    switch (bootState_) {
        case BootState::NotStarted:
        case BootState::Step1:
            return 0;
        case BootState::Waiting:
            // 1.5 s into the 3 s wait gives 0.5; the clamp holds the value at 1 when a frame lands
            // late.
            return std::clamp(
                static_cast<float>((Time::time() - waitStartedAt_) / kBootWaitSeconds), 0.f, 1.f);
        default:
            return 1;
    }
}

Routine LoadingControl::Boot() {
    bootState_ = BootState::Step1;
    GameManager& gm = *GameManager::instance;
    // Must precede LoadDataSaved, which passes the number of catalogue pieces to the store.
    LoadData();
    gm.LoadDataSaved();
    LoadTutorial();
    // The record is read without awaiting the load, which relies on StartRoutine running
    // LoadRoutine up to its first co_await at once.
    if (gm.dataSave->isLoginedGoogle) {
        API::IsPauseSystem = true;
        GPG_LeaderboardManager::instance->LogIn(false);
    }
    playScreen_ = world()->LoadScreenAsync(kPlayScreen);
    playScreen_->allowSceneActivation = false;

    bootState_ = BootState::Waiting;
    waitStartedAt_ = Time::time();
    co_await WaitSeconds{kBootWaitSeconds};

    bootState_ = BootState::Step2;
    const int64_t crossAds = API::Instance->remoteConfig().GetLong("config_CrossAds_FullAds_int");
    // The advertisement needs both a remote value of 0 and a nonzero stored FirtOpen; otherwise
    // the screen is let in at once.
    if (crossAds != 0 || runtime_.settings.GetInt("FirtOpen", 0) == 0) {
        playScreen_->allowSceneActivation = true;
    } else {
        // The advertisement's callback may come after this routine has ended; it holds the load
        // handle, not this object.
        std::shared_ptr<ScreenLoad> load = playScreen_;
        API::Instance->ShowFull([load] { load->allowSceneActivation = true; });
    }
    // Means this routine is done, not that the play screen is active: the advertisement's callback
    // may still be pending.
    bootState_ = BootState::Ended;
}

nlohmann::ordered_json LoadingControl::State() const {
    nlohmann::ordered_json load = nullptr;
    if (playScreen_) {
        load = {{"name", playScreen_->name},
                {"progress", playScreen_->progress},
                {"allowSceneActivation", playScreen_->allowSceneActivation},
                {"isDone", playScreen_->isDone}};
    }
    return {{"state", BootStateName(bootState_)},
            {"waitProgress", waitProgress()},
            {"playScreenLoad", std::move(load)}};
}
