// WebAudio: the page's sound output, through the browser's WebAudio. Each clip becomes an audio
// buffer on the page the first time it plays and is kept for the clip's life; a play starts it
// over whatever else plays. Browsers let sound start only after the player's first touch or
// click: the page resumes its audio then, and sounds asked for earlier are silent. While the tab
// is hidden the page suspends its audio and plays nothing. The web loop owns it and hands it to
// the engine's audio seam.
#pragma once

#include <map>
#include <memory>

#include "platform/AudioSource.h"

class WebAudio : public AudioOutput {
public:
    WebAudio() = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
    ~WebAudio() override;

    /// Plays `clip` once; volume 0 to 1.
    void Play(const std::shared_ptr<const AudioClip>& clip, float volume) override;

private:
    struct Known {
        std::weak_ptr<const AudioClip> clip;  // tells a live clip from a new one at the same address
        int key = 0;                          // the page's buffer
    };

    std::map<const AudioClip*, Known> known_;
    int nextKey_ = 1;
};
