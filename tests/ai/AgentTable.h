// AgentTable: a small table for the computer players' tests. Four bookkeeping seats linked as the
// game links them (each to its right-hand neighbour and its partner), hands given by hand, cards
// put on the table, and one agent seated at seat 1, so a test reads as the table it sets up.
#pragma once

#include "ai/AIAgent.h"
#include "flow/GameMind.h"
#include "core/Seat.h"
#include "tests/support/StaticState.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

/// A seat whose cards, signals and bid a test sets directly; it decides nothing itself.
class TestSeat : public Seat {
public:
    explicit TestSeat(int number) : Seat(number) {}

    void SetHand(const CardList& cards) override { TakeCards(cards); }
    void Bid(int, bool) override {}
    void PickTarneeb() override {}
    void Play(CardSigns, int) override {}
    void RemoveAllListners() override {}

    /// Replaces the hand and sorts it as the game does.
    void Give(const CardList& cards) { TakeCards(cards); }
    /// The suit of the card this seat played in the previous set.
    void SetPrevious(CardSigns sign) { previousThrownCardSign = sign; }
    void SetBid(int bid) { currentBid = bid; }
};

/// An agent with only the shared base: the queries and heuristics without any strategy.
class BaseOnlyAgent : public AIAgent {
public:
    std::string PickCard(const CardList&, CardSigns, int) override { return {}; }
    std::string FirstToThrow(CardSigns, int) override { return {}; }
    std::string SecondToThrow(CardSigns, int) override { return {}; }
    std::string ThirdToThrow(CardSigns, int) override { return {}; }
    std::string FourthToThrow(CardSigns, int) override { return {}; }
    int MakeBid(int, bool) override { return 0; }
};

/// The seats around the agent: it sits at 1, plays after seat 0 (its left-hand opponent, who
/// plays right before it) and before seat 2 (its right-hand opponent); seat 3 is its partner.
template <class Agent>
class AgentTable : public ::testing::Test {
protected:
    AgentTable() {
        for (int i = 0; i < 4; ++i) {
            seats[i].SetRightPlayer(&seats[(i + 1) % 4]);
            seats[i].SetPartner(&seats[(i + 2) % 4]);
        }
    }

    void SetUp() override { ResetStaticState(); }

    TestSeat& Me() { return seats[1]; }
    TestSeat& Right() { return seats[2]; }
    TestSeat& Partner() { return seats[3]; }
    TestSeat& Left() { return seats[0]; }

    /// Deals the four hands and seats the agent with its own lists.
    void Deal(const CardList& mine, const CardList& partners = {}, const CardList& rights = {},
              const CardList& lefts = {}) {
        Me().Give(mine);
        Partner().Give(partners);
        Right().Give(rights);
        Left().Give(lefts);
        agent.SetPlayers(&Me(), &Partner(), &Right(), &Left());
        agent.CalculateHCP(Me().Hand(), Me().Hearts(), Me().Spades(), Me().Diamonds(),
                           Me().Clubs());
    }

    /// Puts the cards of the set in progress on the table in playing order, from the leader
    /// (seat 0 for one card, seat 3 for two, seat 2 for three). Returns the led suit.
    CardSigns OnTable(std::initializer_list<std::string> cards) {
        const int leader = cards.size() == 1 ? 0 : cards.size() == 2 ? 3 : 2;
        int seat = leader;
        for (const std::string& card : cards) {
            seats[seat].ThrowCard(card);
            seat = (seat + 1) % 4;
        }
        return Cards::SignOf(*cards.begin());
    }

    /// Cards of completed sets of the round.
    void Played(std::initializer_list<std::string> cards) {
        AIAgent::thrownSoFar.insert(AIAgent::thrownSoFar.end(), cards.begin(), cards.end());
    }

    /// A later set of the round: the previous playing sign is the trump.
    void LaterSet(CardSigns trump) {
        GameMind::currentTarneebSign = trump;
        GameMind::previousPlayingSign = trump;
    }

    std::array<TestSeat, 4> seats{TestSeat(0), TestSeat(1), TestSeat(2), TestSeat(3)};
    Agent agent;
};
