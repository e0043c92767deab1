/*
 * Counts each non-null clip per source and process-wide, then hands it to the current engine's
 * output unless the shared flag mutes it.
 */
#include "AudioSource.h"

#include "Engine.h"

namespace {
long long g_totalPlays = 0;
bool g_muted = false;
}  // namespace

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    ++playCount_;
    ++g_totalPlays;
    if (g_muted) return;
    // The output is looked up afresh on each play, so no source keeps a pointer to it.
    if (AudioOutput* output = Engine::current().audioOutput()) output->Play(clip, volume);
}

void AudioSource::SetMuted(bool muted) { g_muted = muted; }
bool AudioSource::muted() { return g_muted; }

long long AudioSource::totalPlayCount() { return g_totalPlays; }
