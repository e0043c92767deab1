/*
 * Deals the unseen cards at random among the three other seats, within each seat's room and voids.
 * The constructor works out once whether the facts can be met and whether a least strength is
 * asked for. Sample then deals one world, or up to kStrengthTries of them, and keeps the one with
 * the smallest Shortfall. DealOnce places card by card and asks Feasible about each placement
 * first, so it never has to take a card back. Sampling changes only the caller's SampleRandom and
 * world, not the sampler.
 */
#include "WorldSampler.h"

#include <bit>

namespace {

// Deals tried for a world whose seats' bids ask for a least strength.
constexpr int kStrengthTries = 24;

int Count(DoubleDummy::Holding h) { return std::popcount(static_cast<unsigned>(h)); }

// The deal's bookkeeping: room left per seat and unseen cards left per suit.
struct Room {
    std::array<int, 4> cards{};
    std::array<int, 4> perSuit{};
};

// Whether every remaining card can still find a seat: for every group of seats, the cards that
// only that group may take fit into its room (the totals agree, so this is enough).
bool Feasible(const Room& room, const std::array<unsigned, 4>& eligible, const std::array<int, 3>& others) {
    // With 5 unseen cards of a suit that only seat 3 may hold and room there for 4, the group of
    // seat 3 alone gives 5 > 4 and fails. Group 0 has no room, so it catches a suit with cards
    // left that no seat may hold.
    for (unsigned group = 0; group < 8; ++group) {
        int roomOfGroup = 0;
        unsigned seatMask = 0;
        for (int i = 0; i < 3; ++i)
            if (group & (1u << i)) {
                roomOfGroup += room.cards[others[i]];
                seatMask |= 1u << others[i];
            }
        int onlyThere = 0;
        for (int suit = 0; suit < 4; ++suit)
            if ((eligible[suit] & ~seatMask) == 0) onlyThere += room.perSuit[suit];
        if (onlyThere > roomOfGroup) return false;
    }
    return true;
}

}  // namespace

std::uint64_t SampleRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SampleRandom::Below(int n) {
    if (n <= 1) return 0;
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    // The largest multiple of n that fits; draws from there up are thrown away, as they would
    // favour the low remainders. For n = 10 the highest six values are drawn again.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
    std::uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int>(draw % bound);
}

int WorldSampler::Points(const SuitHoldings& hand) {
    int points = 0;
    for (DoubleDummy::Holding suit : hand) {
        // Jack 1, queen 2, king 3, ace 4.
        for (int rank = 11; rank <= 14; ++rank)
            if (suit & (1u << rank)) points += rank - 10;
        // Ace, king and three cards below the jack give 4 + 3 for honours and 1 for the fifth
        // card: 8.
        const int length = Count(suit);
        if (length >= 5) points += length - 4;
    }
    return points;
}

WorldSampler::WorldSampler(const KnownFacts& facts) : facts_(facts) {
    Room room;
    std::array<unsigned, 4> eligible{};
    std::array<int, 3> others{};
    int n = 0;
    int roomTotal = 0;
    for (int s = 0; s < 4; ++s) {
        if (s == facts_.seat) continue;
        others[n++] = s;
        room.cards[s] = facts_.seats[s].cards;
        roomTotal += room.cards[s];
        if (facts_.seats[s].minPoints > 0) anyMinimum_ = true;
        for (int suit = 0; suit < 4; ++suit)
            if (!facts_.seats[s].voidIn[suit]) eligible[suit] |= 1u << s;
    }
    int unseenTotal = 0;
    for (int suit = 0; suit < 4; ++suit) {
        room.perSuit[suit] = Count(facts_.unseen[suit]);
        unseenTotal += room.perSuit[suit];
    }
    possible_ = unseenTotal == roomTotal && Feasible(room, eligible, others);
}

bool WorldSampler::DealOnce(SampleRandom& random, World& world) const {
    Room room;
    std::array<unsigned, 4> eligible{};
    std::array<int, 3> others{};
    int n = 0;
    for (int s = 0; s < 4; ++s) {
        world[s] = SuitHoldings{};
        if (s == facts_.seat) continue;
        others[n++] = s;
        room.cards[s] = facts_.seats[s].cards;
        for (int suit = 0; suit < 4; ++suit)
            if (!facts_.seats[s].voidIn[suit]) eligible[suit] |= 1u << s;
    }
    world[facts_.seat] = facts_.own;

    // The unseen cards in a random order; each goes to a seat with room that may hold it, with a
    // chance in proportion to the room left (without voids this deals every world equally often).
    DoubleDummy::Card cards[52];
    int total = 0;
    for (int suit = 0; suit < 4; ++suit) {
        room.perSuit[suit] = Count(facts_.unseen[suit]);
        for (int rank = 2; rank <= 14; ++rank)
            if (facts_.unseen[suit] & (1u << rank)) cards[total++] = {static_cast<CardSigns>(suit), rank};
    }
    for (int i = total - 1; i > 0; --i) std::swap(cards[i], cards[random.Below(i + 1)]);

    for (int c = 0; c < total; ++c) {
        const int suit = static_cast<int>(cards[c].suit);
        // The card in hand leaves the count first, so Feasible looks only at the cards still to
        // come.
        --room.perSuit[suit];
        int weights[3] = {};
        int sum = 0;
        for (int i = 0; i < 3; ++i) {
            const int s = others[i];
            if (room.cards[s] == 0 || !(eligible[suit] & (1u << s))) continue;
            // Tries the placement, then undoes it. The weight adds 1 back to get the room before
            // the card; a placement that would leave a later card without a seat keeps weight 0.
            --room.cards[s];
            if (Feasible(room, eligible, others)) weights[i] = room.cards[s] + 1;
            ++room.cards[s];
            sum += weights[i];
        }
        if (sum == 0) return false;  // contradictory facts; Possible() said so already
        // Walks the weights as adjoining ranges: with 5, 0, 3 and a pick of 6, taking off 5 and
        // then 0 leaves 1, which is below 3, so the third seat gets the card. A weight of 0 can't
        // be chosen.
        int pick = random.Below(sum);
        int i = 0;
        while (pick >= weights[i]) pick -= weights[i++];
        const int s = others[i];
        --room.cards[s];
        world[s][suit] = static_cast<DoubleDummy::Holding>(world[s][suit] | (1u << cards[c].rank));
    }
    return true;
}

int WorldSampler::Shortfall(const World& world) const {
    int shortfall = 0;
    for (int s = 0; s < 4; ++s) {
        const KnownFacts::Seat& seat = facts_.seats[s];
        if (s == facts_.seat || seat.minPoints <= 0) continue;
        SuitHoldings dealt{};
        // The minimum is for the hand as dealt, so cards already played count along with those
        // sampled.
        for (int suit = 0; suit < 4; ++suit)
            dealt[suit] = static_cast<DoubleDummy::Holding>(world[s][suit] | seat.played[suit]);
        const int points = Points(dealt);
        if (points < seat.minPoints) shortfall += seat.minPoints - points;
    }
    return shortfall;
}

bool WorldSampler::Sample(SampleRandom& random, World& world) const {
    if (!possible_) return false;
    World best{};
    int bestShortfall = -1;
    const int tries = anyMinimum_ ? kStrengthTries : 1;
    for (int t = 0; t < tries; ++t) {
        World candidate{};
        if (!DealOnce(random, candidate)) return false;
        const int shortfall = anyMinimum_ ? Shortfall(candidate) : 0;
        // The first candidate is always taken, since -1 marks that there is none yet; later ones
        // must be strictly closer, so a tie keeps the earlier deal.
        if (bestShortfall < 0 || shortfall < bestShortfall) {
            best = candidate;
            bestShortfall = shortfall;
        }
        if (shortfall == 0) break;
    }
    world = best;
    return true;
}
