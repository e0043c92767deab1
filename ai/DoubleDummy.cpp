#include "DoubleDummy.h"

#include "core/Cards.h"

#include <dds/dll.h>
#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

// A sanitizer build checks for leaks at exit (see Solver::LibraryMemory).
#if defined(__SANITIZE_ADDRESS__)
#define TARNEEB_DDS_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TARNEEB_DDS_LEAK_CHECKED 1
#endif
#endif
#if TARNEEB_DDS_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#else
#define TARNEEB_DDS_LEAK_CHECKED 0
#endif

namespace DoubleDummy {
namespace {

// The solver's suits are spades 0, hearts 1, diamonds 2, clubs 3, no trump 4; ours are
// CardSigns (hearts 0, diamonds 1, spades 2, clubs 3, NoSign 4).
constexpr int kSolverSuit[5] = {1, 2, 0, 3, 4};
constexpr CardSigns kOurSuit[4] = {CardSigns::Spades, CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Clubs};

// The solver's hands are north 0, east 1, south 2, west 3, and play passes from a hand to the
// next number, as it passes from our seat s to s + 1: seat s is hand s.

// The solver's library, opened at its first use (rule 1 of the header), and the solving slots
// borrowed from it (rule 2).
//
// Two faults of the library shape how it is opened and closed. Its teardown (which hands its
// tables back) runs when the program's loader unloads it, and reads its statics; but a library
// opened after the program started has its statics destroyed at exit before the loader gets to
// it, and the teardown then crashes the exit. So it is closed by an exit handler of our own,
// which runs first and unloads it while its statics are whole. And it can only be unloaded when
// none of its needed libraries binds to it: opened together with it, Boost's thread library
// takes type records from it and pins it for good. So the libraries it needs are opened first,
// each on its own, and then it.
// Whether this thread holds a solving slot.
thread_local bool solvingHere = false;

class Solver {
public:
    const std::string& Load() {
        std::call_once(loaded_, [this] { Open(); });
        return missing_;
    }

    bool UseLibrary(const std::string& soname) {
        std::lock_guard lock(mutex_);
        if (asked_) return false;
        soname_ = soname;
        return true;
    }

    std::string Name() {
        std::lock_guard lock(mutex_);
        return soname_;
    }

    void Configure(int slots, int memoryMB) {
        Usable();
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return busy_ == 0; });
        if (closed_) throw std::runtime_error("double-dummy solver: closed as the program ends");
        ApplyLocked(slots, memoryMB);
    }

    int Borrow() {
        Usable();
        std::unique_lock lock(mutex_);
        free_.wait(lock, [&] { return closed_ || !freeSlots_.empty(); });
        if (closed_) throw std::runtime_error("double-dummy solver: closed as the program ends");
        const int slot = freeSlots_.back();
        freeSlots_.pop_back();
        ++busy_;
        solvingHere = true;
        return slot;
    }

    void Return(int slot) {
        solvingHere = false;
        {
            std::lock_guard lock(mutex_);
            freeSlots_.push_back(slot);
            --busy_;
        }
        free_.notify_one();
        idle_.notify_all();
    }

    // Called only between Borrow and Return, so the library is open.
    int SolveBoard(const deal& d, int solutions, futureTricks* result, int slot) const {
        return solveBoard_(d, -1, solutions, 1, result, slot);
    }
    std::string ErrorText(int code) const {
        char line[80] = {};
        errorMessage_(code, line);
        return line;
    }

    // The exit handler's work: waits for the solves in progress, then unloads the library.
    // When the exit comes from within a solve (the library ends the process itself on a few
    // faults of its own), that solve never returns: the library is left as it is rather than
    // waited for.
    void Close() {
        if (solvingHere) return;
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return busy_ == 0; });
        closed_ = true;
        if (handle_ != nullptr) dlclose(handle_);
        handle_ = nullptr;
        lock.unlock();
        free_.notify_all();
    }

private:
    // The library's own records of its slots are kept for the life of the process and dropped
    // without being freed when it is unloaded at exit: they are its memory, not the game's, so
    // a sanitizer build's leak checker is told to pass over what it allocates as it opens and
    // sets its resources.
    struct LibraryMemory {
#if TARNEEB_DDS_LEAK_CHECKED
        LibraryMemory() { __lsan_disable(); }
        ~LibraryMemory() { __lsan_enable(); }
#else
        LibraryMemory() = default;
#endif
        LibraryMemory(const LibraryMemory&) = delete;
        LibraryMemory& operator=(const LibraryMemory&) = delete;
    };

    void Usable() {
        if (const std::string& missing = Load(); !missing.empty()) throw std::runtime_error(missing);
    }

    template <class Function>
    static Function Symbol(void* handle, const char* name) {
        return reinterpret_cast<Function>(dlsym(handle, name));
    }

    void Open() {
        std::string soname;
        {
            std::lock_guard lock(mutex_);
            asked_ = true;
            soname = soname_;
        }
        const std::string needed = TARNEEB_DDS_NEEDED;
        for (std::size_t from = 0; from < needed.size();) {
            std::size_t to = needed.find(':', from);
            if (to == std::string::npos) to = needed.size();
            // One that cannot be opened is left to the solver's own open to report.
            if (to > from) dlopen(needed.substr(from, to - from).c_str(), RTLD_NOW | RTLD_LOCAL);
            from = to + 1;
        }
        [[maybe_unused]] const LibraryMemory library;
        void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            missing_ = "the double-dummy solver cannot be loaded (" + soname + ", Debian's package libdds0): " +
                       (why != nullptr ? why : "no reason given");
            return;
        }
        std::lock_guard lock(mutex_);
        handle_ = handle;
        std::atexit(&CloseAtExit);
        solveBoard_ = Symbol<decltype(&::SolveBoard)>(handle, "SolveBoard");
        setResources_ = Symbol<decltype(&::SetResources)>(handle, "SetResources");
        errorMessage_ = Symbol<decltype(&::ErrorMessage)>(handle, "ErrorMessage");
        if (solveBoard_ == nullptr || setResources_ == nullptr || errorMessage_ == nullptr) {
            missing_ = "the double-dummy solver cannot be used (" + soname +
                       " lacks SolveBoard, SetResources or ErrorMessage)";
            return;
        }
        // Its load-time tables (about 100 MB) are handed back at once.
        ApplyLocked(1, kDefaultMemoryMB);
    }

    static void CloseAtExit();

    void ApplyLocked(int slots, int memoryMB) {
        // Slots only grow: the library does not free the tables of the slots it drops.
        slots_ = std::max({1, slots, slots_});
        {
            [[maybe_unused]] const LibraryMemory library;
            setResources_(memoryMB < 1 ? kDefaultMemoryMB : memoryMB, slots_);
        }
        freeSlots_.clear();
        for (int s = slots_; s-- > 0;) freeSlots_.push_back(s);
    }

    std::once_flag loaded_;
    std::string missing_;
    std::mutex mutex_;
    std::condition_variable free_, idle_;
    std::string soname_ = TARNEEB_DDS_SONAME;
    bool asked_ = false;
    bool closed_ = false;
    void* handle_ = nullptr;
    decltype(&::SolveBoard) solveBoard_ = nullptr;
    decltype(&::SetResources) setResources_ = nullptr;
    decltype(&::ErrorMessage) errorMessage_ = nullptr;
    std::vector<int> freeSlots_;
    int slots_ = 0;
    int busy_ = 0;
};

// Made before the library is opened, so that its exit handler (set up as the library opens) runs
// before this object is destroyed.
Solver& TheSolver() {
    static Solver solver;
    return solver;
}

void Solver::CloseAtExit() { TheSolver().Close(); }

struct Borrowed {
    Borrowed() : slot(TheSolver().Borrow()) {}
    ~Borrowed() { TheSolver().Return(slot); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    int slot;
};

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
    std::string fault;
    {
        Borrowed slot;
        const int code = TheSolver().SolveBoard(d, solutions, &result, slot.slot);
        if (code != RETURN_NO_FAULT) fault = TheSolver().ErrorText(code);
    }
    if (!fault.empty()) throw std::runtime_error("double-dummy solver: " + fault);
    return result;
}

}  // namespace

const std::string& Load() { return TheSolver().Load(); }

std::string LibraryName() { return TheSolver().Name(); }

bool UseLibraryForTest(const std::string& soname) { return TheSolver().UseLibrary(soname); }

void Configure(int slots, int memoryMB) { TheSolver().Configure(slots, memoryMB); }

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
