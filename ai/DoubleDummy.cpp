#include "DoubleDummy.h"

#include "core/Cards.h"

#include <dds/dll.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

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

futureTricks Solve(const Position& position, int solutions) {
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
