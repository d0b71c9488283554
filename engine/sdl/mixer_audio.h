#pragma once

#include <SDL_thread.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/io/audio.h"
#include "engine/sdl/mixer_library.h"

class Log;

// The sound output on SDL2_mixer. The mixer plays our clips as they are (one channel of 16-bit
// samples at kAudioSampleRate; SDL converts for the device). Its channel 0 is kept for the music,
// which loops there at the music volume (from the moment that volume is above 0: until then it
// would be silence); every effect starts on a free channel of its own at the effects volume, and
// when all are busy the mixer gets more, so effects overlap and none is cut or queued. Their sum
// is limited rather than clipped when they stack past full scale (engine/sdl/mix_headroom.h).
//
// Opening the sound costs about as much as the rest of the start-up (SDL's audio drivers, the
// mixer library and what it pulls in, the device), so it happens on a worker thread: the game
// shows its first frame without it. Until the device is taken in, and for good when none opens,
// the output is silent; the log then says why, once.
class MixerAudio : public Audio {
public:
    explicit MixerAudio(Log& log);
    ~MixerAudio() override;

    // The first call starts opening the device on the worker thread. Each later call takes the
    // device in once it is ready, or at once, waiting for it, when `wait`.
    void Open(bool wait);
    bool deviceOpen() const override { return mixer_ != nullptr; }
    bool openingStarted() const { return openingStarted_; }
    // The opening has ended: the device was taken in, or there is none.
    bool settled() const { return openingStarted_ && worker_ == nullptr; }

protected:
    void OnVolume(Channel channel, float volume) override;
    void OnOneShot(const AudioClipRef& clip, float volume) override;
    void OnMusic(const AudioClipRef& clip, float volume) override;
    void OnStopMusic() override;

private:
    struct Opened {
        std::unique_ptr<MixerLibrary> mixer;
        std::string error;
    };
    // What the worker hands back; `done` is set last.
    struct Opening {
        Opened opened;
        std::atomic<bool> done = false;
    };
    struct Chunk {
        AudioClipRef clip;  // keeps the samples the chunk plays from
        Mix_Chunk* chunk;
    };

    static Opened OpenDevice();
    static int Work(void* opening);
    // The worker's result, once it has ended.
    Opened Join();
    // Takes in an opened device, or says once that the game plays on silently.
    void TakeInOrSaySilent(Opened opened);
    void TakeIn(Opened opened);
    void Close();
    // The mixer's chunk of `clip`, made the first time it plays; null for an empty clip.
    Mix_Chunk* ChunkOf(const AudioClipRef& clip);
    bool AddEffectChannels();
    void StartMusic();

    Log& log_;
    bool openingStarted_ = false;
    // An SDL thread, not a std::thread: SDL frees what it keeps for a thread (its error text)
    // only when the thread is its own.
    SDL_Thread* worker_ = nullptr;
    std::unique_ptr<Opening> opening_;
    std::unique_ptr<MixerLibrary> mixer_;
    int channels_ = 0;
    bool musicStarted_ = false;
    std::map<const AudioClip*, Chunk> chunks_;
};
