// Decisions per second of the four computer strategies: the card choice on mid-round tables (a
// few sets played, cards on the table, the record of played cards filled) and the bid on fresh
// deals. The tables come from seeded random deals played forward by the Hard strategy, so every
// run measures the same positions.
#include "ai/AIAgentEasy.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#include "flow/GameMind.h"
#include "core/PlayedCardsRecord.h"
#include "core/Seat.h"
#include "platform/Debug.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

/// A seat that only keeps its cards; the benchmark makes every decision through agents.
class BenchSeat : public Seat {
public:
    explicit BenchSeat(int number) : Seat(number) {}
    void SetHand(const CardList& cards) override { TakeCards(cards); }
    void Bid(int, bool) override {}
    void PickTarneeb() override {}
    void Play(CardSigns, int) override {}
    void RemoveAllListners() override {}
    void SetBid(int bid) { currentBid = bid; }
};

/// One frozen moment of a round: four seats, the trump, the record, and whose turn it is.
struct Table {
    std::array<BenchSeat, 4> seats{BenchSeat(0), BenchSeat(1), BenchSeat(2), BenchSeat(3)};
    CardList record;
    CardSigns trump = CardSigns::NoSign;
    CardSigns previous = CardSigns::NoSign;
    int toPlay = 0;
    CardSigns led = CardSigns::NoSign;
    int thrown = 0;
    int highestBid = 0;

    Table() {
        for (int i = 0; i < 4; ++i) {
            seats[i].SetRightPlayer(&seats[(i + 1) % 4]);
            seats[i].SetPartner(&seats[(i + 2) % 4]);
        }
    }

    void Attach(AIAgent& agent, int i) {
        agent.SetPlayers(&seats[i], &seats[(i + 2) % 4], &seats[(i + 1) % 4], &seats[(i + 3) % 4]);
        agent.CalculateHCP(seats[i].Hand(), seats[i].Hearts(), seats[i].Spades(),
                           seats[i].Diamonds(), seats[i].Clubs());
    }

    /// Makes this table the game's current one: its record, trump and previous playing sign.
    /// Called twice around a decision, the second call puts the record back.
    void Swap() {
        std::swap(PlayedCardsRecord::cards, record);
        GameMind::currentTarneebSign = trump;
        GameMind::previousPlayingSign = previous;
    }
};

using Tables = std::vector<std::unique_ptr<Table>>;

void Deal(Table& table, std::mt19937& rng) {
    CardList deck;
    for (CardSigns suit :
         {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades, CardSigns::Clubs})
        for (int rank = 2; rank <= 14; ++rank)
            deck.push_back(Cards::Make(suit, rank));
    for (std::size_t i = deck.size() - 1; i > 0; --i)
        std::swap(deck[i], deck[rng() % (i + 1)]);
    for (int i = 0; i < 4; ++i)
        table.seats[i].SetHand(CardList(deck.begin() + 13 * i, deck.begin() + 13 * (i + 1)));
}

/// Mid-round tables: 1 to 8 sets played by Hard players, then `onTable` cards of the next set
/// (0 to 3; -1 for a random number).
Tables MidRoundTables(int onTable) {
    Tables tables;
    std::mt19937 rng(7u + static_cast<unsigned>(onTable + 1));
    for (int n = 0; n < 64; ++n) {
        auto table = std::make_unique<Table>();
        Deal(*table, rng);
        std::array<AIAgentHard, 4> players;
        for (int i = 0; i < 4; ++i)
            table->Attach(players[i], i);
        table->trump = static_cast<CardSigns>(rng() % 4);
        PlayedCardsRecord::cards.clear();
        GameMind::currentTarneebSign = table->trump;
        GameMind::previousPlayingSign = CardSigns::NoSign;

        const int sets = 1 + static_cast<int>(rng() % 8);
        const int cards = onTable >= 0 ? onTable : static_cast<int>(rng() % 4);
        int leader = static_cast<int>(rng() % 4);
        for (int set = 0; set <= sets; ++set) {
            CardSigns led = CardSigns::NoSign;
            int winner = leader;
            const int plays = set < sets ? 4 : cards;
            for (int k = 0; k < plays; ++k) {
                const int seat = (leader + k) % 4;
                const std::string card = players[seat].PickCard(table->seats[seat].Hand(), led, k);
                table->seats[seat].ThrowCard(card);
                if (k == 0)
                    led = Cards::SignOf(card);
                const BenchSeat& best = table->seats[winner];
                const BenchSeat& now = table->seats[seat];
                if (now.CurrentThrownCardSign() == best.CurrentThrownCardSign()
                        ? now.CurrentThrownCardNumber() > best.CurrentThrownCardNumber()
                        : now.CurrentThrownCardSign() == table->trump)
                    winner = seat;
            }
            if (set < sets) {
                for (BenchSeat& seat : table->seats)
                    seat.ResetSet();
                GameMind::previousPlayingSign = table->trump;
                leader = winner;
            } else {
                table->toPlay = (leader + cards) % 4;
                table->led = led;
                table->thrown = cards;
            }
        }
        table->previous = GameMind::previousPlayingSign;
        table->record = std::move(PlayedCardsRecord::cards);
        PlayedCardsRecord::cards.clear();
        tables.push_back(std::move(table));
    }
    return tables;
}

/// Fresh deals with a standing bid, some of them the partner's.
Tables BiddingTables() {
    Tables tables;
    std::mt19937 rng(11u);
    const int standing[] = {0, 0, 7, 8, 9, 10};
    for (int n = 0; n < 64; ++n) {
        auto table = std::make_unique<Table>();
        Deal(*table, rng);
        table->toPlay = static_cast<int>(rng() % 4);
        table->highestBid = standing[rng() % 6];
        if (rng() % 3 == 0)
            table->seats[(table->toPlay + 2) % 4].SetBid(table->highestBid);
        tables.push_back(std::move(table));
    }
    return tables;
}

Tables& CachedMidRound(int onTable) {
    static std::map<int, Tables> cache;
    auto it = cache.find(onTable);
    if (it == cache.end())
        it = cache.emplace(onTable, MidRoundTables(onTable)).first;
    return it->second;
}

/// The debug log's lines are built but go nowhere, as with the game's --quiet.
struct QuietLog {
    QuietLog() {
        Debug::SetSink([](Debug::Level, std::string_view) {});
    }
    ~QuietLog() { Debug::SetSink({}); }
};

template <class Strategy>
void BM_PickCard(benchmark::State& state) {
    QuietLog quiet;
    Tables& tables = CachedMidRound(static_cast<int>(state.range(0)));
    std::vector<std::unique_ptr<Strategy>> agents;
    for (auto& table : tables) {
        agents.push_back(std::make_unique<Strategy>());
        table->Attach(*agents.back(), table->toPlay);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        Table& table = *tables[i];
        table.Swap();
        std::string card =
            agents[i]->PickCard(table.seats[table.toPlay].Hand(), table.led, table.thrown);
        benchmark::DoNotOptimize(card);
        table.Swap();
        i = (i + 1) % tables.size();
    }
    state.counters["decisions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

template <class Strategy>
void BM_MakeBid(benchmark::State& state) {
    QuietLog quiet;
    static Tables tables = BiddingTables();
    std::vector<std::unique_ptr<Strategy>> agents;
    for (auto& table : tables) {
        agents.push_back(std::make_unique<Strategy>());
        table->Attach(*agents.back(), table->toPlay);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const int bid = agents[i]->MakeBid(tables[i]->highestBid, true);
        benchmark::DoNotOptimize(bid);
        i = (i + 1) % tables.size();
    }
    state.counters["decisions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Argument: the cards already on the table (-1: a mix of all four positions).
#define TARNEEB_PICK_CARD(Strategy) \
    BENCHMARK_TEMPLATE(BM_PickCard, Strategy)->ArgName("onTable")->Arg(-1)->DenseRange(0, 3)

TARNEEB_PICK_CARD(AIAgentEasy);
TARNEEB_PICK_CARD(AIAgentHard);
TARNEEB_PICK_CARD(AIAgentSuperHard);
TARNEEB_PICK_CARD(AIAgentImpossible);
BENCHMARK_TEMPLATE(BM_MakeBid, AIAgentEasy);
BENCHMARK_TEMPLATE(BM_MakeBid, AIAgentHard);
BENCHMARK_TEMPLATE(BM_MakeBid, AIAgentSuperHard);
BENCHMARK_TEMPLATE(BM_MakeBid, AIAgentImpossible);

}  // namespace
