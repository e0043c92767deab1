// Color: a colour with alpha, each channel 0 to 1. Sprites are tinted by it; text is drawn in it.
#pragma once

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};
