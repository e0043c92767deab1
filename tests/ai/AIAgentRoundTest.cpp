// Whole rounds played by computer players on seeded deals, as the game flow drives them: every
// card a strategy chooses is one its seat holds and follows suit when it can, and the Impossible
// strategy chooses as SuperHard when leading or second and as Hard when third or fourth.
#include "AgentTable.h"
#include "ai/AIAgentEasy.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#include "flow/GameMind.h"
#include "platform/Random.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <sstream>

namespace {

// Plays 150 seeded deals for each of six lineups and gathers rule breaks as text, so that one bad
// card does not hide the next. Round owns four seats and their agents; Play deals, takes the bids,
// lets the bidder name the trump and runs the sets, with Choose checking each card before it is
// thrown. An Impossible seat also carries a SuperHard and a Hard agent that are asked the same
// question for comparison. The agents read the trump and the played cards from statics, which Play
// has to bring up to date in the order of a real round.
enum class Strategy { Easy, Hard, SuperHard, Impossible };

std::unique_ptr<AIAgent> Make(Strategy strategy) {
    switch (strategy) {
        case Strategy::Easy:
            return std::make_unique<AIAgentEasy>();
        case Strategy::Hard:
            return std::make_unique<AIAgentHard>();
        case Strategy::SuperHard:
            return std::make_unique<AIAgentSuperHard>();
        case Strategy::Impossible:
            return std::make_unique<AIAgentImpossible>();
    }
    // Reached only for a value outside the enumerators; the switch returns for each of the four.
    return nullptr;
}

struct Lineup {
    const char* name;
    std::array<Strategy, 4> seats;
};

// GoogleTest finds this overload through the argument's namespace and prints the lineup's name
// instead of its raw bytes.
void PrintTo(const Lineup& lineup, std::ostream* out) {
    *out << lineup.name;
}

/// Four seats with their agents, playing one round at a time.
class Round {
public:
    explicit Round(const Lineup& lineup) {
        for (int i = 0; i < 4; ++i) {
            // Right is the next index and partner the one opposite, both wrapping: for seat 3 they
            // are seats 0 and 1. The addresses point into this object's own array, so a Round must
            // stay where it was built.
            seats[i].SetRightPlayer(&seats[(i + 1) % 4]);
            seats[i].SetPartner(&seats[(i + 2) % 4]);
            agents[i] = Make(lineup.seats[i]);
            if (lineup.seats[i] == Strategy::Impossible) {
                // Left null for the other strategies; Choose and AgentsOf test for that.
                asSuperHard[i] = Make(Strategy::SuperHard);
                asHard[i] = Make(Strategy::Hard);
            }
        }
    }

    /// Deals, bids, names the trump and plays the thirteen sets. Every fault found is added to
    /// `faults`, one line each; a card that breaks the rules is replaced by the first legal one.
    void Play(std::mt19937& rng, std::vector<std::string>& faults) {
        Deal(rng);
        const int bidder = Bidding();
        GameMind::currentTarneebSign = agents[bidder]->PickTarneeb();
        const CardSigns trump = GameMind::currentTarneebSign;

        int leader = bidder;
        for (int set = 0; set < 13; ++set) {
            // Checked before the first card of a set: at set 3 the record must hold 12 cards. A
            // mismatch is reported but does not end the round.
            if (AIAgent::thrownSoFar.size() != static_cast<std::size_t>(4 * set))
                faults.push_back("the record does not hold four cards per completed set");
            CardSigns led = CardSigns::NoSign;
            for (int k = 0; k < 4; ++k) {
                const int seat = (leader + k) % 4;
                const std::string card = Choose(seat, led, k, set, faults);
                seats[seat].ThrowCard(card);
                // The leader chooses with NoSign, and the card it throws binds the three seats
                // after it.
                if (k == 0)
                    led = Cards::SignOf(card);
            }
            // Reads the cards the seats have just thrown, so it has to come before ResetSet.
            leader = SetWinner(leader, trump);
            if (set < 12) {
                for (TestSeat& s : seats)
                    s.ResetSet();
                GameMind::previousPlayingSign = trump;
            }
        }
        AIAgent::thrownSoFar.clear();  // the round ends
    }

private:
    void Deal(std::mt19937& rng) {
        CardList deck;
        for (CardSigns suit :
             {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades, CardSigns::Clubs})
            for (int rank = 2; rank <= 14; ++rank)
                deck.push_back(Cards::Make(suit, rank));
        // A Fisher-Yates shuffle on raw engine output, which the standard fixes for a given seed;
        // std::shuffle would leave the order to the library. Index 0 needs no step, so a deal uses
        // 51 numbers.
        for (std::size_t i = deck.size() - 1; i > 0; --i)
            std::swap(deck[i], deck[rng() % (i + 1)]);
        GameMind::currentTarneebSign = CardSigns::NoSign;
        for (int i = 0; i < 4; ++i) {
            seats[i].ResetRound();
            seats[i].SetBid(0);
            seats[i].Give(CardList(deck.begin() + 13 * i, deck.begin() + 13 * (i + 1)));
            // The comparison agents are rested and given the same hand as the playing one, since
            // differing inputs could make their cards differ for no fault of the strategy. The
            // suits are passed as hearts, spades, diamonds, clubs, not in the deck's order.
            for (AIAgent* agent : AgentsOf(i)) {
                agent->Rest();
                agent->CalculateHCP(seats[i].Hand(), seats[i].Hearts(), seats[i].Spades(),
                                    seats[i].Diamonds(), seats[i].Clubs());
            }
        }
    }

    /// One turn of bids from seat 0; the dealer (seat 3) may not pass when nobody has bid.
    int Bidding() {
        int highest = 0;
        // Seat 3 stands as bidder until somebody bids, which matches the rule that it may not pass
        // on an empty table.
        int bidder = 3;
        for (int i = 0; i < 4; ++i) {
            for (AIAgent* agent : AgentsOf(i))
                agent->SetPlayers(&seats[i], &seats[(i + 2) % 4], &seats[(i + 1) % 4],
                                  &seats[(i + 3) % 4]);
            const bool canPass = !(i == 3 && highest == 0);
            const int bid = agents[i]->MakeBid(highest, canPass);
            seats[i].SetBid(bid);
            // An equal bid does not take over. With bids of 7, 0, 9 and 0 the bidder goes from
            // seat 0 to seat 2, and the mark moves along. It must be right at each turn, because
            // SuperHard and Impossible pass when their partner carries it.
            if (bid > highest) {
                if (highest > 0)
                    seats[bidder].SetIsBidWinner(false);
                highest = bid;
                bidder = i;
                seats[i].SetIsBidWinner(true);
            }
        }
        return bidder;
    }

    std::string Choose(int seat, CardSigns led, int thrown, int set,
                       std::vector<std::string>& faults) {
        // Distinct for each turn of a round, as the seat stays below 1000. Seeding with it before
        // both calls gives the two agents the same random numbers, so a random choice cannot look
        // like a difference in strategy.
        const int draws = 1000 * set + seat;
        Random::InitState(draws);
        std::string card = agents[seat]->PickCard(seats[seat].Hand(), led, thrown);
        if (asSuperHard[seat]) {
            // Zero or one card on the table is a lead or second seat, judged against SuperHard;
            // two or three are judged against Hard.
            AIAgent& same = thrown < 2 ? *asSuperHard[seat] : *asHard[seat];
            Random::InitState(draws);
            const std::string expected = same.PickCard(seats[seat].Hand(), led, thrown);
            if (card != expected)
                faults.push_back(Describe(seat, led, thrown) + ": Impossible threw " + card +
                                 ", expected " + expected);
        }
        if (!IsLegal(seats[seat].Hand(), led, card)) {
            faults.push_back(Describe(seat, led, thrown) + ": illegal card \"" + card + "\"");
            // Lets the round go on to its end, so later faults are found too.
            card = FirstLegal(seats[seat].Hand(), led);
        }
        return card;
    }

    // A card that is not held fails first, which also catches an empty name. With hearts led, d4
    // is illegal from h3 and d4 but legal from s2 and d4, where no heart is held.
    static bool IsLegal(const CardList& hand, CardSigns led, const std::string& card) {
        if (std::find(hand.begin(), hand.end(), card) == hand.end())
            return false;
        if (led == CardSigns::NoSign || Cards::SignOf(card) == led)
            return true;
        return std::none_of(hand.begin(), hand.end(),
                            [&](const std::string& held) { return Cards::SignOf(held) == led; });
    }

    // A hand with cards has a legal one: a card of the led suit, or any card if that suit is void.
    // Only an empty hand gives an empty name.
    static std::string FirstLegal(const CardList& hand, CardSigns led) {
        for (const std::string& card : hand)
            if (IsLegal(hand, led, card))
                return card;
        return {};
    }

    /// The set's winner by the table's rule: the highest trump, else the highest of the led suit.
    int SetWinner(int leader, CardSigns trump) const {
        int winner = leader;
        for (int k = 1; k < 4; ++k) {
            const TestSeat& seat = seats[(leader + k) % 4];
            const TestSeat& best = seats[winner];
            // Within one suit the number decides; across suits only a trump takes over. With
            // spades as trump, h9, s2, h14, s3 pass the lead from h9 to s2 and then to s3, while
            // h14 changes nothing.
            const bool beats = seat.CurrentThrownCardSign() == best.CurrentThrownCardSign()
                                   ? seat.CurrentThrownCardNumber() > best.CurrentThrownCardNumber()
                                   : seat.CurrentThrownCardSign() == trump;
            if (beats)
                winner = (leader + k) % 4;
        }
        return winner;
    }

    std::string Describe(int seat, CardSigns led, int thrown) {
        std::ostringstream out;
        out << "seat " << seat << ", " << thrown << " on the table, led " << Cards::SignName(led)
            << ", trump " << Cards::SignName(GameMind::currentTarneebSign) << ", hand";
        for (const std::string& card : seats[seat].Hand())
            out << ' ' << card;
        return out.str();
    }

    // The playing agent comes first, then the comparison agents if there are some. The pointers
    // are borrowed; the arrays below keep ownership.
    std::vector<AIAgent*> AgentsOf(int seat) {
        std::vector<AIAgent*> all{agents[seat].get()};
        if (asSuperHard[seat])
            all.push_back(asSuperHard[seat].get());
        if (asHard[seat])
            all.push_back(asHard[seat].get());
        return all;
    }

    std::array<TestSeat, 4> seats{TestSeat(0), TestSeat(1), TestSeat(2), TestSeat(3)};
    std::array<std::unique_ptr<AIAgent>, 4> agents;
    // For an Impossible seat: the same seat played by SuperHard and by Hard, for comparison.
    std::array<std::unique_ptr<AIAgent>, 4> asSuperHard;
    std::array<std::unique_ptr<AIAgent>, 4> asHard;
};

class SeededRounds : public ::testing::TestWithParam<Lineup> {
protected:
    void SetUp() override { ResetStaticState(); }
};

TEST_P(SeededRounds, EveryCardIsHeldAndFollowsSuit) {
    Round round(GetParam());
    // One engine runs through all deals, so they differ from each other. Only the shuffle draws
    // from it, which means each lineup is tested on the same 150 deals.
    std::mt19937 rng(20240611u);
    std::vector<std::string> faults;
    // Collects the strategies' log lines, and is emptied after each deal so they do not pile up.
    LogCapture quiet;
    for (int deal = 0; deal < 150; ++deal) {
        round.Play(rng, faults);
        quiet.clear();
    }
    // Ten faults at most are printed in full; the check below gives the total.
    for (std::size_t i = 0; i < faults.size() && i < 10; ++i)
        ADD_FAILURE() << faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults";
}

using S = Strategy;
INSTANTIATE_TEST_SUITE_P(
    Lineups, SeededRounds,
    ::testing::Values(Lineup{"Easy", {S::Easy, S::Easy, S::Easy, S::Easy}},
                      Lineup{"Hard", {S::Hard, S::Hard, S::Hard, S::Hard}},
                      // The SuperHard difficulty: Hard for the human's partner, SuperHard against.
                      Lineup{"SuperHard", {S::Hard, S::SuperHard, S::Hard, S::SuperHard}},
                      Lineup{"AllSuperHard",
                             {S::SuperHard, S::SuperHard, S::SuperHard, S::SuperHard}},
                      Lineup{"Impossible", {S::Hard, S::Impossible, S::Impossible, S::Impossible}},
                      Lineup{"Mixed", {S::Easy, S::Impossible, S::SuperHard, S::Hard}}),
    [](const ::testing::TestParamInfo<Lineup>& lineup) { return std::string(lineup.param.name); });

}  // namespace
