/*
 * Plays clips through the page's script object, which knows each one by a number. Play finds the
 * clip by its address, gives an unseen one the next key and passes its samples along; the
 * destructor makes the page forget the keys still in the map.
 */
#include "WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace {
// clang-format off
EM_JS(void, page_play, (int key, const std::int16_t* samples, int count, int rate, float volume), {
    TarneebPage.play(key, samples, count, rate, volume);
});
EM_JS(void, page_forget_sound, (int key), { TarneebPage.forgetSound(key); });
// clang-format on
}  // namespace

WebAudio::~WebAudio() {
    for (const auto& [clip, known] : known_) page_forget_sound(known.key);
}

void WebAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip || clip->samples.empty()) return;
    auto found = known_.find(clip.get());
    // An expired weak pointer locks to null and so differs too; without this check the new clip
    // would play under the old one's key.
    if (found != known_.end() && found->second.clip.lock() != clip) {
        page_forget_sound(found->second.key);  // another clip at the address of one gone
        known_.erase(found);
        found = known_.end();
    }
    if (found == known_.end()) found = known_.emplace(clip.get(), Known{clip, nextKey_++}).first;
    page_play(found->second.key, clip->samples.data(), static_cast<int>(clip->samples.size()), AudioClip::kSampleRate,
              std::clamp(volume, 0.0f, 1.0f));
}
