// The floor under fast-mode games: whole games of the same rules and the same strategies, called
// directly in a plain loop (the shuffle and deal, the bidding with its queue of outbid seats, the
// trump, thirteen sets with the follow-suit check, scoring, until a side passes 50), without the
// engine, the bus, routines or a table. Four Hard seats, as BM_FastModeGame/1 plays (the human's
// seat there is Hard too), and the shuffle seeded from the same sequence of seeds.
#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <memory>
#include <random>

#include "ai/AIAgentHard.h"
#include "core/CardDeck.h"
#include "core/PlayedCardsRecord.h"
#include "core/PlayingSigns.h"
#include "core/Seat.h"
#include "platform/Debug.h"
#include "platform/Random.h"

namespace {

/// A computer seat without the bus: its strategy bids, names the trump and chooses its cards.
class PlainSeat : public Seat {
public:
    explicit PlainSeat(int number) : Seat(number), agent(std::make_unique<AIAgentHard>()) {}
    void SetHand(const CardList& cards) override {
        TakeCards(cards);
        agent->CalculateHCP(hand, hearts, spades, diamonds, clubs);
    }
    void Bid(int highestBid, bool canPass) override {
        agent->SetPlayers(this, partner, playerOnRight, partner ? partner->PlayerOnRight() : nullptr);
        currentBid = agent->MakeBid(highestBid, canPass);
    }
    void PickTarneeb() override { trump = agent->PickTarneeb(); }
    void Play(CardSigns led, int thrown) override {
        card = agent->PickCard(hand, led, thrown);
        if (!Cards::MayPlay(hand, led, card)) card = Cards::FirstPlayable(hand, led);
    }
    void ResetRound() override {
        Seat::ResetRound();
        agent->Rest();
    }
    void RemoveAllListners() override {}

    std::unique_ptr<AIAgent> agent;
    CardSigns trump = CardSigns::NoSign;
    std::string card;
};

struct Outcome {
    int rounds = 0;
};

/// One game from a fresh table to game over, as the referee plays it.
Outcome PlayGame(std::array<std::unique_ptr<PlainSeat>, 4>& seats, CardDeck& deck) {
    for (int s = 0; s < 4; ++s) {
        seats[s]->SetRightPlayer(seats[(s + 1) % 4].get());
        seats[s]->SetPartner(seats[(s + 2) % 4].get());
    }
    PlayedCardsRecord::cards.clear();
    int us = 0, them = 0;
    Outcome outcome;
    PlainSeat* dealer = seats[0].get();
    const auto right = [](Seat* s) { return static_cast<PlainSeat*>(s->PlayerOnRight()); };
    for (bool first = true; us <= 50 && them <= 50; first = false) {
        if (!first) dealer = right(dealer);
        ++outcome.rounds;
        for (auto& s : seats) s->ResetRound();
        PlayingSigns::previousPlayingSign = PlayingSigns::currentTarneebSign = CardSigns::NoSign;
        deck.ShuffleDeck();
        PlainSeat* a = right(dealer);
        PlainSeat* b = right(a);
        PlainSeat* c = right(b);
        deck.DistributeCards(*a, *b, *c, *dealer);

        // The bidding: once round the table from the dealer's right, then the outbid seats in turn.
        PlainSeat* highest = nullptr;
        std::deque<PlainSeat*> outbid;
        PlainSeat* bidder = a;
        bidder->Bid(0, true);
        for (;;) {
            if (!highest) {
                highest = bidder;
            } else if (bidder->CurrentBid() > highest->CurrentBid()) {
                outbid.push_back(highest);
                highest = bidder;
            }
            if (bidder == dealer) break;
            bidder = right(bidder);
            bidder->Bid(highest->CurrentBid(), !(bidder == dealer && highest->CurrentBid() == 0));
        }
        while (!outbid.empty()) {
            bidder = outbid.front();
            outbid.pop_front();
            bidder->Bid(highest->CurrentBid(), true);
            if (bidder->CurrentBid() > highest->CurrentBid()) {
                outbid.push_back(highest);
                highest = bidder;
            }
        }
        highest->PickTarneeb();
        PlayingSigns::currentTarneebSign = highest->trump;

        // Thirteen sets, the winner of each leading the next.
        int usSets = 0, themSets = 0;
        PlainSeat* leader = highest;
        for (int set = 1; set <= 13; ++set) {
            PlainSeat* order[4] = {leader, right(leader), right(right(leader)), right(right(right(leader)))};
            CardSigns led = CardSigns::NoSign;
            Cards::PlayedCard played[4];
            for (int i = 0; i < 4; ++i) {
                order[i]->Play(led, i);
                order[i]->ThrowCard(order[i]->card);
                if (led == CardSigns::NoSign) led = order[i]->CurrentThrownCardSign();
                played[i] = {order[i]->CurrentThrownCardSign(), order[i]->CurrentThrownCardNumber()};
            }
            PlainSeat* winner = order[Cards::WinnerOfSet(played, 4, PlayingSigns::currentTarneebSign)];
            winner->SetNumberOfWonSets(winner->NumberOfWonSets() + 1);
            (winner->PlayerNumber() % 2 == 0 ? usSets : themSets)++;
            leader = winner;
            if (set < 13) {
                for (auto& s : seats) s->ResetSet();
                PlayingSigns::previousPlayingSign = PlayingSigns::currentTarneebSign;
            }
        }
        const bool usBid = highest->PlayerNumber() % 2 == 0;
        const int bid = highest->CurrentBid();
        const int made = highest->NumberOfWonSets() + static_cast<PlainSeat*>(highest->Partner())->NumberOfWonSets();
        int& bidderScore = usBid ? us : them;
        int& otherScore = usBid ? them : us;
        if (made < bid) {
            bidderScore -= bid;
            otherScore += usBid ? themSets : usSets;
        } else {
            bidderScore += usBid ? usSets : themSets;
        }
        PlayedCardsRecord::cards.clear();
    }
    return outcome;
}

void BM_PlainLoopGame(benchmark::State& state) {
    Debug::SetSink([](Debug::Level, std::string_view) {});
    std::mt19937 clock(42);
    CardDeck::SetSeedSource([&clock] { return static_cast<int>(clock() % 1000u); });
    int seed = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        // A fresh table every game, as the simulator sets one up.
        std::array<std::unique_ptr<PlainSeat>, 4> seats;
        for (int s = 0; s < 4; ++s) seats[s] = std::make_unique<PlainSeat>(s);
        CardDeck deck;
        Random::InitState(seed++);
        rounds += PlayGame(seats, deck).rounds;
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rounds/game"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
    CardDeck::SetSeedSource({});
    Debug::SetSink({});
}
BENCHMARK(BM_PlainLoopGame)->Unit(benchmark::kMillisecond);

}  // namespace
