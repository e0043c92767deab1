// Simulator: plays whole games headless: the real game flow and computer seats, stepped frame by
// frame by the real engine, bus and routines, with a strategy in the human's seat. In fast mode
// the FastTable stands in for the table; in scene mode the real table runs and the human's seat
// is played through synthetic pointer gestures on its buttons and cards. One engine serves every
// game of a run; each game loads its scene afresh, as a restart does.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameRecorder.h"
#include "ai/AIAgent.h"
#include "core/Cards.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/SyntheticInput.h"

struct GameOptions {
    enum class Mode { Fast, Scene };
    Mode mode = Mode::Fast;          ///< fast: the stand-in table; scene: the real table, headless
    int difficulty = 1;              ///< MenuGlobalData::difficaulty for the game
    std::string human = "hard";      ///< the strategy of the human seat
    int seed = 0;                    ///< the shared generator's seed at set-up
    std::vector<CardList> deals;     ///< the rounds' deals in order; empty: shuffled deals
    std::ostream* trace = nullptr;   ///< where trace lines go; null for none
    std::string screenshotDir;       ///< scene mode: PNGs of the moments a player looks at
};

struct GameOutcome {
    enum class Status { GameOver, OutOfDeals, Stalled };
    Status status = Status::Stalled;
    int rounds = 0;
    int usScore = 0, themScore = 0;
    int illegalCards = 0;
    std::string firstIllegal;
    std::int64_t frames = 0;
    std::array<SideFigures, 2> sides{};
};

class Simulator {
public:
    Simulator();
    ~Simulator();

    /// The strategy named easy, hard, superhard or impossible; null for any other name.
    static std::unique_ptr<AIAgent> MakeStrategy(const std::string& name);

    /// Plays one game from its set-up to game over (or until the deals run out).
    GameOutcome PlayGame(const GameOptions& options);

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessDriver> driver_;
    SyntheticInput pointer_;
    const GameOptions* current_ = nullptr;
    class FastTable* table_ = nullptr;
    class SceneHumanDriver* human_ = nullptr;
};
