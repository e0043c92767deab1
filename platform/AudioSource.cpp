#include "AudioSource.h"

#include "Engine.h"

namespace {
long long g_totalPlays = 0;
}  // namespace

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    ++playCount_;
    ++g_totalPlays;
    if (AudioOutput* output = Engine::current().audioOutput()) output->Play(clip, volume);
}

long long AudioSource::totalPlayCount() { return g_totalPlays; }
