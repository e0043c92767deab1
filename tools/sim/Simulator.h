// Simulator: plays whole games headless: the real game flow and computer seats, stepped frame by
// frame by the real engine, bus and routines, with a strategy in the human's seat. In fast mode
// the FastTable stands in for the table; in scene mode the real table runs and the human's seat
// is played through synthetic pointer gestures on its buttons and cards. One engine serves every
// game of a run; each game loads its scene afresh, as a restart does. For the duplicate match
// every seat, the human's included, can be a computer seat with a strategy of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DecisionTimes.h"
#include "GameRecorder.h"
#include "ai/AIAgent.h"
#include "core/Cards.h"
#include "core/RoundRecord.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/SyntheticInput.h"

struct GameOptions {
    enum class Mode { Fast, Scene };
    Mode mode = Mode::Fast;          ///< fast: the stand-in table; scene: the real table, headless
    int difficulty = 1;              ///< MenuGlobalData::difficaulty for the game
    std::string human = "hard";      ///< the strategy of the human seat
    /// The worlds of each card decision of every Expert seat (the human's, the duplicate's, the
    /// difficulty's); 0 keeps Expert's own counts.
    int expertWorlds = 0;
    int seed = 0;                    ///< the shared generator's seed at set-up
    std::vector<CardList> deals;     ///< the rounds' deals in order; empty: shuffled deals
    /// Without deals: the one round to play is shuffled from this seed (a deal's number), then
    /// the game stops as when the deals run out.
    std::optional<std::uint64_t> dealNumber;
    std::ostream* trace = nullptr;   ///< where trace lines go; null for none
    std::string screenshotDir;       ///< scene mode: PNGs of the moments a player looks at
    /// Fast mode: when every name is set, all four seats are computer seats playing the named
    /// strategies (by seat number), seat 0 included, and `human` and `difficulty` choose
    /// nothing. Empty (the default): the human's seat and the difficulty's computer players.
    std::array<std::string, 4> computerSeats{};
    int firstDealer = 0;                       ///< with computerSeats: who deals the first round
    DecisionTimes* decisionTimes = nullptr;    ///< with computerSeats: where decision times go
    /// Whether the outcome carries the game's record. A run that reads only the figures (a
    /// tournament, a duplicate match) says no: a fast game then writes no record at all
    /// (GameMind::writeRecord), and a game at the real table, whose review and undo read it as it
    /// goes, leaves the record's lists to the simulator's next game to fill again, instead of
    /// their being freed and made anew.
    bool keepRecord = true;
};

struct GameOutcome {
    enum class Status { GameOver, OutOfDeals, Stalled };
    Status status = Status::Stalled;
    int rounds = 0;
    int usScore = 0, themScore = 0;
    int illegalCards = 0;
    std::string firstIllegal;
    std::string pictureError;  ///< the first screenshot not written whole (one line), or empty
    std::int64_t frames = 0;
    std::array<SideFigures, 2> sides{};
    std::array<int, 2> lastRoundSets{};  ///< sets won by us (0) and them (1) in the last round
    GameRecorder::Contract lastContract;  ///< the last round's contract
    /// The game's record as the referee kept it: every round dealt, with every decision (empty
    /// when the options did not keep it).
    GameRecord record;
};

class Simulator {
public:
    Simulator();
    ~Simulator();

    /// The strategy names the simulator knows, weakest first.
    static const std::vector<std::string>& StrategyNames();
    /// The strategy of that name (see StrategyNames); null for any other name.
    static std::unique_ptr<AIAgent> MakeStrategy(const std::string& name, int expertWorlds = 0);

    /// Plays one game from its set-up to game over (or until the deals run out). The game's
    /// process-wide state (scores, the played cards, the round's suits, the shared generator
    /// seeded with options.seed) starts fresh, so a game never depends on the ones before.
    GameOutcome PlayGame(const GameOptions& options);

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessDriver> driver_;
    SyntheticInput pointer_;
    const GameOptions* current_ = nullptr;
    class FastTable* table_ = nullptr;
    class SceneHumanDriver* human_ = nullptr;
    /// The rounds of the games whose outcome did not keep the record: the next game's referee
    /// reuses their lists (GameMind::ReuseStorageOf).
    std::vector<RoundRecord> spareRounds_;
};
