#include "engine/sdl/mixer_audio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/sdl/mix_headroom.h"

namespace {
constexpr int kMusicChannel = 0;
// Enough for every effect of a busy move at once; more are added while all are playing.
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
// About 12 ms at our rate: an effect answers the hand at once, and closing the device, which
// lets it play out two buffers, takes no longer than a frame or two.
constexpr int kBufferSamples = 256;

// A channel's volume in the mixer, at 1 / kMixHeadroom of its level (engine/sdl/mix_headroom.h).
int MixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME / kMixHeadroom + 0.5f);
}

// On the device's thread, with the mix of every channel.
void SDLCALL RestoreLevel(void* /*unused*/, Uint8* stream, int bytes) {
    RestoreMix({reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
}
}  // namespace

MixerAudio::MixerAudio(Log& log) : log_(log) {}

MixerAudio::~MixerAudio() {
    // A device still opening is waited for, so that it is closed as well.
    if (worker_ != nullptr) mixer_ = Join().mixer;
    Close();
}

int MixerAudio::Work(void* opening) {
    auto& o = *static_cast<Opening*>(opening);
    o.opened = OpenDevice();
    o.done.store(true, std::memory_order_release);
    return 0;
}

MixerAudio::Opened MixerAudio::Join() {
    SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
    Opened opened = std::move(opening_->opened);
    opening_.reset();
    return opened;
}

MixerAudio::Opened MixerAudio::OpenDevice() {
    Opened o;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o.error = SDL_GetError();
        return o;
    }
    o.mixer = MixerLibrary::Load(o.error);
    // The mixer keeps our format: SDL converts to whatever the device wants.
    if (o.mixer && o.mixer->OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 1, kBufferSamples,
                                            nullptr, 0) != 0) {
        o.error = SDL_GetError();
        o.mixer.reset();
    }
    if (!o.mixer) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return o;
    }
    o.mixer->AllocateChannels(kFirstChannels);
    o.mixer->ReserveChannels(1);
    o.mixer->SetPostMix(&RestoreLevel, nullptr);
    return o;
}

void MixerAudio::Open(bool wait) {
    if (!openingStarted_) {
        openingStarted_ = true;
        // Linked in, the library costs nothing to open; and a browser's audio is only reachable
        // from the page's own thread.
        if constexpr (MixerLibrary::kLinked) {
            TakeInOrSaySilent(OpenDevice());
            return;
        }
        opening_ = std::make_unique<Opening>();
        worker_ = SDL_CreateThread(&MixerAudio::Work, "sound", opening_.get());
        if (worker_ == nullptr) {
            log_.Write(std::string("audio: no sound device (cannot start its thread: ") +
                       SDL_GetError() + "); the game plays on silently");
        }
        return;
    }
    if (worker_ == nullptr) return;
    if (!wait && !opening_->done.load(std::memory_order_acquire)) return;
    TakeInOrSaySilent(Join());
}

void MixerAudio::TakeInOrSaySilent(Opened opened) {
    if (!opened.mixer) {
        log_.Write("audio: no sound device (" + opened.error + "); the game plays on silently");
        return;
    }
    TakeIn(std::move(opened));
}

void MixerAudio::TakeIn(Opened opened) {
    mixer_ = std::move(opened.mixer);
    channels_ = kFirstChannels;
    // What was asked for while the device was opening holds from now on.
    OnVolume(Channel::kEffects, volume(Channel::kEffects));
    OnVolume(Channel::kMusic, volume(Channel::kMusic));
}

void MixerAudio::Close() {
    if (!mixer_) return;
    mixer_->HaltChannel(-1);
    for (auto& [clip, c] : chunks_) mixer_->FreeChunk(c.chunk);
    chunks_.clear();
    mixer_->CloseAudio();
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::OnVolume(Channel channel, float volume) {
    if (!mixer_) return;
    if (channel == Channel::kMusic) {
        mixer_->Volume(kMusicChannel, MixerVolume(volume));
        if (volume > 0 && !musicStarted_ && music()) StartMusic();
        return;
    }
    for (int c = kMusicChannel + 1; c < channels_; ++c) mixer_->Volume(c, MixerVolume(volume));
}

Mix_Chunk* MixerAudio::ChunkOf(const AudioClipRef& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second.chunk;
    const AudioClip::Samples& samples = clip->samples();
    if (samples.empty()) return nullptr;
    // A quick-loaded chunk plays straight from our samples and never writes to them.
    auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(samples.data()));
    Mix_Chunk* chunk =
        mixer_->QuickLoadRaw(bytes, static_cast<Uint32>(samples.size() * sizeof(samples[0])));
    if (chunk != nullptr) chunks_.emplace(clip.get(), Chunk{clip, chunk});
    return chunk;
}

bool MixerAudio::AddEffectChannels() {
    if (channels_ >= kMostChannels) return false;
    const int before = channels_;
    channels_ = mixer_->AllocateChannels(std::min(2 * channels_, kMostChannels));
    for (int c = before; c < channels_; ++c) {
        mixer_->Volume(c, MixerVolume(volume(Channel::kEffects)));
    }
    return channels_ > before;
}

void MixerAudio::OnOneShot(const AudioClipRef& clip, float /*volume*/) {
    if (!mixer_) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) return;
    // Every effect channel already stands at the effects volume.
    if (mixer_->PlayChannelTimed(-1, chunk, 0, -1) < 0 && AddEffectChannels()) {
        mixer_->PlayChannelTimed(-1, chunk, 0, -1);
    }
}

void MixerAudio::OnMusic(const AudioClipRef& /*clip*/, float volume) {
    // A loop at volume 0 is silence however long it plays: it starts when it can be heard, and
    // its samples are not made before then.
    if (mixer_ && volume > 0) StartMusic();
}

void MixerAudio::StartMusic() {
    Mix_Chunk* chunk = ChunkOf(music());
    if (chunk == nullptr) return;
    mixer_->PlayChannelTimed(kMusicChannel, chunk, -1, -1);
    musicStarted_ = true;
}

void MixerAudio::OnStopMusic() {
    if (mixer_) mixer_->HaltChannel(kMusicChannel);
    musicStarted_ = false;
}
