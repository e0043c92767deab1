// LayerMask: a set of the 32 object layers as bits (layer n is bit 1 << n).
#pragma once

#include <cstdint>

struct LayerMask {
    std::uint32_t bits = 0xffffffffu;

    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Only(int layer) { return {1u << layer}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr LayerMask With(int layer) const { return {bits | (1u << layer)}; }
    constexpr LayerMask Without(int layer) const { return {bits & ~(1u << layer)}; }
};
