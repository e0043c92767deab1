// DoubleDummy: exact solving of one Tarneeb position with every hand open, through the DDS
// double-dummy solver (Debian's libdds). The Expert strategy solves each world it samples with
// it; the benchmarks time it. Nothing of the game's state is read here: a position is a value.
//
// Threads and memory:
// 1. The solver keeps one transposition table per solving slot. Configure(slots, memoryMB) sets
//    how many slots exist and how much memory they may take in all; the default, set before main
//    runs, is one slot of kDefaultMemoryMB. (The library reserves about 100 MB as it loads, which
//    this default hands back at once; the process's peak keeps that reservation. The library is
//    linked, not opened later: opened with dlopen, its own teardown crashes at the process's exit.)
// 2. Any thread may call the Solve functions. Each call borrows a free slot for its length and
//    gives it back; with every slot busy, a call waits for one. So solving from several threads at
//    once is safe, and the answers never depend on which slot solved them.
// 3. The seat numbers are the game's (0 to 3, play passing from a seat to seat + 1); the suits are
//    CardSigns. The mapping onto the solver's own hands and suits stays inside DoubleDummy.cpp.
#pragma once

#include "core/CardSigns.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace DoubleDummy {

/// One suit of one hand: bit r set for a held card of rank r (2 to 14).
using Holding = std::uint16_t;

/// A card as the solver sees it.
struct Card {
    CardSigns suit = CardSigns::NoSign;
    int rank = 0;
};

/// A position: the cards still held, the trump, who led the set in progress and what lies on
/// the table of it. Hands hold the same number of cards once the set's cards are counted back.
struct Position {
    /// holdings[seat][suit], suit indexed by CardSigns (Hearts 0 .. Clubs 3).
    std::array<std::array<Holding, 4>, 4> holdings{};
    /// The trump suit; NoSign plays without one.
    CardSigns trump = CardSigns::NoSign;
    /// The seat that led the set in progress (or leads next when nothing lies on the table).
    int leader = 0;
    /// The cards of the set in progress in playing order from the leader (0 to 3 of them).
    std::vector<Card> onTable;

    /// The seat to play now: the leader plus the cards already on the table.
    int ToPlay() const { return (leader + static_cast<int>(onTable.size())) % 4; }
};

/// A legal card of the seat to play and the sets its side then takes, this one included, with
/// best play by all four hands from there on.
struct CardScore {
    Card card;
    int tricks = 0;
};

/// The solver's default memory for all its slots together, in MB.
constexpr int kDefaultMemoryMB = 24;

/// Sets the solving slots and their memory in all (see the threading rules above). Call it
/// while nothing solves, and once: the slots never become fewer than they were, and the library
/// loses a few KB of its old tables each time its resources are set again.
void Configure(int slots, int memoryMB);

/// Every legal card of the seat to play with its score (cards the solver finds equal get the same
/// score; each is listed). Throws std::runtime_error with the solver's message on a bad position.
std::vector<CardScore> SolveEveryCard(const Position& position);
/// The sets the side to play takes from here with best play (the set in progress included).
int SolveTricks(const Position& position);

/// The card string of a solver card, "h14" for the ace of hearts.
std::string CardString(const Card& card);

}  // namespace DoubleDummy
