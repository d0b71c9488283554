#include "screens/panel_pause_controll.h"

#include <string>

#include "boot/game_manager.h"
#include "engine/core/runtime.h"
#include "playfield/colour_blind_setting.h"
#include "playfield/gameplay_control.h"
#include "sound/audio_manager.h"

namespace {
DataSaveModule& Record() {
    return *GameManager::instance->dataSave;
}

// The state of a switch's knob: "SoundOn", "ColourBlindOff" and so on.
std::string SwitchState(const char* name, bool on) {
    return std::string(name) + (on ? "On" : "Off");
}
}  // namespace

PanelPauseControll::PanelPauseControll(GameplayControl& play)
    : Node("PanelPauseControll"), play_(play) {}

void PanelPauseControll::OnEnable() {
    // The end of the state is the switch's resting look: shown at once, without the slide.
    if (AnimatorSound != nullptr) AnimatorSound->Play(SwitchState("Sound", Record().isSoundOn), 1);
    if (AnimatorColourBlind != nullptr)
        AnimatorColourBlind->Play(SwitchState("ColourBlind", play_.colourBlindMode()), 1);
    play_.isFailed = true;
    if (ani != nullptr) {
        ani->SetFloat("Speed", 1);
        ani->Play();
    }
}

void PanelPauseControll::ButtonContinue() {
    play_.PlaySound(AudioClipType::AC_BUTTON);
    play_.isFailed = false;
    SetActive(false);
}

void PanelPauseControll::ButtonRestart() {
    play_.TimePlay = 0;
    play_.InitNewGame();
    SetActive(false);
}

void PanelPauseControll::ButtonQuit() {
    SetActive(false);
    if (play_.QuitGamePopup != nullptr) play_.QuitGamePopup->SetActive(true);
}

void PanelPauseControll::ButtonSound() {
    DataSaveModule& record = Record();
    if (AnimatorSound != nullptr) AnimatorSound->Play(SwitchState("Sound", !record.isSoundOn));
    record.isSoundOn = !record.isSoundOn;
    if (play_.audio != nullptr) play_.audio->SetSoundVolume(record.isSoundOn ? 1.f : 0.f);
    // Switched off, the effects channel is already silent, so this is heard only switching on.
    play_.PlaySound(AudioClipType::AC_OnOff);
    GameManager::instance->SaveData();
}

void PanelPauseControll::ButtonColourBlind() {
    const bool on = !play_.colourBlindMode();
    if (AnimatorColourBlind != nullptr) AnimatorColourBlind->Play(SwitchState("ColourBlind", on));
    play_.SetColourBlindMode(on);
    StoreColourBlind(play_.runtime().settings, on);
    play_.PlaySound(AudioClipType::AC_OnOff);
}
