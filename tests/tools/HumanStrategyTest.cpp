// The human seat's strategy at the fast table: at every card it is asked for, it is told the suit
// led and how many cards are on the table, as the referee's own credits of the set's cards show.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIAgentHard.h"
#include "flow/GameFlowObserver.h"
#include "flow/GameMind.h"
#include "tests/support/EngineFixture.h"
#include "tools/sim/FastTable.h"
#include "tools/sim/HumanSeatDriver.h"

namespace {

/// Follows the set on the table from the referee's credits: the cards credited since the last
/// set ended and the suit of the first.
class SetWatch : public GameFlowObserver {
public:
    void RoundSetUp(int) override { onTable = 0; }
    void HandSorted(int, const CardList&) override {}
    void BidTaken(int, int) override {}
    void TrumpRecorded(int, CardSigns, int) override {}
    void CardCredited(int, const std::string& card) override {
        if (onTable++ == 0) led = Cards::SignOf(card);
    }
    void SetResolved(int, int) override { onTable = 0; }
    void RoundScored(int, int, int) override {}

    int onTable = 0;
    CardSigns led = CardSigns::NoSign;
};

/// The Hard strategy, noting what it is told at every card beside what the set on the table is.
class TellingStrategy : public AIAgentHard {
public:
    struct Ask {
        CardSigns led, ledOnTable;
        int thrown, onTable;
    };
    explicit TellingStrategy(const SetWatch* watch) : watch_(watch) {}
    std::string PickCard(const CardList& seatHand, CardSigns led, int thrown) override {
        asks.push_back({led, watch_->onTable == 0 ? CardSigns::NoSign : watch_->led, thrown, watch_->onTable});
        return AIAgentHard::PickCard(seatHand, led, thrown);
    }

    std::vector<Ask> asks;

private:
    const SetWatch* watch_;
};

class HumanStrategyAtTheFastTable : public EngineFixture {
protected:
    ~HumanStrategyAtTheFastTable() override { GameMind::observer = nullptr; }
};

TEST_F(HumanStrategyAtTheFastTable, IsToldTheSuitLedAndTheCardsOnTheTableAtEveryCard) {
    SetWatch watch;
    GameMind::observer = &watch;
    auto strategy = std::make_shared<TellingStrategy>(&watch);
    FastTable* table = nullptr;
    engine->RegisterScene("game", [&](Scene& s) {
        GameMind& mind = s.CreateObject("GameMind").AddComponent<GameMind>();
        table = &s.CreateObject("FastTable").AddComponent<FastTable>();
        s.CreateObject("HumanSeat").AddComponent<HumanSeatDriver>(HumanStrategy(strategy, &mind), table);
    });
    engine->LoadScene("game");
    runFrames(1);
    ASSERT_TRUE(runUntil([&] { return table->finished(); }, 400000));

    // A whole game: the human plays from every place in the set, after every number of cards.
    std::array<int, 4> byPlace{};
    for (const TellingStrategy::Ask& a : strategy->asks) {
        EXPECT_EQ(a.thrown, a.onTable);
        EXPECT_EQ(a.led, a.ledOnTable) << "after " << a.onTable << " cards";
        if (a.onTable >= 0 && a.onTable < 4) ++byPlace[static_cast<std::size_t>(a.onTable)];
    }
    for (int place = 0; place < 4; ++place) EXPECT_GT(byPlace[static_cast<std::size_t>(place)], 0) << place;
}

}  // namespace
