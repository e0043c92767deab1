// DoubleDummy: exact solving of one Tarneeb position with every hand open, through the DDS
// double-dummy solver (Debian's libdds). The Expert strategy solves each world it samples with
// it; the benchmarks time it. Nothing of the game's state is read here: a position is a value.
//
// Threads and memory:
// 1. The solver's library is opened the first time anything asks for it (Load, or the first
//    solve), not as the program loads: as it loads it reserves about 100 MB of tables, which a
//    game without Expert must not pay for. It is opened once, whichever threads ask at once, and
//    its resources are then set to one slot of kDefaultMemoryMB. It keeps one transposition
//    table per solving slot; Configure(slots, memoryMB) changes how many and their memory in all.
//    When the process exits it is closed before its own statics go (its teardown needs them),
//    after waiting for the solves in progress; a solve asked after that throws.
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

/// Opens the solver's library if it is not open yet (rule 1). Empty when the solver can be used;
/// otherwise one line that says why it cannot (the same line on every call).
const std::string& Load();

/// The name (soname) of the library Load opens.
std::string LibraryName();

/// For a test of a machine without the solver: the library Load opens instead of Debian's, by its
/// name. Only a call before the library is first asked for counts; answers whether it did.
bool UseLibraryForTest(const std::string& soname);

/// Sets the solving slots and their memory in all (see the threading rules above). Call it
/// while nothing solves, and once: the slots never become fewer than they were, and the library
/// loses a few KB of its old tables each time its resources are set again. Throws
/// std::runtime_error when the solver cannot be loaded.
void Configure(int slots, int memoryMB);

/// Every legal card of the seat to play with its score (cards the solver finds equal get the same
/// score; each is listed). Throws std::runtime_error with the solver's message on a bad position,
/// and with Load's line when the solver cannot be loaded.
std::vector<CardScore> SolveEveryCard(const Position& position);
/// The sets the side to play takes from here with best play (the set in progress included).
int SolveTricks(const Position& position);

/// The card string of a solver card, "h14" for the ace of hearts.
std::string CardString(const Card& card);

}  // namespace DoubleDummy
