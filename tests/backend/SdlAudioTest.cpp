// The window's sound output: each clip is converted once, and a machine without sound still
// plays the game, silently, after one error line, ours (the sound library's own are not shown).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include <SDL.h>

#include "ScopedEnv.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/LogCapture.h"

namespace {

std::shared_ptr<const AudioClip> Tone(const char* name, float hertz, int samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    for (int i = 0; i < samples; ++i)
        clip->samples.push_back(static_cast<std::int16_t>(
            8000 * std::sin(2 * 3.14159265 * hertz * i / AudioClip::kSampleRate)));
    return clip;
}

TEST(SdlAudioTest, ConvertsEachClipOnceHoweverOftenItPlays) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture logs;
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen()) << (logs.errors.empty() ? "" : logs.errors.front());
    const auto deal = Tone("deal", 440, 4410), win = Tone("win", 660, 8820);
    audio.Play(deal, 1.0f);
    audio.Play(deal, 0.5f);
    EXPECT_EQ(audio.cachedClipCount(), 1u);
    audio.Play(win, 1.0f);
    EXPECT_EQ(audio.cachedClipCount(), 2u);
    audio.Play(nullptr, 1.0f);
    audio.Play(std::make_shared<AudioClip>(), 1.0f);
    EXPECT_EQ(audio.cachedClipCount(), 2u) << "nothing to play, nothing converted";
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

TEST(SdlAudioTest, TheDeviceIsPausedOnceAllIsQuietAndResumedByTheNextSound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture logs;
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen()) << (logs.errors.empty() ? "" : logs.errors.front());
    const auto snap = Tone("snap", 880, 2205);  // a twentieth of a second
    audio.Play(snap, 1.0f);
    EXPECT_GT(audio.SecondsOfSound(), 0.0);
    EXPECT_LE(audio.SecondsOfSound(), 0.06);
    audio.PauseWhenSilent();
    EXPECT_FALSE(audio.paused()) << "paused while the snap plays";
    for (int waited = 0; waited < 2000 && !audio.paused(); waited += 10) {
        SDL_Delay(10);
        audio.PauseWhenSilent();
    }
    EXPECT_TRUE(audio.paused()) << "the device ran on after the snap";
    EXPECT_EQ(audio.SecondsOfSound(), 0.0);
    audio.Play(snap, 1.0f);
    EXPECT_FALSE(audio.paused()) << "the next sound starts the device again";
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

TEST(SdlAudioTest, WithoutASoundDeviceTheGamePlaysSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-system");
    LogCapture logs;
    SdlAudio audio;
    EXPECT_FALSE(audio.isOpen());
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_NE(logs.errors[0].find("plays silently"), std::string::npos) << logs.errors[0];
    audio.Play(Tone("deal", 440, 441), 1.0f);
    EXPECT_EQ(audio.cachedClipCount(), 0u);
    EXPECT_EQ(logs.errors.size(), 1u) << "one line, not one per sound";
}

/// Takes what this process writes on standard error (its file descriptor, so that what C
/// libraries print is caught too) while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        if (file_) ::dup2(::fileno(file_), 2);
    }
    ~StandardErrorCapture() { Restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    /// Puts standard error back and returns what was written on it.
    std::string Take() {
        Restore();
        std::string text;
        if (!file_) return "(no capture)";
        std::rewind(file_);
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text += static_cast<char>(c);
        std::fclose(file_);
        file_ = nullptr;
        return text;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

// Without a sound card (as in a sandbox) the ALSA driver fails to open, and the player sees our
// one line, not the sound library's own. With a card the device opens and nothing is printed.
TEST(SdlAudioTest, TheSoundLibrarysOwnLinesAreNotPrinted) {
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    StandardErrorCapture capture;
    bool open = false;
    {
        SdlAudio audio;  // the default log: errors on standard error
        open = audio.isOpen();
    }
    const std::string printed = capture.Take();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    if (open) {
        EXPECT_EQ(printed, "");
    } else {
        EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line:\n" << printed;
        EXPECT_NE(printed.find("plays silently"), std::string::npos) << printed;
    }
}

TEST(SdlAudioTest, AudioSourcesPlayThroughTheEnginesOutput) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine engine;
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    engine.SetAudioOutput(&audio);
    auto& source = GameObject::Create("Dealer").AddComponent<AudioSource>();
    source.PlayOneShot(Tone("deal", 440, 441));
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_EQ(audio.cachedClipCount(), 1u);
    engine.SetAudioOutput(nullptr);
}

}  // namespace
