#include "Simulator.h"

#include "FastTable.h"
#include "HumanSeatDriver.h"
#include "ai/AIAgentEasy.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#include "core/CardDeck.h"
#include "core/GameMind.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/PlayedCardsRecord.h"
#include "core/Routine.h"
#include "core/StatsCenter.h"
#include "platform/Random.h"

namespace {
// A game takes a few thousand frames; one that has not ended after this many is stuck.
constexpr std::int64_t kMaxFramesPerGame = 400000;
}  // namespace

Simulator::Simulator() : engine_(std::make_unique<Engine>()), driver_(std::make_unique<HeadlessDriver>(*engine_)) {
    engine_->RegisterScene("game", [this](Scene& scene) {
        GameMind& mind = scene.CreateObject("GameMind").AddComponent<GameMind>();
        table_ = &scene.CreateObject("FastTable").AddComponent<FastTable>();
        std::shared_ptr<AIAgent> human = MakeStrategy(current_->human);
        scene.CreateObject("HumanSeat").AddComponent<HumanSeatDriver>(human, &mind, table_);
    });
    engine_->RegisterScene("idle", [](Scene&) {});
}

Simulator::~Simulator() {
    CardDeck::SetDealSource({});
    GameMind::observer = nullptr;
    driver_.reset();
    engine_.reset();
}

std::unique_ptr<AIAgent> Simulator::MakeStrategy(const std::string& name) {
    if (name == "easy") return std::make_unique<AIAgentEasy>();
    if (name == "hard") return std::make_unique<AIAgentHard>();
    if (name == "superhard") return std::make_unique<AIAgentSuperHard>();
    if (name == "impossible") return std::make_unique<AIAgentImpossible>();
    return nullptr;
}

GameOutcome Simulator::PlayGame(const GameOptions& options) {
    current_ = &options;
    GameRecorder recorder(options.trace);

    // A fresh process's state, then the game's set-up.
    StatsCenter::Reset();
    GameMind::currentTarneebSign = GameMind::previousPlayingSign = CardSigns::NoSign;
    PlayedCardsRecord::cards.clear();
    Routine::allRotPaused = false;
    MenuGlobalData::difficaulty = options.difficulty;
    Random::InitState(options.seed);
    GameMind::observer = &recorder;

    std::size_t nextDeal = 0;
    if (!options.deals.empty()) {
        CardDeck::SetDealSource([&]() -> std::optional<CardList> {
            if (nextDeal >= options.deals.size()) return std::nullopt;
            return options.deals[nextDeal++];
        });
    }

    engine_->LoadScene("game");
    engine_->RunFrame(driver_->step());  // builds the scene: the table exists from here on
    if (!options.deals.empty())
        table_->mayStartRound = [&] { return nextDeal < options.deals.size(); };
    const std::int64_t start = engine_->frameCount();
    const bool ended = driver_->runUntil([this] { return table_->finished(); }, kMaxFramesPerGame);

    GameOutcome outcome;
    outcome.status = !ended                          ? GameOutcome::Status::Stalled
                     : table_->stoppedForLackOfDeals() ? GameOutcome::Status::OutOfDeals
                                                       : GameOutcome::Status::GameOver;
    outcome.rounds = recorder.rounds();
    outcome.usScore = StatsCenter::usOverallScore;
    outcome.themScore = StatsCenter::themOverallScore;
    outcome.illegalCards = recorder.illegalCards();
    outcome.firstIllegal = recorder.firstIllegal();
    outcome.frames = engine_->frameCount() - start;
    outcome.sides = recorder.sides();

    // Leave the game scene so that nothing of this game listens any more.
    engine_->LoadScene("idle");
    engine_->RunFrame(driver_->step());
    GameMind::observer = nullptr;
    CardDeck::SetDealSource({});
    table_ = nullptr;
    current_ = nullptr;
    return outcome;
}
