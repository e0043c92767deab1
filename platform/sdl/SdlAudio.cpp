#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Debug.h"

namespace {
constexpr int kMixChannels = 16;  // one-shots that can overlap (a deal plays several at once)

// alsa-lib's own error handler prints its diagnostics on standard error: eight lines of
// configuration errors when SDL probes its ALSA driver on a machine without a sound card, on
// the terminal before any line of ours. SDL reports the failure itself and we say it once, so
// alsa-lib gets a handler that prints nothing. The library is looked up by name at run time, as
// SDL itself loads it (the game runs where it is missing), and kept loaded: SDL's own load of
// it then finds the same library with the handler in place.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static const bool silenced = [] {
        void* alsa = SDL_LoadObject("libasound.so.2");
        if (!alsa) {
            SDL_ClearError();
            return false;
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        void* found = SDL_LoadFunction(alsa, "snd_lib_error_set_handler");
        if (!found) return false;
        SetHandler set = nullptr;
        std::memcpy(&set, &found, sizeof set);
        return set(&IgnoreAlsaError) == 0;
    }();
    (void)silenced;
}
}  // namespace

SdlAudio::SdlAudio() {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("no sound: the audio system could not start (") + SDL_GetError() +
                        "); the game plays silently");
        return;
    }
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Debug::LogError(std::string("no sound: the audio device could not be opened (") + Mix_GetError() +
                        "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kMixChannels);
    open_ = true;
    // SDL_mixer does not say which device it opened; it is the one playing (the first opened
    // with an id of its own gets 2). Not found, the device simply runs on.
    for (SDL_AudioDeviceID id = 2; id < 16 && device_ == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Forget(c);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!open_ || !clip || clip->samples.empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    if (paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: this one-shot is dropped
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int bytesPerSecond = frequency_ * channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
    if (bytesPerSecond > 0)
        soundUntil_ = std::max<std::uint64_t>(soundUntil_, SDL_GetTicks64() + chunk->alen * 1000ull / bytesPerSecond);
}

double SdlAudio::SecondsOfSound() const {
    const std::uint64_t now = SDL_GetTicks64();
    return soundUntil_ > now ? static_cast<double>(soundUntil_ - now) / 1000.0 : 0.0;
}

bool SdlAudio::paused() const { return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED; }

void SdlAudio::PauseWhenSilent() {
    if (!open_ || paused_ || device_ == 0 || Mix_Playing(-1) > 0) return;
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
}

Mix_Chunk* SdlAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    Chunk& entry = chunks_[clip.get()];
    if (entry.chunk && entry.clip.lock() == clip) return entry.chunk;
    Forget(entry);  // a clip that died left its entry to a new one at the same address
    entry.clip = clip;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0) {
        Debug::LogError(std::string("a sound could not be converted: ") + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
    entry.samples.assign(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
    std::memcpy(entry.samples.data(), clip->samples.data(), bytes);
    cvt.buf = entry.samples.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError(std::string("a sound could not be converted: ") + SDL_GetError());
        return nullptr;
    }
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    entry.samples.resize(converted);
    entry.chunk = Mix_QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(converted));
    if (!entry.chunk) Debug::LogError(std::string("a sound could not be loaded: ") + Mix_GetError());
    return entry.chunk;
}

void SdlAudio::Forget(Chunk& chunk) {
    if (chunk.chunk) Mix_FreeChunk(chunk.chunk);  // halts the channels still playing it first
    chunk.chunk = nullptr;
    chunk.samples.clear();
}
