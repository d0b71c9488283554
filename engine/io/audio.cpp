/*
 * Updates the stored volume or clip before telling the device hook, except on a stop, where the
 * hook runs while music() still returns the old clip. Playing a null clip just stops the music.
 */
#include "engine/io/audio.h"

#include <algorithm>

void Audio::SetVolume(Channel channel, float volume) {
    // A NaN is no volume at all.
    const float clamped = volume > 0 ? std::min(volume, 1.f) : 0.f;
    volumes_[Index(channel)] = clamped;
    OnVolume(channel, clamped);
}

void Audio::PlayOneShot(const AudioClipRef& clip) {
    if (clip) OnOneShot(clip, volume(Channel::kEffects));
}

void Audio::PlayMusic(AudioClipRef clip) {
    StopMusic();
    music_ = std::move(clip);
    if (music_) OnMusic(music_, volume(Channel::kMusic));
}

void Audio::StopMusic() {
    if (!music_) return;
    OnStopMusic();
    music_.reset();
}
