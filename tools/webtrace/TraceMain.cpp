// tarneeb-webtrace: one game's trace from given deals, built for the browser's WebAssembly and
// run under node, to check that the computer players decide in the browser's build exactly as
// in the native one. It plays as `tarneeb-sim --deals FILE --difficulty D --human H --seed K
// --trace` does in fast mode (the simulator's stand-in table, seat, strategy and recorder, the
// real referee, bus and routines) and prints the same lines; scripts/web-trace-check.sh compares
// the two. Without Expert, as the browser's build.
//
//   node --no-experimental-fetch tarneeb-webtrace.js DEALS DIFFICULTY HUMAN SEED
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "ai/AIAgentEasy.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#include "core/CardDeck.h"
#include "core/MenuGlobalData.h"
#include "core/PlayedCardsRecord.h"
#include "core/Routine.h"
#include "core/StatsCenter.h"
#include "flow/Enemy.h"
#include "flow/GameMind.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessDriver.h"
#include "tools/sim/DealFile.h"
#include "tools/sim/FastTable.h"
#include "tools/sim/GameRecorder.h"
#include "tools/sim/HumanSeatDriver.h"
#include "tools/sim/HumanStrategy.h"

namespace {

std::shared_ptr<AIAgent> Strategy(const std::string& name) {
    if (name == "easy") return std::make_shared<AIAgentEasy>();
    if (name == "hard") return std::make_shared<AIAgentHard>();
    if (name == "superhard") return std::make_shared<AIAgentSuperHard>();
    if (name == "impossible") return std::make_shared<AIAgentImpossible>();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: tarneeb-webtrace DEALS DIFFICULTY(0-3) HUMAN(easy|hard|superhard|impossible) SEED\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::cerr << "tarneeb-webtrace: cannot read " << argv[1] << "\n";
        return 2;
    }
    DealFileResult parsed = ParseDealFile(file, argv[1]);
    const int difficulty = std::atoi(argv[2]);
    const std::string human = argv[3];
    if (!parsed.error.empty() || difficulty < 0 || difficulty > 3 || !Strategy(human)) {
        std::cerr << "tarneeb-webtrace: " << (parsed.error.empty() ? "bad arguments" : parsed.error) << "\n";
        return 2;
    }

    Engine engine;
    HeadlessDriver driver(engine);
    FastTable* table = nullptr;
    engine.RegisterScene("game", [&](Scene& scene) {
        GameMind& mind = scene.CreateObject("GameMind").AddComponent<GameMind>();
        table = &scene.CreateObject("FastTable").AddComponent<FastTable>();
        scene.CreateObject("HumanSeat").AddComponent<HumanSeatDriver>(HumanStrategy(Strategy(human), &mind), table);
    });

    // A fresh process's state, then the game's set-up, as the simulator's.
    GameRecorder recorder(&std::cout);
    StatsCenter::Reset();
    GameMind::currentTarneebSign = GameMind::previousPlayingSign = CardSigns::NoSign;
    PlayedCardsRecord::cards.clear();
    Routine::allRotPaused = false;
    MenuGlobalData::difficaulty = difficulty;
    Random::InitState(std::atoi(argv[4]));
    GameMind::observer = &recorder;
    Enemy::thinkAside = false;
    std::size_t next = 0;
    CardDeck::SetDealSource([&]() -> std::optional<CardList> {
        if (next >= parsed.deals.size()) return std::nullopt;
        return parsed.deals[next++];
    });

    engine.LoadScene("game");
    engine.RunFrame(driver.step());
    table->mayStartRound = [&] { return next < parsed.deals.size(); };
    const bool ended = driver.runUntil([&] { return table->finished(); }, 400000);
    GameMind::observer = nullptr;
    CardDeck::SetDealSource({});
    std::cout.flush();
    return ended ? 0 : 1;
}
