// WorldSampler: deals the cards a player cannot see into possible worlds that agree with all the
// player knows: its own cards, the cards already played, how many cards each other seat still
// holds, the suits a seat has shown void in, and (when asked) a least strength a seat's bid
// shows. The Expert strategy solves every sampled world; its tests check each world. A sampler
// is a value built from a copy of what is known, so any thread may use its own.
#pragma once

#include "ai/DoubleDummy.h"

#include <array>
#include <cstdint>

/// Our own small generator (splitmix64), so that sampled worlds are the same on every machine
/// and standard library; never the game's shared generator.
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    /// A whole number from 0 to n - 1 (n >= 1), without bias.
    int Below(int n);

private:
    std::uint64_t state_;
};

/// Four suits of one hand, indexed by CardSigns.
using SuitHoldings = std::array<DoubleDummy::Holding, 4>;
/// Four hands, indexed by seat.
using World = std::array<SuitHoldings, 4>;

/// What a seat at the table can know about the other three seats and the unseen cards.
struct KnownFacts {
    struct Seat {
        /// Cards the seat still holds (not counting a card it has on the table).
        int cards = 0;
        /// Suits the seat has shown void in by not following.
        std::array<bool, 4> voidIn{};
        /// Cards the seat has already played this round (completed sets and the table).
        SuitHoldings played{};
        /// The least points (AIAgent's counting) its dealt hand should hold; 0 for none. A soft
        /// condition: the sampler tries a few deals for it, then takes the closest.
        int minPoints = 0;
    };

    /// The seat that samples; its cards are `own`.
    int seat = 0;
    SuitHoldings own{};
    std::array<Seat, 4> seats{};
    /// The cards no one has shown: exactly the cards the other three seats hold.
    SuitHoldings unseen{};
};

class WorldSampler {
public:
    /// The facts must be consistent: the unseen cards number the other seats' cards together.
    explicit WorldSampler(const KnownFacts& facts);

    /// Whether any world agrees with the facts (false only for contradictory facts).
    bool Possible() const { return possible_; }
    /// One world: own cards as known, every unseen card dealt once to a seat with room for it
    /// and not void in its suit. Returns false (and leaves `world` alone) when not Possible().
    bool Sample(SampleRandom& random, World& world) const;

    /// The points of a dealt hand as AIAgent counts them (honours plus length past four).
    static int Points(const SuitHoldings& hand);

private:
    bool DealOnce(SampleRandom& random, World& world) const;
    int Shortfall(const World& world) const;

    KnownFacts facts_;
    bool possible_ = false;
    bool anyMinimum_ = false;
};
