// SdlAudio: the window's sound output, through SDL_mixer. It opens the audio device when made
// and closes it when destroyed; without a device it logs one error line and plays nothing, so
// the game carries on silently (the sound system's own chatter about the missing device is
// silenced: that one line is all the player sees). The app owns it and hands it to the engine's audio seam.
// An open device mixes silence for ever; the window pauses it once the last sound has ended,
// so a waiting table wakes no sound thread either, and the next sound starts it again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/AudioSource.h"

struct Mix_Chunk;

class SdlAudio : public AudioOutput {
public:
    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    /// Whether an audio device is open (false: every play is silent).
    bool isOpen() const { return open_; }
    /// Clips converted to the device's format so far (each once).
    std::size_t cachedClipCount() const { return chunks_.size(); }

    /// Plays `clip` once on a free channel over whatever else plays; volume 0 to 1.
    void Play(const std::shared_ptr<const AudioClip>& clip, float volume) override;

    /// Seconds until the last sound started has played out (0 when all is quiet).
    double SecondsOfSound() const;
    /// Pauses the device when nothing plays; the next Play resumes it.
    void PauseWhenSilent();
    /// Whether SDL has the device paused.
    bool paused() const;

private:
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;  // tells a live clip from a new one at the same address
        std::vector<unsigned char> samples;   // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void Forget(Chunk& chunk);

    bool open_ = false;
    bool paused_ = false;
    unsigned int device_ = 0;                 // the mixer's SDL device, found after opening; 0: unknown
    std::uint64_t soundUntil_ = 0;            // SDL ticks (ms) when the last sound started ends
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    std::map<const AudioClip*, Chunk> chunks_;
};
