#pragma once

#include <vector>

#include "engine/core/node.h"

enum class AudioClipType {
    AC_MAIN_MUSIC = 0,
    AC_MATCH_1,
    AC_MATCH_2,
    AC_MATCH_3,
    AC_MATCH_4,
    AC_MATCH_5,
    AC_MATCH_6,
    AC_TAKE_BLOCK,
    AC_PUT_BLOCK,
    AC_BUTTON,
    AC_LOSE_EFFECT,
    AC_LOSE,
    AC_COOL,
    AC_GOOD,
    AC_EXCELENT,
    AC_BatDauChoi,
    AC_DoiBan,
    AC_OnOff,
    AC_Popup_Open_Close
};
inline constexpr int kAudioClipCount = 19;
const char* AudioClipName(AudioClipType type);

// Plays every sound of the game by its AudioClipType. Every request is recorded, in order, for
// tests and the state dump.
class AudioManager : public Node {
public:
    AudioManager();
    ~AudioManager() override;

    static AudioManager* instance;

    void PlaySound(AudioClipType type);
    // The effects channel's volume, 0 or 1 (the sound switch).
    void SetSoundVolume(float volume) { soundVolume_ = volume; }
    float soundVolume() const { return soundVolume_; }

    const std::vector<AudioClipType>& played() const { return played_; }

private:
    std::vector<AudioClipType> played_;
    float soundVolume_ = 1;
};
