// AudioClip: a short sound our own code synthesised: mono 16-bit samples at 44100 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<std::int16_t> samples;
};
