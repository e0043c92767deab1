#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {
constexpr float kTau = 6.28318530718f;

std::shared_ptr<const AudioClip> Synth(const char* name, float seconds, float (*sample)(float t, std::mt19937& noise)) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    const int n = int(seconds * float(AudioClip::kSampleRate));
    std::mt19937 noise(7);
    clip->samples.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const float v = sample(float(i) / float(AudioClip::kSampleRate), noise);
        clip->samples.push_back(std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 30000.f)));
    }
    return clip;
}

float White(std::mt19937& noise) { return float(noise() % 20001) / 10000.f - 1.f; }
}  // namespace

const Sounds& Sounds::Get() {
    static const Sounds sounds = [] {
        Sounds s;
        // A swish: noise rising and falling over 70 ms, softened by a running average.
        s.deal = Synth("deal", 0.07f, [](float t, std::mt19937& noise) {
            static float smooth = 0;
            smooth += (White(noise) - smooth) * 0.35f;
            const float env = std::sin(3.14159f * t / 0.07f);
            return smooth * env * 0.6f;
        });
        // A snap: a short click and a low knock that dies away.
        s.cardThrow = Synth("throw", 0.12f, [](float t, std::mt19937& noise) {
            const float knock = std::sin(kTau * 170.f * t) * std::exp(-t * 45.f);
            const float click = White(noise) * std::exp(-t * 160.f);
            return 0.7f * knock + 0.5f * click;
        });
        // A chime: two notes a fifth apart with gentle decay.
        s.win = Synth("win", 0.45f, [](float t, std::mt19937&) {
            const float a = std::sin(kTau * 880.f * t) * std::exp(-t * 6.f);
            const float b = t > 0.09f ? std::sin(kTau * 1318.5f * (t - 0.09f)) * std::exp(-(t - 0.09f) * 5.f) : 0.f;
            return 0.35f * a + 0.35f * b;
        });
        return s;
    }();
    return sounds;
}
