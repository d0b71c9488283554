#include "sound/audio_manager.h"

#include <array>

AudioManager* AudioManager::instance = nullptr;

namespace {
constexpr std::array<const char*, kAudioClipCount> kClipNames = {
    "AC_MAIN_MUSIC", "AC_MATCH_1", "AC_MATCH_2",         "AC_MATCH_3",
    "AC_MATCH_4",    "AC_MATCH_5", "AC_MATCH_6",         "AC_TAKE_BLOCK",
    "AC_PUT_BLOCK",  "AC_BUTTON",  "AC_LOSE_EFFECT",     "AC_LOSE",
    "AC_COOL",       "AC_GOOD",    "AC_EXCELENT",        "AC_BatDauChoi",
    "AC_DoiBan",     "AC_OnOff",   "AC_Popup_Open_Close"};
}  // namespace

const char* AudioClipName(AudioClipType type) {
    const auto index = static_cast<size_t>(type);
    // A value cast from a number outside the enumeration still gets a printable name.
    return index < kClipNames.size() ? kClipNames[index] : "unknown";
}

AudioManager::AudioManager() : Node("AudioManager") {
    instance = this;
}

AudioManager::~AudioManager() {
    if (instance == this) instance = nullptr;
}

void AudioManager::PlaySound(AudioClipType type) {
    played_.push_back(type);
}
