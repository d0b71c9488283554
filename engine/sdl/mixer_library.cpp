#include "engine/sdl/mixer_library.h"

#include <SDL.h>

#include <bit>

#ifdef TESSARO_LINKED_MIXER
// The library is part of the program: its calls are there already.
std::unique_ptr<MixerLibrary> MixerLibrary::Load(std::string&) {
    auto m = std::make_unique<MixerLibrary>();
    m->OpenAudioDevice = &Mix_OpenAudioDevice;
    m->CloseAudio = &Mix_CloseAudio;
    m->AllocateChannels = &Mix_AllocateChannels;
    m->ReserveChannels = &Mix_ReserveChannels;
    m->QuickLoadRaw = &Mix_QuickLoad_RAW;
    m->FreeChunk = &Mix_FreeChunk;
    m->PlayChannelTimed = &Mix_PlayChannelTimed;
    m->HaltChannel = &Mix_HaltChannel;
    m->Volume = &Mix_Volume;
    m->SetPostMix = &Mix_SetPostMix;
    return m;
}
#else
namespace {
// The name SDL2_mixer's shared library goes by on Linux for all of SDL2 (its soname).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// `Function` is deduced from the table's member, so the address takes that member's exact pointer
// type.
template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& error) {
    function = std::bit_cast<Function>(SDL_LoadFunction(handle, name));
    // SDL's error text is copied at once, since a later SDL call may replace it.
    if (function == nullptr) error = SDL_GetError();
    return function != nullptr;
}
}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::Load(std::string& error) {
    void* handle = SDL_LoadObject(kLibraryName);
    if (handle == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    auto m = std::make_unique<MixerLibrary>();
    const bool found = Find(handle, "Mix_OpenAudioDevice", m->OpenAudioDevice, error) &&
                       Find(handle, "Mix_CloseAudio", m->CloseAudio, error) &&
                       Find(handle, "Mix_AllocateChannels", m->AllocateChannels, error) &&
                       Find(handle, "Mix_ReserveChannels", m->ReserveChannels, error) &&
                       Find(handle, "Mix_QuickLoad_RAW", m->QuickLoadRaw, error) &&
                       Find(handle, "Mix_FreeChunk", m->FreeChunk, error) &&
                       Find(handle, "Mix_PlayChannelTimed", m->PlayChannelTimed, error) &&
                       Find(handle, "Mix_HaltChannel", m->HaltChannel, error) &&
                       Find(handle, "Mix_Volume", m->Volume, error) &&
                       Find(handle, "Mix_SetPostMix", m->SetPostMix, error);
    if (!found) return nullptr;
    return m;
}
#endif
