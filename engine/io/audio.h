#pragma once

#include <array>

#include "engine/io/audio_clip.h"

// The game's sound output: two channels, each with a volume from 0 to 1. The effects channel
// plays each clip once, over whatever it is already playing: effects overlap freely, nothing is
// queued or cut. The music channel has one current clip, which loops until it is stopped or
// replaced.
//
// On its own this is the silent output: it keeps the volumes and the current music and plays
// nothing. It is what tests use and what the game plays through when no sound device opens. A
// device derives from it and hears every request through the hooks below.
class Audio {
public:
    enum class Channel { kEffects, kMusic };

    Audio() = default;
    virtual ~Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Clamped to [0, 1]. Takes effect at once, also on effects already playing.
    void SetVolume(Channel channel, float volume);
    float volume(Channel channel) const { return volumes_[Index(channel)]; }

    // Plays `clip` once on the effects channel, at the channel's volume.
    void PlayOneShot(const AudioClipRef& clip);
    // Stops the music channel, makes `clip` its current clip and starts it, looping.
    void PlayMusic(AudioClipRef clip);
    void StopMusic();
    const AudioClipRef& music() const { return music_; }

    virtual bool deviceOpen() const { return false; }

protected:
    // What a device does with each request once the channels have taken it.
    virtual void OnVolume(Channel, float) {}
    virtual void OnOneShot(const AudioClipRef&, float /*volume*/) {}
    virtual void OnMusic(const AudioClipRef&, float /*volume*/) {}
    virtual void OnStopMusic() {}

private:
    static size_t Index(Channel channel) { return static_cast<size_t>(channel); }

    std::array<float, 2> volumes_{1, 1};
    AudioClipRef music_;
};
