// Soak: a few hundred whole games in one process per case, through one Simulator as a long
// tournament plays them, at every difficulty. Every game must end in game over without an
// illegal card or an error line; the memory the process holds must not grow from game to game
// once it has settled, and LeakSanitizer must find nothing unreachable when the games are done.
//
// The eight fast-mode cases run in parallel under CTest, 2,000 games in all, and two cases play
// a few games each at the real table, headless. For a longer soak of one
// case, set TARNEEB_SOAK_GAMES (games after the warm-up), for example:
//   TARNEEB_SOAK_GAMES=5000 build/asan/tests/soak/tarneeb_soak_tests --gtest_filter='*Hard*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "ProcessMemory.h"
#include "platform/Debug.h"
#include "tests/support/SeededClock.h"
#include "tests/support/StaticState.h"
#include "tools/sim/Simulator.h"

// LeakSanitizer's check on demand; weak so that a build without the sanitizer links.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

// AddressSanitizer keeps freed memory in a quarantine of 256 MiB by default, so the resident
// set climbs for a hundred games before it settles. A smaller quarantine settles it within a
// few games and keeps the growth check meaningful; it still catches uses after free of recent
// frees. A game frees little (routines, bodies and records are reused, about 200 KiB a game),
// so 16 MiB took past the warm-up to fill; 4 MiB fills within it. Options given in
// ASAN_OPTIONS take precedence.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }

namespace {

// Games before the first reading: the engine's pools, the strategies' tables, the bus and the
// allocator's caches reach their working size in the first games.
constexpr int kWarmUpGames = 50;
// Games between the two readings: 250 a case in all, about 45 s at the slowest difficulty in
// the sanitizer build on one core.
constexpr int kMeasuredGames = 200;
// What the resident set may grow by over the measured games: generous, it also moves with the
// allocator's bookkeeping. A game that keeps a table's worth of objects would pass it quickly.
constexpr std::int64_t kResidentGrowthBound = 8 << 20;
// What the heap in use may grow by: the heap holds about the same few hundred KiB after every
// game, so even a few KiB kept per game show.
constexpr std::int64_t kHeapGrowthBound = 512 << 10;

struct SoakCase {
    const char* name;
    int difficulty;
    const char* human;
    int seed;
    GameOptions::Mode mode = GameOptions::Mode::Fast;
    int warmUpGames = kWarmUpGames;
    int measuredGames = 0;  ///< 0: MeasuredGames()
    std::int64_t residentGrowthBound = kResidentGrowthBound;
};

// At the real table, headless: the table's objects, routines and banners of every round, a few
// seconds a game in the sanitizer build, so a few games a case. Each game frees far more than a
// fast one, and after three games the sanitizer's quarantine (16 MiB) may still be filling up:
// the resident set may grow by that much, while the heap in use must stay as flat as ever.
constexpr int kSceneWarmUpGames = 3;
constexpr int kSceneMeasuredGames = 8;
constexpr std::int64_t kSceneResidentGrowthBound = 20 << 20;

std::ostream& operator<<(std::ostream& out, const SoakCase& c) { return out << c.name; }

int MeasuredGames(const SoakCase& c) {
    if (c.measuredGames > 0 && std::getenv("TARNEEB_SOAK_GAMES") == nullptr) return c.measuredGames;
    const char* env = std::getenv("TARNEEB_SOAK_GAMES");
    if (env == nullptr) return kMeasuredGames;
    const int games = std::atoi(env);
    return games > 0 ? games : kMeasuredGames;
}

/// Silences the debug log for the run (its lines would pile up otherwise) and counts the error
/// lines, keeping the first.
class ErrorCount {
public:
    ErrorCount() {
        Debug::SetSink([this](Debug::Level level, std::string_view line) {
            if (level != Debug::Level::Error) return;
            if (count_++ == 0) first_ = line;
        });
    }
    ~ErrorCount() { Debug::SetSink({}); }
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;

    int count() const { return count_; }
    const std::string& first() const { return first_; }

private:
    int count_ = 0;
    std::string first_;
};

class Soak : public ::testing::TestWithParam<SoakCase> {
protected:
    ~Soak() override { ResetStaticState(); }
};

TEST_P(Soak, GamesEndCleanlyAndMemoryStaysFlat) {
    const SoakCase& c = GetParam();
    ErrorCount errors;
    SeededClock clock(static_cast<std::uint32_t>(c.seed));
    Simulator sim;

    int played = 0, badGames = 0;
    std::string firstBad;
    auto play = [&](int games) {
        for (int g = 0; g < games; ++g) {
            GameOptions options;
            options.mode = c.mode;
            options.difficulty = c.difficulty;
            options.human = c.human;
            options.seed = c.seed + played;
            const GameOutcome outcome = sim.PlayGame(options);
            ++played;
            const bool clean = outcome.status == GameOutcome::Status::GameOver && outcome.illegalCards == 0;
            if (!clean && badGames++ == 0)
                firstBad = "game " + std::to_string(played) + " (seed " + std::to_string(options.seed) + "): " +
                           (outcome.status == GameOutcome::Status::GameOver ? "illegal card " + outcome.firstIllegal
                                                                            : std::string("did not reach game over"));
        }
    };

    play(c.warmUpGames);
    const std::int64_t residentBefore = ProcessMemory::ResidentBytes();
    const std::int64_t heapBefore = ProcessMemory::HeapBytesInUse();
    play(MeasuredGames(c));
    const std::int64_t residentAfter = ProcessMemory::ResidentBytes();
    const std::int64_t heapAfter = ProcessMemory::HeapBytesInUse();

    std::printf(
        "[ soak     ] %s: %d %s games at difficulty %d, human %s; resident %.1f -> %.1f MiB, heap in use "
        "%.1f -> %.1f KiB%s\n",
        c.name, played, c.mode == GameOptions::Mode::Scene ? "scene-mode" : "fast-mode", c.difficulty, c.human, static_cast<double>(residentBefore) / (1 << 20),
        static_cast<double>(residentAfter) / (1 << 20), static_cast<double>(heapBefore) / 1024,
        static_cast<double>(heapAfter) / 1024,
        ProcessMemory::SanitizerCounts() ? " (sanitizer allocator)" : " (glibc)");

    EXPECT_EQ(badGames, 0) << "first: " << firstBad;
    EXPECT_EQ(errors.count(), 0) << "first error line: " << errors.first();
    ASSERT_GT(residentBefore, 0) << "/proc/self/statm could not be read";
    EXPECT_LE(residentAfter - residentBefore, c.residentGrowthBound)
        << "the resident set grew by " << (residentAfter - residentBefore) / 1024 << " KiB over "
        << (played - c.warmUpGames) << " games";
    EXPECT_LE(heapAfter - heapBefore, kHeapGrowthBound) << "the heap in use grew by " << (heapAfter - heapBefore) / 1024
                                                        << " KiB over " << (played - c.warmUpGames) << " games";
    if (&__lsan_do_recoverable_leak_check != nullptr) {
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found unreachable memory (report above)";
    }
}

// Two cases a difficulty: the computer seats of the difficulty against two strategies in the
// human's seat, 250 games each.
INSTANTIATE_TEST_SUITE_P(EveryDifficulty, Soak,
                         ::testing::Values(SoakCase{"EasyVsEasy", 0, "easy", 1000},
                                           SoakCase{"EasyVsHard", 0, "hard", 2000},
                                           SoakCase{"HardVsHard", 1, "hard", 3000},
                                           SoakCase{"HardVsSuperHard", 1, "superhard", 4000},
                                           SoakCase{"SuperHardVsSuperHard", 2, "superhard", 5000},
                                           SoakCase{"SuperHardVsHard", 2, "hard", 6000},
                                           SoakCase{"ImpossibleVsImpossible", 3, "impossible", 7000},
                                           SoakCase{"ImpossibleVsEasy", 3, "easy", 8000},
                                           SoakCase{"SceneHardVsHard", 1, "hard", 9000, GameOptions::Mode::Scene,
                                                    kSceneWarmUpGames, kSceneMeasuredGames, kSceneResidentGrowthBound},
                                           SoakCase{"SceneImpossibleVsSuperHard", 3, "superhard", 9500,
                                                    GameOptions::Mode::Scene, kSceneWarmUpGames, kSceneMeasuredGames,
                                                    kSceneResidentGrowthBound}),
                         [](const ::testing::TestParamInfo<SoakCase>& p) { return std::string(p.param.name); });

}  // namespace
