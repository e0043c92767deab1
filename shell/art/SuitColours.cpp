/*
 * Picks each suit's ink from one process-wide flag and runs the registered hooks when the flag
 * changes.
 */
#include "SuitColours.h"

#include <vector>

#include "Painter.h"

namespace {

std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

std::uint32_t SuitColours::InkOf(int suit) {
    constexpr std::uint32_t kRed = Painter::Rgba(200, 28, 40);
    constexpr std::uint32_t kBlack = Painter::Rgba(24, 24, 32);
    constexpr std::uint32_t kBlue = Painter::Rgba(22, 84, 200);
    constexpr std::uint32_t kGreen = Painter::Rgba(18, 128, 52);
    switch (suit) {
        case 0: return kRed;
        case 1: return fourColour_ ? kBlue : kRed;
        case 3: return fourColour_ ? kGreen : kBlack;
        default: return kBlack;
    }
}

void SuitColours::SetFourColour(bool on) {
    if (on == fourColour_) return;
    fourColour_ = on;
    // The flag is already stored when the hooks run, so one that asks for an ink gets the new
    // colour; setting the same value again calls no hook.
    for (const auto& forget : Hooks()) forget();
}

void SuitColours::OnChange(std::function<void()> forget) { Hooks().push_back(std::move(forget)); }
