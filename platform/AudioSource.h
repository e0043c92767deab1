// AudioSource: plays sounds for its object, each as a one-shot over whatever else plays. The
// sound goes to the engine's audio output; with none (headless, or no audio device) the game
// plays silently, and the plays are still counted. The player's sound setting mutes every
// source at once: a muted source still counts its plays but sends nothing to the output.
#pragma once

#include <memory>

#include "AudioClip.h"
#include "Component.h"

/// Where sounds go: SDL_mixer in the window; nothing headless.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
};

class AudioSource : public Behaviour<AudioSource> {
public:
    /// Plays `clip` once; a null clip plays nothing and is not counted.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);

    /// One-shots this source has played.
    int playCount() const { return playCount_; }
    /// One-shots played by every source since the process started.
    static long long totalPlayCount();

    /// Mutes (or unmutes) every source of the process: the sound setting.
    static void SetMuted(bool muted);
    static bool muted();

private:
    int playCount_ = 0;
};
