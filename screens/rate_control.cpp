#include "screens/rate_control.h"

#include "boot/game_manager.h"
#include "engine/core/runtime.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "playfield/gameplay_control.h"
#include "services/api.h"
#include "services/store_page.h"
#include "sound/audio_manager.h"

namespace {
// The value that keeps the prompt from coming back: the game-over test shows it only while the
// key still holds its first value, 3.
constexpr int kPromptDone = 10;

void OpenStorePage(Platform& platform) {
    platform.OpenURL(store_page::Url(store_page::kGameStoreId));
}
}  // namespace

RateControl::RateControl(GameplayControl& play) : Node("RateControl"), play_(play) {}

void RateControl::OnEnable() {
    if (ani == nullptr) return;
    // The show animation holds its last pose by stopping itself; every showing plays it afresh.
    ani->SetFloat("Speed", 1);
    ani->Play(kShowState, 0);
}

void RateControl::Rate() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    SetActive(false);
    API::IsPauseSystem = true;
    OpenStorePage(play_.runtime().platform);
    GameManager::instance->dataSave->isRate = true;
    GameManager::instance->SaveData();
    play_.StartLoseSequence();
}

void RateControl::Later() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    SetActive(false);
    OpenStorePage(play_.runtime().platform);
    play_.runtime().settings.SetInt("ratePopupActive", kPromptDone);
    play_.StartLoseSequence();
}

void RateControl::Close() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    SetActive(false);
    play_.runtime().settings.SetInt("ratePopupActive", kPromptDone);
    play_.StartLoseSequence();
}
