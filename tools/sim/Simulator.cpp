#include "Simulator.h"

#include <set>

#include "FastTable.h"
#include "HumanSeatDriver.h"
#include "SceneHumanDriver.h"
#include "TimedSeat.h"
#include "platform/Debug.h"
#include "platform/headless/OffscreenCapture.h"
#include "platform/headless/PictureFile.h"
#include "shell/GameScene.h"
#include "table/SceneManager.h"
#include "ai/AIAgentEasy.h"
#include "ai/AIAgentExpert.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#include "core/CardDeck.h"
#include "flow/Enemy.h"
#include "flow/GameMind.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/PlayedCardsRecord.h"
#include "core/Routine.h"
#include "core/StatsCenter.h"
#include "platform/Random.h"

namespace {
/// Expert's own counts, or `worlds` worlds for every card when it is above 0.
ExpertSettings ExpertSettingsFor(int worlds) {
    ExpertSettings settings;
    if (worlds > 0)
        settings.worldsFirstSet = settings.worldsSecondSet = settings.worldsThirdSet = settings.worldsLater = worlds;
    return settings;
}

bool EverySeatComputer(const GameOptions& options) {
    for (const std::string& name : options.computerSeats)
        if (name.empty()) return false;
    return true;
}

// A fast game takes a few thousand frames, a game at the real table some tens of thousands;
// one that has not ended after this many is stuck.
constexpr std::int64_t kMaxFastFrames = 400000;
constexpr std::int64_t kMaxSceneFrames = 4000000;
}  // namespace

Simulator::Simulator() : engine_(std::make_unique<Engine>()), driver_(std::make_unique<HeadlessDriver>(*engine_)) {
    engine_->RegisterScene("game", [this](Scene& scene) {
        GameMind& mind = scene.CreateObject("GameMind").AddComponent<GameMind>();
        mind.ReuseStorageOf(std::move(spareRounds_));
        table_ = &scene.CreateObject("FastTable").AddComponent<FastTable>();
        if (EverySeatComputer(*current_)) {
            table_->everySeatComputer = true;
            return;
        }
        scene.CreateObject("HumanSeat").AddComponent<HumanSeatDriver>(
            HumanStrategy(MakeStrategy(current_->human, current_->expertWorlds), &mind), table_);
    });
    engine_->RegisterScene("scene-game", [this](Scene& scene) {
        BuildGameScene(scene, GameSceneSettings{});
        GameMind* mind = scene.Find("GameMind")->GetComponent<GameMind>();
        mind->ReuseStorageOf(std::move(spareRounds_));
        SceneManager* director = scene.Find("SceneManager")->GetComponent<SceneManager>();
        Camera* camera = scene.Find("TableCamera")->GetComponent<Camera>();
        human_ = &scene.CreateObject("HumanPlayer")
                      .AddComponent<SceneHumanDriver>(
                          HumanStrategy(MakeStrategy(current_->human, current_->expertWorlds), mind), &pointer_, camera,
                          director);
    });
    engine_->RegisterScene("idle", [](Scene&) {});
}

Simulator::~Simulator() {
    CardDeck::SetDealSource({});
    GameMind::observer = nullptr;
    GameMind::seatFactory = nullptr;
    driver_.reset();
    engine_.reset();
}

const std::vector<std::string>& Simulator::StrategyNames() {
    static const std::vector<std::string> names = {"easy", "hard", "superhard", "impossible", "expert"};
    return names;
}

std::unique_ptr<AIAgent> Simulator::MakeStrategy(const std::string& name, int expertWorlds) {
    if (name == "easy") return std::make_unique<AIAgentEasy>();
    if (name == "hard") return std::make_unique<AIAgentHard>();
    if (name == "superhard") return std::make_unique<AIAgentSuperHard>();
    if (name == "impossible") return std::make_unique<AIAgentImpossible>();
    if (name == "expert") {
        // As at the game's Expert level: without the solver, one line and Hard in its place.
        if (!AIAgentExpert::CanThink()) return std::make_unique<AIAgentHard>();
        return std::make_unique<AIAgentExpert>(ExpertSettingsFor(expertWorlds));
    }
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
    if (EverySeatComputer(options) && options.mode == GameOptions::Mode::Fast) {
        // The referee deals the first round from the seat it makes first, then passes the deal
        // to the right: handing it the seats from the first dealer on makes that seat the
        // dealer. Seat numbers, partners and turns stay those of the table.
        GameMind::seatFactory = [&options](int made) -> std::unique_ptr<IParticipant> {
            const int seat = (made + options.firstDealer % 4 + 4) % 4;
            const std::string& name = options.computerSeats[static_cast<std::size_t>(seat)];
            return std::make_unique<TimedSeat>(seat, MakeStrategy(name, options.expertWorlds), name,
                                               options.decisionTimes);
        };
    }

    std::size_t nextDeal = 0;
    if (!options.deals.empty()) {
        CardDeck::SetDealSource([&]() -> std::optional<CardList> {
            if (nextDeal >= options.deals.size()) return std::nullopt;
            return options.deals[nextDeal++];
        });
    }

    const bool scene = options.mode == GameOptions::Mode::Scene;
    // A fast game whose record is not kept has no reader for it at all, so the referee need not
    // write it. At the real table the round's review and undo read it while the game is played.
    GameMind::writeRecord = options.keepRecord || scene;
    // Every seat answers within the call, also an Expert seat that thinks on a worker in the
    // game: the answers are the same, a timed seat times the whole decision, and how many
    // frames a game takes does not depend on how fast a worker thread runs beside the loop.
    const bool thinkAside = Enemy::thinkAside;
    Enemy::thinkAside = false;
    // The difficulty's Expert seats think with the same worlds as the ones the simulator makes.
    const ExpertSettings difficultyExpert = Enemy::expertSettings;
    if (options.expertWorlds > 0) Enemy::expertSettings = ExpertSettingsFor(options.expertWorlds);
    std::unique_ptr<OffscreenCapture> capture;
    std::set<std::string> shot;
    std::string pictureError;  // the first picture that could not be written
    if (scene) {
        engine_->SetInputDevice(&pointer_);
        // Frames are drawn only for the screenshots, not every frame.
        if (!options.screenshotDir.empty()) capture = std::make_unique<OffscreenCapture>(*engine_);
    }
    if (options.deals.empty() && options.dealNumber)
        CardDeck::SetSeedSource([&] {
            ++nextDeal;
            return *options.dealNumber;
        });
    engine_->LoadScene(scene ? "scene-game" : "game");
    engine_->RunFrame(driver_->step());  // builds the scene: the table exists from here on
    const std::function<bool()> mayStartRound = [&] {
        if (options.deals.empty() && options.dealNumber) return nextDeal < 1;
        return options.deals.empty() || nextDeal < options.deals.size();
    };
    if (scene) {
        human_->mayStartRound = mayStartRound;
        if (capture)
            human_->onMoment = [&](const char* moment) {
                if (!shot.insert(moment).second) return;
                capture->DrawNow(engine_->scene());
                std::vector<unsigned char> png;
                std::string error = capture->EncodePng(png);
                if (!error.empty())
                    error = "the picture could not be made: " + error;
                else
                    error = PictureFile(options.screenshotDir + "/" + moment + ".png").Write(png);
                if (pictureError.empty()) pictureError = error;
            };
    } else {
        table_->mayStartRound = mayStartRound;
    }
    const std::int64_t start = engine_->frameCount();
    bool ended = false;
    if (scene) {
        ended = driver_->runUntil([this] { return human_->finished(); }, kMaxSceneFrames);
    } else {
        // As runUntil runs them, but looking at the table's flag directly between two frames
        // instead of through a std::function: a fast game runs a few thousand frames.
        // The table and the engine are held in locals: read through `this`, both would be loaded
        // again at every frame, since a frame may change anything it can reach.
        const double step = driver_->step();
        const FastTable& table = *table_;
        Engine& engine = *engine_;
        for (std::int64_t i = 0; i < kMaxFastFrames && !(ended = table.finished()); ++i) engine.RunFrame(step);
        if (!ended) ended = table.finished();
    }
    const bool outOfDeals = scene ? human_->stoppedForLackOfDeals() : table_->stoppedForLackOfDeals();

    GameOutcome outcome;
    outcome.status = !ended        ? GameOutcome::Status::Stalled
                     : outOfDeals  ? GameOutcome::Status::OutOfDeals
                     : StatsCenter::gameOver ? GameOutcome::Status::GameOver
                                             : GameOutcome::Status::Stalled;
    outcome.rounds = recorder.rounds();
    outcome.usScore = StatsCenter::usOverallScore;
    outcome.themScore = StatsCenter::themOverallScore;
    outcome.illegalCards = recorder.illegalCards();
    outcome.firstIllegal = recorder.firstIllegal();
    outcome.frames = engine_->frameCount() - start;
    outcome.sides = recorder.sides();
    outcome.pictureError = pictureError;
    outcome.lastRoundSets = recorder.roundSets();
    outcome.lastContract = recorder.lastContract();

    if (GameObject* referee = engine_->scene().Find("GameMind"))
        if (GameMind* mind = referee->GetComponent<GameMind>()) {
            if (options.keepRecord)
                outcome.record = mind->TakeRecord();
            else
                spareRounds_ = mind->TakeStorage();
        }

    // Leave the game scene so that nothing of this game listens any more.
    engine_->LoadScene("idle");
    engine_->RunFrame(driver_->step());
    engine_->SetRenderer(nullptr);
    engine_->SetInputDevice(nullptr);
    human_ = nullptr;
    GameMind::observer = nullptr;
    GameMind::seatFactory = nullptr;
    GameMind::writeRecord = true;
    Enemy::thinkAside = thinkAside;
    Enemy::expertSettings = difficultyExpert;
    CardDeck::SetDealSource({});
    if (options.deals.empty() && options.dealNumber) CardDeck::SetSeedSource({});
    table_ = nullptr;
    current_ = nullptr;
    return outcome;
}
