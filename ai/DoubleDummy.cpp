#include "DoubleDummy.h"

#include "core/Cards.h"

#include <dds/dll.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

namespace DoubleDummy {
namespace {

// The solver's suits are spades 0, hearts 1, diamonds 2, clubs 3, no trump 4; ours are
// CardSigns (hearts 0, diamonds 1, spades 2, clubs 3, NoSign 4).
constexpr int kSolverSuit[5] = {1, 2, 0, 3, 4};
constexpr CardSigns kOurSuit[4] = {CardSigns::Spades, CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs};

// The solver's hands are north 0, east 1, south 2, west 3, and play passes from a hand to the
// next number, as it passes from our seat s to s + 1: seat s is hand s.

// The borrowed solving slots (threading rules 1 and 2 of the header).
class Slots {
public:
    void Configure(int slots, int memoryMB) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return busy_ == 0; });
        ApplyLocked(slots, memoryMB);
    }

    int Borrow() {
        std::unique_lock lock(mutex_);
        if (slots_ == 0) ApplyLocked(1, kDefaultMemoryMB);
        free_.wait(lock, [&] { return !freeSlots_.empty(); });
        const int slot = freeSlots_.back();
        freeSlots_.pop_back();
        ++busy_;
        return slot;
    }

    void Return(int slot) {
        {
            std::lock_guard lock(mutex_);
            freeSlots_.push_back(slot);
            --busy_;
        }
        free_.notify_one();
        idle_.notify_all();
    }

private:
    void ApplyLocked(int slots, int memoryMB) {
        // Slots only grow: the library does not free the tables of the slots it drops.
        slots_ = std::max({1, slots, slots_});
        SetResources(memoryMB < 1 ? kDefaultMemoryMB : memoryMB, slots_);
        freeSlots_.clear();
        for (int s = slots_; s-- > 0;) freeSlots_.push_back(s);
    }

    std::mutex mutex_;
    std::condition_variable free_, idle_;
    std::vector<int> freeSlots_;
    int slots_ = 0;
    int busy_ = 0;
};

Slots& TheSlots() {
    static Slots slots;
    return slots;
}

struct Borrowed {
    Borrowed() : slot(TheSlots().Borrow()) {}
    ~Borrowed() { TheSlots().Return(slot); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    int slot;
};

// The library reserves its default tables as it is loaded (about 100 MB); they are handed back
// here, before the game starts, so a game that never solves keeps its memory small too.
[[maybe_unused]] const bool kConfiguredAtLoad = (TheSlots().Configure(1, kDefaultMemoryMB), true);

deal ToSolver(const Position& position) {
    deal d{};
    d.trump = kSolverSuit[static_cast<int>(position.trump)];
    d.first = position.leader;
    for (int i = 0; i < 3; ++i) {
        d.currentTrickSuit[i] = 0;
        d.currentTrickRank[i] = 0;
    }
    for (std::size_t i = 0; i < position.onTable.size() && i < 3; ++i) {
        d.currentTrickSuit[i] = kSolverSuit[static_cast<int>(position.onTable[i].suit)];
        d.currentTrickRank[i] = position.onTable[i].rank;
    }
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) d.remainCards[seat][kSolverSuit[suit]] = position.holdings[seat][suit];
    return d;
}

// What the solver itself would refuse, told before it sees the position: on some of these
// faults the library writes a "dump.txt" into the working folder, which a player's game must
// never do. Empty when the position is a deal that can be played out.
std::string Fault(const Position& position) {
    if (position.leader < 0 || position.leader > 3) return "the leader is not a seat";
    if (position.onTable.size() > 3) return "more than three cards lie on the table";
    std::array<Holding, 4> seen{};
    auto take = [&seen](int suit, int rank) {
        if (suit < 0 || suit > 3 || rank < 2 || rank > 14) return false;
        const auto bit = static_cast<Holding>(1u << rank);
        if (seen[static_cast<std::size_t>(suit)] & bit) return false;
        seen[static_cast<std::size_t>(suit)] |= bit;
        return true;
    };
    std::array<int, 4> held{};
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 2; rank <= 14; ++rank) {
                if (!(position.holdings[seat][suit] & (1u << rank))) continue;
                if (!take(suit, rank)) return "a card is held twice";
                ++held[static_cast<std::size_t>(seat)];
            }
    for (const Card& c : position.onTable)
        if (!take(static_cast<int>(c.suit), c.rank)) return "a card on the table is also held, or is no card";
    // Every seat ends the set in progress with as many cards as the others.
    const auto played = position.onTable.size();
    int after = -1;
    for (int seat = 0; seat < 4; ++seat) {
        const bool hasPlayed = static_cast<std::size_t>((seat - position.leader + 4) % 4) < played;
        const int left = held[static_cast<std::size_t>(seat)] - (hasPlayed ? 0 : 1);
        if (after >= 0 && left != after) return "the hands are not of playable sizes";
        after = left;
    }
    if (after < 0) return "no cards are left to play";
    return {};
}

futureTricks Solve(const Position& position, int solutions) {
    if (const std::string fault = Fault(position); !fault.empty())
        throw std::runtime_error("double-dummy solver: the position is not a deal: " + fault);
    const deal d = ToSolver(position);
    futureTricks result{};
    int code = 0;
    {
        Borrowed slot;
        code = SolveBoard(d, -1, solutions, 1, &result, slot.slot);
    }
    if (code != RETURN_NO_FAULT) {
        char line[80] = {};
        ErrorMessage(code, line);
        throw std::runtime_error(std::string("double-dummy solver: ") + line);
    }
    return result;
}

}  // namespace

void Configure(int slots, int memoryMB) { TheSlots().Configure(slots, memoryMB); }

std::vector<CardScore> SolveEveryCard(const Position& position) {
    const futureTricks result = Solve(position, 3);
    std::vector<CardScore> scores;
    for (int i = 0; i < result.cards; ++i) {
        const CardSigns suit = kOurSuit[result.suit[i]];
        scores.push_back({{suit, result.rank[i]}, result.score[i]});
        for (int rank = 2; rank <= 14; ++rank)
            if (result.equals[i] & (1 << rank)) scores.push_back({{suit, rank}, result.score[i]});
    }
    return scores;
}

int SolveTricks(const Position& position) { return Solve(position, 1).score[0]; }

std::string CardString(const Card& card) { return Cards::Make(card.suit, card.rank); }

}  // namespace DoubleDummy
