#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/node.h"
#include "engine/io/audio.h"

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

// Plays every sound of the game by its AudioClipType, through the output it is given: effects on
// the sound channel, the music on the music channel. Every effect asked for is also recorded, in
// order, for tests and the state dump, whatever the volume and whether or not a device plays it.
class AudioManager : public Node {
public:
    struct AudioStruct {
        AudioClipType type;
        AudioClipRef clip;
    };

    // The effects channel (the sound switch) and the music channel of the output.
    static constexpr Audio::Channel AS_SOUND = Audio::Channel::kEffects;
    static constexpr Audio::Channel AS_MUSIC = Audio::Channel::kMusic;

    // Builds the clip table from `list`: the first entry of a type wins. Plays through `output`,
    // or, without one, through a silent output of its own.
    explicit AudioManager(std::vector<AudioStruct> list = {}, Audio* output = nullptr);
    ~AudioManager() override;

    static AudioManager* instance;

    const std::vector<AudioStruct> listAudioStruct;
    // The saved record's sound switch, read once before the first frame; without it sound is on,
    // as in a new record.
    std::function<bool()> isSoundOn;

    // Once, over whatever plays already, at the sound channel's volume. A type without a clip
    // plays nothing (and is still recorded).
    void PlaySound(AudioClipType type);
    // Stops the music channel and loops the clip of `type` there.
    void PlayMusic(AudioClipType type);
    // The effects channel's volume, 0 or 1 (the sound switch).
    void SetSoundVolume(float volume) { output_.SetVolume(AS_SOUND, volume); }
    float soundVolume() const { return output_.volume(AS_SOUND); }
    float musicVolume() const { return output_.volume(AS_MUSIC); }
    bool deviceOpen() const { return output_.deviceOpen(); }
    size_t clipCount() const { return audioDic.size(); }

    const std::vector<AudioClipType>& played() const { return played_; }

    // For the state dump: the channels' volumes, whether a device plays them and the clip count;
    // and every effect asked for, by name.
    nlohmann::ordered_json State() const;
    nlohmann::ordered_json SoundsState() const;

protected:
    void Start() override;

private:
    AudioClipRef ClipOf(AudioClipType type) const;

    Audio silent_;
    Audio& output_;
    std::map<AudioClipType, AudioClipRef> audioDic;
    std::vector<AudioClipType> played_;
};
