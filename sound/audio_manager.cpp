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

AudioManager::AudioManager(std::vector<AudioStruct> list, Audio* output)
    : Node("AudioManager"),
      listAudioStruct(std::move(list)),
      output_(output != nullptr ? *output : silent_) {
    instance = this;
    // try_emplace keeps what a type already has: the first entry wins.
    for (const AudioStruct& entry : listAudioStruct) audioDic.try_emplace(entry.type, entry.clip);
}

AudioManager::~AudioManager() {
    if (instance == this) instance = nullptr;
    // The output outlives the play screen; the music stops with its manager.
    output_.StopMusic();
}

void AudioManager::Start() {
    SetSoundVolume(!isSoundOn || isSoundOn() ? 1.f : 0.f);
    // The music plays, but never audibly: nothing raises this volume.
    output_.SetVolume(AS_MUSIC, 0);
    PlayMusic(AudioClipType::AC_MAIN_MUSIC);
}

AudioClipRef AudioManager::ClipOf(AudioClipType type) const {
    auto found = audioDic.find(type);
    return found != audioDic.end() ? found->second : nullptr;
}

void AudioManager::PlaySound(AudioClipType type) {
    played_.push_back(type);
    output_.PlayOneShot(ClipOf(type));
}

void AudioManager::PlayMusic(AudioClipType type) {
    output_.PlayMusic(ClipOf(type));
}

nlohmann::ordered_json AudioManager::State() const {
    return {{"soundVolume", soundVolume()},
            {"musicVolume", musicVolume()},
            {"deviceOpen", deviceOpen()},
            {"clipCount", clipCount()}};
}

nlohmann::ordered_json AudioManager::SoundsState() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (AudioClipType c : played_) out.push_back(AudioClipName(c));
    return out;
}
