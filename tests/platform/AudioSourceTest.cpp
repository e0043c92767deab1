// One-shot sounds: what is counted and what reaches the audio output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/AudioSource.h"

namespace {

// Plays clips through AudioSource components into an output that writes down each call, then
// compares that list and the play counters with what was asked for. The recorder lives on the
// test's stack while the engine is handed its address. The total count and the mute switch are
// static, so they reach beyond a single source.
class RecordingOutput : public AudioOutput {
public:
    void Play(const std::shared_ptr<const AudioClip>& clip, float volume) override {
        played.push_back(clip->name + "@" + std::to_string(volume));
    }
    std::vector<std::string> played;
};

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(441, 0);
    return clip;
}

class AudioSourceTest : public SceneFixture {};

TEST_F(AudioSourceTest, OneShotsAreCountedPerSourceAndInAll) {
    RecordingOutput speaker;
    engine.SetAudioOutput(&speaker);
    auto& deck = GameObject::Create("deck").AddComponent<AudioSource>();
    auto& card = GameObject::Create("card").AddComponent<AudioSource>();
    // Earlier tests in the same process may have raised the static total, so only its growth is
    // checked.
    const long long before = AudioSource::totalPlayCount();

    deck.PlayOneShot(Clip("deal"));
    deck.PlayOneShot(Clip("deal"), 0.5f);
    card.PlayOneShot(Clip("throw"));
    card.PlayOneShot(nullptr);  // nothing to play: not counted, nothing sent

    EXPECT_EQ(deck.playCount(), 2);
    EXPECT_EQ(card.playCount(), 1);
    EXPECT_EQ(AudioSource::totalPlayCount() - before, 3);
    // The first entry's 1.0 pins the default volume.
    EXPECT_EQ(speaker.played, (std::vector<std::string>{"deal@" + std::to_string(1.0f), "deal@" + std::to_string(0.5f),
                                                        "throw@" + std::to_string(1.0f)}));
    // The speaker is destroyed on return, before the fixture's engine.
    engine.SetAudioOutput(nullptr);
}

TEST_F(AudioSourceTest, WithoutAnOutputTheGamePlaysSilentlyAndStillCounts) {
    auto& source = GameObject::Create("table").AddComponent<AudioSource>();
    const long long before = AudioSource::totalPlayCount();
    source.PlayOneShot(Clip("win"));
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_EQ(AudioSource::totalPlayCount() - before, 1);
}

// The player's sound setting: muted, the sources still count their plays but nothing reaches
// the output; unmuted, sounds reach it again.
TEST_F(AudioSourceTest, MutedNothingReachesTheOutput) {
    RecordingOutput speaker;
    engine.SetAudioOutput(&speaker);
    auto& source = GameObject::Create("table").AddComponent<AudioSource>();
    AudioSource::SetMuted(true);
    source.PlayOneShot(Clip("deal"));
    EXPECT_TRUE(speaker.played.empty());
    EXPECT_EQ(source.playCount(), 1);
    // Left muted, later tests would record nothing.
    AudioSource::SetMuted(false);
    source.PlayOneShot(Clip("win"));
    // Only "win" is listed: the muted "deal" is dropped, not held back for later.
    EXPECT_EQ(speaker.played, (std::vector<std::string>{"win@" + std::to_string(1.0f)}));
    engine.SetAudioOutput(nullptr);
}

}  // namespace
