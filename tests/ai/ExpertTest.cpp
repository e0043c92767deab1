// The Expert strategy: the solver's view of a position (seats, suits, the set in progress), the
// world sampler (every world holds what is known and deals every unseen card once), that Expert
// decides on nothing it cannot see (the hidden cards shuffled among the other hands, every known
// fact kept, never change a decision), and its choices against the rules and in plain positions.
#include "AgentTable.h"
#include "ai/AIAgentExpert.h"
#include "ai/DoubleDummy.h"
#include "ai/ExpertMind.h"
#include "ai/WorldSampler.h"
#include "flow/GameMind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <functional>
#include <array>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using DoubleDummy::Card;
using DoubleDummy::Holding;
using DoubleDummy::Position;

Holding Bit(int rank) { return static_cast<Holding>(1u << rank); }
Holding Bits(std::initializer_list<int> ranks) {
    unsigned h = 0;
    for (int r : ranks) h |= 1u << r;
    return static_cast<Holding>(h);
}

void Give(Position& p, int seat, const std::string& card) {
    p.holdings[seat][static_cast<int>(Cards::SignOf(card))] |= Bit(Cards::RankOf(card));
}

Card C(const std::string& card) { return {Cards::SignOf(card), Cards::RankOf(card)}; }

// Settings that think little: the fairness and rules tests need many decisions, not strong ones.
ExpertSettings Light() {
    ExpertSettings s;
    s.worldsFirstSet = 2;
    s.worldsSecondSet = 3;
    s.worldsThirdSet = 4;
    s.worldsLater = 6;
    s.worldsBid = 2;
    s.worldsTrump = 2;
    return s;
}

// ------------------------------------------------------------------ the solver's view

TEST(DoubleDummyTest, SeatsPlayInTheGamesOrderAndTheSetWinnerLeadsNext) {
    // Seat 0 led the ten of clubs; seat 1 is next (the game passes play to seat + 1) and wins with
    // the ace; then leads its small heart and loses both remaining sets to seat 2's trumps only if
    // the trump is right: spades are trumps and seat 2 is void in hearts.
    Position p;
    p.trump = CardSigns::Spades;
    p.leader = 0;
    p.onTable = {C("c10")};
    for (const char* c : {"h13", "h12"}) Give(p, 0, c);
    for (const char* c : {"c14", "h2", "h3"}) Give(p, 1, c);
    for (const char* c : {"c2", "s2", "s3"}) Give(p, 2, c);
    for (const char* c : {"c3", "h4", "h5"}) Give(p, 3, c);
    ASSERT_EQ(p.ToPlay(), 1);

    const auto scores = DoubleDummy::SolveEveryCard(p);
    ASSERT_EQ(scores.size(), 1u);  // seat 1 must follow clubs
    EXPECT_EQ(DoubleDummy::CardString(scores[0].card), "c14");
    // Seat 1 wins the clubs, then seat 2 ruffs both hearts: one set for seats 1 and 3.
    EXPECT_EQ(scores[0].tricks, 1);
    EXPECT_EQ(DoubleDummy::SolveTricks(p), 1);

    // Without a trump, the hearts go to seat 0's king and queen only after seat 1 leads them:
    // seats 1 and 3 still take the clubs and nothing else.
    p.trump = CardSigns::NoSign;
    EXPECT_EQ(DoubleDummy::SolveTricks(p), 1);
    // With hearts trumps, seat 1's side takes the clubs and seat 3's heart five loses to the
    // king and queen: still one.
    p.trump = CardSigns::Hearts;
    EXPECT_EQ(DoubleDummy::SolveTricks(p), 1);
}

TEST(DoubleDummyTest, EveryLegalCardIsScoredIncludingEqualOnes) {
    // Seat 3 leads into three cards each; seat 3 holds the ace-king-queen of diamonds, all equal.
    Position p;
    p.trump = CardSigns::Clubs;
    p.leader = 3;
    for (const char* c : {"d14", "d13", "d12"}) Give(p, 3, c);
    for (const char* c : {"d2", "d3", "d4"}) Give(p, 0, c);
    for (const char* c : {"d5", "d6", "d7"}) Give(p, 1, c);
    for (const char* c : {"d8", "d9", "d10"}) Give(p, 2, c);
    const auto scores = DoubleDummy::SolveEveryCard(p);
    std::set<std::string> cards;
    for (const auto& s : scores) {
        cards.insert(DoubleDummy::CardString(s.card));
        EXPECT_EQ(s.tricks, 3);
    }
    EXPECT_EQ(cards, (std::set<std::string>{"d14", "d13", "d12"}));
}

// A position that is no deal is refused before the solver sees it: on such faults the library
// writes a "dump.txt" into the working folder, which a player's game must never leave behind.
TEST(DoubleDummyTest, ABadPositionIsRefusedBeforeTheSolverSeesIt) {
    struct Case {
        const char* what;
        std::function<void(Position&)> spoil;
    };
    const std::vector<Case> cases = {
        {"the same card twice", [](Position& p) { Give(p, 1, "h14"); }},
        {"a card on the table also held", [](Position& p) { p.onTable = {{CardSigns::Hearts, 2}}; }},
        {"hands of different sizes", [](Position& p) { Give(p, 0, "s9"); }},
        {"no cards at all", [](Position& p) { p = Position{}; }},
    };
    std::remove("dump.txt");
    for (const Case& c : cases) {
        Position p;
        Give(p, 0, "h14");
        Give(p, 1, "h13");
        Give(p, 2, "h2");
        Give(p, 3, "h3");
        c.spoil(p);
        EXPECT_THROW(DoubleDummy::SolveTricks(p), std::runtime_error) << c.what;
        EXPECT_FALSE(std::ifstream("dump.txt").good()) << c.what << ": the solver wrote its dump";
    }
}

// ------------------------------------------------------------------ a round played at random

// Four bookkeeping seats and the round's record, played with random legal cards so that tests
// can stop anywhere and look at what a seat knows.
struct RandomRound {
    explicit RandomRound(unsigned seed) : rng(seed) {
        ResetStaticState();
        for (int i = 0; i < 4; ++i) {
            seats[i].SetRightPlayer(&seats[(i + 1) % 4]);
            seats[i].SetPartner(&seats[(i + 2) % 4]);
        }
        CardList deck;
        for (char s : {'h', 'd', 's', 'c'})
            for (int r = 2; r <= 14; ++r) deck.push_back(std::string(1, s) + std::to_string(r));
        std::shuffle(deck.begin(), deck.end(), rng);
        for (int i = 0; i < 4; ++i) seats[i].Give(CardList(deck.begin() + 13 * i, deck.begin() + 13 * (i + 1)));
        declarer = static_cast<int>(rng() % 4);
        seats[declarer].SetBid(7 + static_cast<int>(rng() % 3));
        if (rng() % 2) seats[(declarer + 2) % 4].SetBid(7);
        GameMind::currentTarneebSign = static_cast<CardSigns>(rng() % 4);
        leader = declarer;
    }

    CardSigns Led() const { return onTable == 0 ? CardSigns::NoSign : seats[leader].CurrentThrownCardSign(); }
    int ToPlay() const { return (leader + onTable) % 4; }

    /// A random legal card for the seat to play.
    std::string RandomCard() {
        TestSeat& s = seats[ToPlay()];
        CardList legal;
        for (const std::string& c : s.Hand())
            if (Cards::MayPlay(s.Hand(), Led(), c)) legal.push_back(c);
        return legal[rng() % legal.size()];
    }

    /// Plays the card for the seat to play; closes the set after the fourth.
    void Play(const std::string& card) {
        seats[ToPlay()].ThrowCard(card);
        if (++onTable < 4) return;
        Cards::PlayedCard set[4];
        for (int i = 0; i < 4; ++i)
            set[i] = {seats[(leader + i) % 4].CurrentThrownCardSign(), seats[(leader + i) % 4].CurrentThrownCardNumber()};
        leader = (leader + static_cast<int>(Cards::WinnerOfSet(set, 4, GameMind::currentTarneebSign))) % 4;
        for (auto& s : seats) s.ResetSet();
        GameMind::previousPlayingSign = GameMind::currentTarneebSign;
        onTable = 0;
        ++setsDone;
    }

    /// The suits each seat has shown void in, from the record of what it played.
    std::array<std::array<bool, 4>, 4> ShownVoids() const {
        std::array<std::array<bool, 4>, 4> voids{};
        int lead = declarer;
        const CardList& record = AIAgent::thrownSoFar;
        for (std::size_t start = 0; start + 4 <= record.size(); start += 4) {
            const CardSigns led = Cards::SignOf(record[start + lead]);
            Cards::PlayedCard set[4];
            for (int i = 0; i < 4; ++i) {
                const std::string& c = record[start + (lead + i) % 4];
                set[i] = {Cards::SignOf(c), Cards::RankOf(c)};
                if (Cards::SignOf(c) != led) voids[(lead + i) % 4][static_cast<int>(led)] = true;
            }
            lead = (lead + static_cast<int>(Cards::WinnerOfSet(set, 4, GameMind::currentTarneebSign))) % 4;
        }
        for (int i = 1; i < onTable; ++i) {
            const TestSeat& s = seats[(leader + i) % 4];
            if (s.CurrentThrownCardSign() != Led()) voids[(leader + i) % 4][static_cast<int>(Led())] = true;
        }
        return voids;
    }

    /// Shuffles the cards `viewer` cannot see among the other three hands by random swaps that
    /// keep every shown void void. Hand sizes and everything played stay as they were.
    void ShuffleHidden(int viewer) {
        const auto voids = ShownVoids();
        std::array<CardList, 4> hands;
        for (int s = 0; s < 4; ++s) hands[s] = seats[s].Hand();
        std::vector<int> others;
        for (int s = 0; s < 4; ++s)
            if (s != viewer) others.push_back(s);
        for (int step = 0; step < 300; ++step) {
            const int a = others[rng() % 3], b = others[rng() % 3];
            if (a == b || hands[a].empty() || hands[b].empty()) continue;
            const std::size_t i = rng() % hands[a].size(), j = rng() % hands[b].size();
            if (voids[b][static_cast<int>(Cards::SignOf(hands[a][i]))]) continue;
            if (voids[a][static_cast<int>(Cards::SignOf(hands[b][j]))]) continue;
            std::swap(hands[a][i], hands[b][j]);
        }
        for (int s : others) seats[s].Give(hands[s]);
    }

    std::mt19937 rng;
    std::array<TestSeat, 4> seats{TestSeat(0), TestSeat(1), TestSeat(2), TestSeat(3)};
    int declarer = 0;
    int leader = 0;
    int onTable = 0;
    int setsDone = 0;
};

// An Expert sitting at one seat of a RandomRound.
struct SeatedExpert {
    SeatedExpert(RandomRound& round, int seat, ExpertSettings settings) : agent(settings), seat(seat) {
        TestSeat& me = round.seats[seat];
        agent.SetPlayers(&me, &round.seats[(seat + 2) % 4], &round.seats[(seat + 1) % 4], &round.seats[(seat + 3) % 4]);
        agent.CalculateHCP(me.Hand(), me.Hearts(), me.Spades(), me.Diamonds(), me.Clubs());
    }
    AIAgentExpert agent;
    int seat;
};

// ------------------------------------------------------------------ the world sampler

TEST(WorldSamplerTest, EveryWorldHoldsTheKnownCardsRespectsVoidsAndDealsEachUnseenCardOnce) {
    int checked = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomRound round(seed);
        const int stop = static_cast<int>(round.rng() % 52);
        for (int i = 0; i < stop; ++i) round.Play(round.RandomCard());
        const int viewer = round.ToPlay();
        SeatedExpert expert(round, viewer, Light());
        const ExpertKnowledge k = expert.agent.Knowledge(round.onTable);
        const KnownFacts facts = ExpertMind::FactsFor(k);
        const auto voids = round.ShownVoids();
        for (int s = 0; s < 4; ++s)
            for (int suit = 0; suit < 4; ++suit)
                if (s != viewer) {
                    ASSERT_EQ(facts.seats[s].voidIn[suit], voids[s][suit]) << "seed " << seed;
                }

        const WorldSampler sampler(facts);
        ASSERT_TRUE(sampler.Possible()) << "seed " << seed;
        SampleRandom random(seed);
        for (int w = 0; w < 25; ++w) {
            World world;
            ASSERT_TRUE(sampler.Sample(random, world));
            EXPECT_EQ(world[viewer], facts.own);
            SuitHoldings dealt{};
            for (int s = 0; s < 4; ++s) {
                if (s == viewer) continue;
                int count = 0;
                for (int suit = 0; suit < 4; ++suit) {
                    count += std::popcount(static_cast<unsigned>(world[s][suit]));
                    if (facts.seats[s].voidIn[suit]) {
                        EXPECT_EQ(world[s][suit], 0) << "seed " << seed;
                    }
                    EXPECT_EQ(dealt[suit] & world[s][suit], 0) << "a card dealt twice, seed " << seed;
                    dealt[suit] = static_cast<Holding>(dealt[suit] | world[s][suit]);
                }
                EXPECT_EQ(count, static_cast<int>(round.seats[s].Hand().size())) << "seed " << seed;
            }
            EXPECT_EQ(dealt, facts.unseen) << "seed " << seed;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 40 * 25);
}

TEST(WorldSamplerTest, TightVoidsLeaveOneWorldAndContradictionsNone) {
    // Seat 1 sees; seat 0 is void in everything but hearts, seat 2 in everything but spades, so
    // the only world gives seat 0 the hearts, seat 2 the spades and seat 3 the rest.
    KnownFacts f;
    f.seat = 1;
    f.unseen = {Bits({2, 3}), 0, Bits({4, 5}), Bits({6, 7})};  // hearts, -, spades, clubs
    f.seats[0].cards = 2;
    f.seats[0].voidIn = {false, true, true, true};
    f.seats[2].cards = 2;
    f.seats[2].voidIn = {true, true, false, true};
    f.seats[3].cards = 2;
    const WorldSampler sampler(f);
    ASSERT_TRUE(sampler.Possible());
    SampleRandom random(7);
    for (int i = 0; i < 20; ++i) {
        World w;
        ASSERT_TRUE(sampler.Sample(random, w));
        EXPECT_EQ(w[0][0], f.unseen[0]);
        EXPECT_EQ(w[2][2], f.unseen[2]);
        EXPECT_EQ(w[3][3], f.unseen[3]);
    }
    // Seat 3 void in clubs too: no seat may take the clubs.
    f.seats[3].voidIn[3] = true;
    const WorldSampler none(f);
    EXPECT_FALSE(none.Possible());
    World w;
    EXPECT_FALSE(none.Sample(random, w));
}

TEST(WorldSamplerTest, ABidsStrengthIsMostlyDealtToItsSeat) {
    // Seat 0 sees nothing but its own hand; seat 2 bid high. Over many worlds seat 2's points
    // should beat the others' on average, and reach the bid's floor in nearly all of them.
    RandomRound round(3);
    round.seats[0].Give({"h2", "h3", "h4", "h5", "d2", "d3", "d4", "s2", "s3", "s4", "c2", "c3", "c4"});
    KnownFacts f;
    f.seat = 0;
    for (int suit = 0; suit < 4; ++suit) f.unseen[suit] = static_cast<Holding>(0x7FFC);
    f.unseen[0] = static_cast<Holding>(f.unseen[0] & ~Bits({2, 3, 4, 5}));
    for (int suit = 1; suit < 4; ++suit) f.unseen[suit] = static_cast<Holding>(f.unseen[suit] & ~Bits({2, 3, 4}));
    for (int s = 1; s < 4; ++s) f.seats[s].cards = 13;
    f.seats[2].minPoints = ExpertMind::PointsShownByBid(10);
    const WorldSampler sampler(f);
    SampleRandom random(11);
    int reached = 0;
    double strong = 0, others = 0;
    for (int i = 0; i < 200; ++i) {
        World w;
        ASSERT_TRUE(sampler.Sample(random, w));
        const int p2 = WorldSampler::Points(w[2]);
        reached += p2 >= f.seats[2].minPoints;
        strong += p2;
        others += (WorldSampler::Points(w[1]) + WorldSampler::Points(w[3])) / 2.0;
    }
    EXPECT_GT(strong, others * 1.3);
    EXPECT_GE(reached, 190);
}

TEST(WorldSamplerTest, PointsCountAsTheAgentCounts) {
    // Ace, jack and three small hearts: 4 + 1 + 1 for the fifth card; king-queen of spades: 5.
    SuitHoldings hand{};
    hand[0] = Bit(14) | Bit(11) | Bit(2) | Bit(3) | Bit(4);
    hand[2] = Bit(13) | Bit(12);
    EXPECT_EQ(WorldSampler::Points(hand), 11);
}

// ------------------------------------------------------------------ fairness

// Every decision Expert makes is the same when the cards it cannot see are shuffled among the
// other hands with every known fact kept: bids, the trump and cards at every set and position.
TEST(ExpertFairnessTest, HiddenCardsShuffledAmongTheOtherHandsNeverChangeADecision) {
    int cards = 0, bids = 0;
    std::set<int> positionsSeen;
    for (unsigned seed = 100; seed < 106; ++seed) {
        RandomRound round(seed);
        const int viewer = static_cast<int>(seed % 4);
        SeatedExpert expert(round, viewer, Light());

        // The bid and the trump, with the round's bids on show.
        {
            const int before = expert.agent.MakeBid(round.seats[round.declarer].CurrentBid(), true);
            const CardSigns trumpBefore = expert.agent.PickTarneeb();
            round.ShuffleHidden(viewer);
            EXPECT_EQ(expert.agent.MakeBid(round.seats[round.declarer].CurrentBid(), true), before) << "seed " << seed;
            EXPECT_EQ(expert.agent.PickTarneeb(), trumpBefore) << "seed " << seed;
            ++bids;
        }

        // Every card it plays in the round, each decided twice: before and after the shuffle.
        while (round.setsDone < 13) {
            if (round.ToPlay() != viewer) {
                round.Play(round.RandomCard());
                continue;
            }
            const std::string before = expert.agent.PickCard(round.seats[viewer].Hand(), round.Led(), round.onTable);
            round.ShuffleHidden(viewer);
            const std::string after = expert.agent.PickCard(round.seats[viewer].Hand(), round.Led(), round.onTable);
            EXPECT_EQ(after, before) << "seed " << seed << " set " << round.setsDone << " position " << round.onTable;
            EXPECT_TRUE(Cards::MayPlay(round.seats[viewer].Hand(), round.Led(), before));
            positionsSeen.insert(round.onTable);
            ++cards;
            round.Play(before);
        }
    }
    EXPECT_EQ(cards, 6 * 13);
    EXPECT_EQ(bids, 6);
    EXPECT_EQ(positionsSeen.size(), 4u);  // it was asked first, second, third and fourth
}

// ------------------------------------------------------------------ reproducible answers

// The same question gives the same answer on any thread, also with several threads asking at
// once.
TEST(ExpertThreadsTest, AnswersAreTheSameOnEveryThreadAndInParallel) {
    std::vector<ExpertQuestion> questions;
    for (unsigned seed = 300; seed < 304; ++seed) {
        RandomRound round(seed);
        const int stop = 4 + static_cast<int>(round.rng() % 24);
        for (int i = 0; i < stop; ++i) round.Play(round.RandomCard());
        SeatedExpert expert(round, round.ToPlay(), Light().Scaled(2));
        questions.push_back(expert.agent.AskCard(round.Led(), round.onTable));
        questions.push_back(expert.agent.AskBid(7, true));
    }
    std::vector<ExpertAnswer> alone;
    for (const auto& q : questions) alone.push_back(AIAgentExpert::Think(q));

    // Three threads share the solver's one slot, each borrowing it in turn.
    std::vector<std::vector<ExpertAnswer>> together(3);
    {
        std::vector<std::thread> threads;
        for (auto& answers : together)
            threads.emplace_back([&questions, &answers] {
                for (auto it = questions.rbegin(); it != questions.rend(); ++it) answers.insert(answers.begin(), AIAgentExpert::Think(*it));
            });
        for (auto& t : threads) t.join();
    }
    for (const auto& answers : together) {
        ASSERT_EQ(answers.size(), alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(answers[i].card, alone[i].card) << i;
            EXPECT_EQ(answers[i].bid, alone[i].bid) << i;
        }
    }
}

// ------------------------------------------------------------------ decisions

TEST(ExpertTest, RoundValueCountsPointsForAndAgainst) {
    struct Case {
        int ourSets, bid;
        bool weDeclare;
        int value;
    } cases[] = {
        {8, 8, true, 8},     // made: our sets
        {7, 8, true, -14},   // failed: minus the bid, they add their 6
        {6, 8, false, 14},   // they failed with 7: their bid lost, our 6 added
        {4, 8, false, -9},   // they made 9
        {13, 13, true, 13},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpertMind::RoundValue(c.ourSets, c.bid, c.weDeclare), c.value);
}

TEST(ExpertTest, BidsWhatItsHandIsWorthAndNamesItsLongSuit) {
    const CardList allHearts = {"h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h10", "h11", "h12", "h13", "h14"};
    const CardList weak = {"h2", "h3", "h4", "d2", "d3", "d4", "d5", "s2", "s3", "s4", "c2", "c3", "c4"};
    const CardList longSpades = {"s14", "s13", "s12", "s11", "s10", "s9", "s8", "h2", "h3", "d2", "d3", "c2", "c3"};
    struct Case {
        const char* name;
        CardList hand;
        int highestBid;  // held by seat 0, an opponent of Expert at seat 1
        bool canPass;
        int expected;
    } cases[] = {
        {"thirteen trumps open with the lowest bid", allHearts, 0, true, 7},
        {"thirteen trumps outbid anything", allHearts, 12, true, 13},
        {"a hand without honours passes", weak, 0, true, 0},
        {"the forced dealer bids the least", weak, 0, false, 7},
        {"a weak hand does not outbid", weak, 9, true, 0},
    };
    for (const Case& c : cases) {
        RandomRound round(5);
        for (auto& s : round.seats) s.SetBid(0);
        // Seat 1 takes the case's hand; the others share the rest.
        std::set<std::string> mine(c.hand.begin(), c.hand.end());
        CardList rest;
        for (int s = 0; s < 4; ++s)
            for (const std::string& card : round.seats[s].Hand())
                if (!mine.count(card)) rest.push_back(card);
        round.seats[1].Give(c.hand);
        round.seats[0].Give(CardList(rest.begin(), rest.begin() + 13));
        round.seats[2].Give(CardList(rest.begin() + 13, rest.begin() + 26));
        round.seats[3].Give(CardList(rest.begin() + 26, rest.end()));
        round.seats[0].SetBid(c.highestBid);
        GameMind::currentTarneebSign = CardSigns::NoSign;
        SeatedExpert expert(round, 1, ExpertSettings{});
        EXPECT_EQ(expert.agent.MakeBid(c.highestBid, c.canPass), c.expected) << c.name;
    }

    RandomRound round(6);
    for (auto& s : round.seats) s.SetBid(0);
    std::set<std::string> mine(longSpades.begin(), longSpades.end());
    CardList rest;
    for (int s = 0; s < 4; ++s)
        for (const std::string& card : round.seats[s].Hand())
            if (!mine.count(card)) rest.push_back(card);
    round.seats[1].Give(longSpades);
    round.seats[0].Give(CardList(rest.begin(), rest.begin() + 13));
    round.seats[2].Give(CardList(rest.begin() + 13, rest.begin() + 26));
    round.seats[3].Give(CardList(rest.begin() + 26, rest.end()));
    round.seats[1].SetBid(8);
    GameMind::currentTarneebSign = CardSigns::NoSign;
    SeatedExpert expert(round, 1, ExpertSettings{});
    EXPECT_EQ(expert.agent.PickTarneeb(), CardSigns::Spades);
    EXPECT_TRUE(expert.agent.isDeclarer);
}

}  // namespace
