#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

// SDL2_mixer, loaded when the sound opens instead of linked into the program. Debian's build of it
// links a dozen decoders we never use (FluidSynth, FLAC, Vorbis, Opus, MP3, ModPlug) with GLib,
// JACK and libsndfile behind them: linked, mapping them made every start-up about half again as
// slow (docs/performance.md). Loaded on the sound's worker thread after the first frame, they
// cost the player nothing. Only the calls the mixer output makes are looked up.
//
// Once loaded, the library stays until the process ends: some of what it pulls in keeps memory
// from its own start that only it points to (unloading it would leak that), and a second load
// in the same process (a new game in a test) then costs nothing.
class MixerLibrary {
public:
    // The library and every call below, or null with the reason in `error`.
    static std::unique_ptr<MixerLibrary> Load(std::string& error);
    // True where the build links the library in (the browser's) instead of loading it.
#ifdef TESSARO_LINKED_MIXER
    static constexpr bool kLinked = true;
#else
    static constexpr bool kLinked = false;
#endif

    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_SetPostMix) SetPostMix = nullptr;
};
