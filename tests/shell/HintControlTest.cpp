// The hint at the table: during the human's bid, trump and card turns it shows what the Expert
// strategy would do from the human's own knowledge (the same answer as Expert's thinking asked
// directly with that knowledge, spelt out here), and the same hint whatever the hidden hands hold
// as long as they agree with what the human knows; the mark is on the right button or card; each
// turn's hint counts once in the statistics; an answer that comes after the turn is dropped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <chrono>

#include "core/PlayingSigns.h"
#include "core/StatsCenter.h"
#include "flow/Enemy.h"
#include "platform/Button.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/GameStore.h"
#include "shell/HintControl.h"
#include "tests/table/TableFixture.h"
#if TARNEEB_EXPERT
#include "ai/ExpertMind.h"
#endif

namespace {

using Turn = HintControl::Turn;

class HintControlTest : public TableFixture {
protected:
    HintControlTest() {
        CaptureShotsWhenAsked();
        // Expert thinks little here: the tests need its answers, not strong ones.
        ExpertSettings light;
        light.worldsFirstSet = 2;
        light.worldsBid = 2;
        light.worldsTrump = 2;
        Enemy::expertSettings = light;
        GameStore::Current().ResetStatistics();
        FixDeals(KnownDeal());  // seat 0 holds the top three or four cards of every suit
        StartTable();
        hint = engine->scene().Find("Hint")->GetComponent<HintControl>();
    }
    ~HintControlTest() override {
        Enemy::expertSettings = {};
        GameStore::Current().ResetStatistics();
    }

    std::array<IParticipant*, 4> Seats() const {
        return {mind->Participant(0), mind->Participant(1), mind->Participant(2), mind->Participant(3)};
    }
    bool RunUntilTurn(Turn turn) {
        return runUntil([&] { return hint->turn() == turn; }, 3000);
    }
    /// Taps the hint button and runs until the hint is shown; the worker thinks in real time,
    /// so each frame also gives it a moment.
    bool AskAndWait() {
        Tap("HintButton");
        return runUntil([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return hint->shown();
        }, 20000);
    }
    long long HintsCounted() const { return GameStore::Current().statistics().levels[0].hintsUsed; }

#if TARNEEB_EXPERT
    /// What the human knows at the first decisions of a round, written out: the own hand, the
    /// bids on show (the highest one's seat as the bidding's winner), the trump, the scores. No
    /// card has been played yet.
    ExpertKnowledge HumansKnowledge() const {
        ExpertKnowledge k;
        k.seat = 0;
        for (const std::string& card : mind->Participant(0)->Hand()) {
            const int suit = static_cast<int>(Cards::SignOf(card));
            k.own[suit] = static_cast<DoubleDummy::Holding>(k.own[suit] | (1u << Cards::RankOf(card)));
        }
        int best = 0;
        for (int s = 0; s < 4; ++s) {
            k.bids[s] = mind->Participant(s)->CurrentBid();
            if (k.bids[s] > best) {
                best = k.bids[s];
                k.declarer = s;
            }
        }
        k.trump = PlayingSigns::currentTarneebSign;
        k.ourScore = StatsCenter::usOverallScore;
        k.theirScore = StatsCenter::themOverallScore;
        return k;
    }
#endif

    HintControl* hint = nullptr;
};

/// Swaps one card of a suit between two of the hands the human cannot see (both hold the suit):
/// every count and void the human could know of stays as it was. False when no two share a suit.
bool SwapHiddenCards(const std::array<IParticipant*, 4>& seats) {
    for (auto [i, j] : {std::pair{1, 3}, std::pair{1, 2}, std::pair{2, 3}})
        for (CardSigns suit : {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades, CardSigns::Clubs}) {
            IParticipant& a = *seats[static_cast<std::size_t>(i)];
            IParticipant& b = *seats[static_cast<std::size_t>(j)];
            auto first = [&](IParticipant& p) {
                for (const std::string& c : p.Hand())
                    if (Cards::SignOf(c) == suit) return c;
                return std::string();
            };
            const std::string ca = first(a), cb = first(b);
            if (ca.empty() || cb.empty()) continue;
            for (auto [p, from, to] : {std::tuple{&a, ca, cb}, std::tuple{&b, cb, ca}}) {
                CardList hand = p->Hand();
                *std::find(hand.begin(), hand.end(), from) = to;
                p->Hand() = hand;
                Seat::SortHand(p->Hand(), p->Hearts(), p->Diamonds(), p->Clubs(), p->Spades());
            }
            return true;
        }
    return false;
}

TEST_F(HintControlTest, TheHintIsExpertsChoiceFromTheHumansKnowledgeOnEachTurn) {
    // The bid, then (bidding 13, the human names the trump) the trump, then the first lead.
    ASSERT_TRUE(RunUntilTurn(Turn::Bid));
    ASSERT_FALSE(hint->shown());
    EXPECT_TRUE(engine->scene().Find("HintButton")->activeInHierarchy()) << "on show during the turn";
    const struct {
        Turn turn;
        const char* next;  ///< the button that ends the turn
    } turns[] = {{Turn::Bid, "Bid13"}, {Turn::Trump, "HeartsButton"}, {Turn::Card, nullptr}};
    long long counted = 0;
    for (const auto& t : turns) {
        SCOPED_TRACE(static_cast<int>(t.turn));
        ASSERT_TRUE(RunUntilTurn(t.turn));
        const auto seats = Seats();
        ASSERT_TRUE(AskAndWait());
        EXPECT_EQ(HintsCounted(), ++counted) << "a shown hint counts";
        hint->Ask();
        runFrames(3);
        EXPECT_EQ(HintsCounted(), counted) << "asked again in the same turn, it counts once";
        const HintControl::Answer direct = HintControl::Think(t.turn, seats, 0, true, 0);
#if TARNEEB_EXPERT
        ExpertKnowledge k = HumansKnowledge();
#endif
        switch (t.turn) {
            case Turn::Bid: {
#if TARNEEB_EXPERT
                k.highestBid = 0;
                k.canPass = true;
                k.declarer = -1;
                EXPECT_EQ(hint->answer().bid, ExpertMind::ChooseBid(k, Enemy::expertSettings));
#endif
                EXPECT_EQ(hint->answer().bid, direct.bid);
                EXPECT_EQ(hint->markedButton(), hint->ButtonOfBid(direct.bid));
                ASSERT_NE(hint->markedButton(), nullptr);
                Shot("hint-bid");
                break;
            }
            case Turn::Trump: {
#if TARNEEB_EXPERT
                k.declarer = 0;
                EXPECT_EQ(hint->answer().trump, ExpertMind::ChooseTrump(k, Enemy::expertSettings));
#endif
                EXPECT_EQ(hint->answer().trump, direct.trump);
                ASSERT_NE(hint->markedButton(), nullptr);
                EXPECT_EQ(hint->markedButton()->name(), std::string(Cards::SignName(direct.trump)) + "Button");
                Shot("hint-trump");
                break;
            }
            default: {
#if TARNEEB_EXPERT
                EXPECT_EQ(hint->answer().card, ExpertMind::ChooseCard(k, Enemy::expertSettings));
#endif
                EXPECT_EQ(hint->answer().card, direct.card);
                ASSERT_NE(hint->markedCard(), nullptr);
                EXPECT_EQ(hint->markedCard()->name(), direct.card) << "the hinted card is framed";
                EXPECT_EQ(hint->markedCard()->parent()->name().rfind("Slot", 0), 0u) << "in the hand, not played";
                EXPECT_FALSE(hint->markedCard()->GetComponent<CardPick>()->raised());
                Shot("hint-card");

                // The hidden hands changed, consistently with all the human knows: the same hint.
#if TARNEEB_EXPERT
                const std::uint64_t before = HintControl::Question(t.turn, seats, 0, true, 0).knowledge.Fingerprint();
#endif
                ASSERT_TRUE(SwapHiddenCards(seats));
#if TARNEEB_EXPERT
                EXPECT_EQ(HintControl::Question(t.turn, seats, 0, true, 0).knowledge.Fingerprint(), before);
#endif
                EXPECT_EQ(HintControl::Think(t.turn, seats, 0, true, 0).card, direct.card);
                break;
            }
        }
        if (t.next) Tap(t.next);
    }
    // The hinted card played: the turn is over and the button goes until the next turn.
    hint->markedCard()->GetComponent<CardPick>()->Play();
    ASSERT_TRUE(runUntil([this] { return hint->turn() == Turn::None; }, 60));
    EXPECT_FALSE(engine->scene().Find("HintButton") && engine->scene().Find("HintButton")->activeSelf());
    EXPECT_EQ(hint->markedCard(), nullptr);
    EXPECT_FALSE(hint->cardMark->activeSelf());
}

TEST_F(HintControlTest, AnAnswerThatComesAfterTheTurnIsDropped) {
    ASSERT_TRUE(RunUntilTurn(Turn::Bid));
    hint->Ask();
    ASSERT_TRUE(hint->thinking());
    // The turn ends in the same frame, before the answer can be shown.
    engine->scene().Find("Bid13")->GetComponent<Button>()->Press();
    for (int i = 0; i < 200; ++i) {  // time enough for the worker to answer
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(hint->shown());
    EXPECT_EQ(hint->markedButton(), nullptr);
    EXPECT_FALSE(hint->buttonMark->activeSelf());
    EXPECT_EQ(HintsCounted(), 0) << "a hint never shown is not counted";
    EXPECT_EQ(hint->turn(), Turn::Trump) << "the bid of 13 won: the human names the trump";
    EXPECT_EQ(hint->markedButton(), nullptr) << "the bid's answer is not shown on the trump's turn";
}

TEST_F(HintControlTest, EachBidIsShownOnTheButtonThatMakesIt) {
    ASSERT_TRUE(RunUntilTurn(Turn::Bid));
    // The bids on offer depend on the table: a bid whose button is not on show has no mark.
    const auto shownName = [&](int bid) {
        const GameObject* b = hint->ButtonOfBid(bid);
        return b ? b->name() : std::string("(none)");
    };
    const std::pair<int, const char*> cases[] = {{0, "BidPass"}, {7, "Bid7"},   {9, "Bid9"},   {10, "Bid10"},
                                                 {11, "Bid11"},  {13, "Bid13"}, {6, "(none)"}};
    const auto onShow = [&](const char* name) {
        GameObject* button = engine->scene().Find(name);
        return button && button->activeSelf();
    };
    for (const auto& [bid, name] : cases) {
        SCOPED_TRACE(bid);
        EXPECT_EQ(shownName(bid), onShow(name) ? std::string(name) : "(none)");
    }
    // Twelve has no button: the hint shows 11 while it is on offer, never the riskier 13.
    EXPECT_EQ(shownName(12), onShow("Bid11") ? "Bid11" : onShow("BidPass") ? "BidPass" : "(none)");
    EXPECT_EQ(shownName(13), "Bid13") << "13 is always on offer";
}

TEST_F(HintControlTest, AHintInAReplayedDealIsNotCounted) {
    CardDeck::SetDealSource({});
    CardDeck::ReplayNext(12345);
    Reload();  // a new game, whose first deal is a replay
    hint = engine->scene().Find("Hint")->GetComponent<HintControl>();
    ASSERT_TRUE(RunUntilTurn(Turn::Bid));
    ASSERT_TRUE(CardDeck::LastReplayed());
    ASSERT_TRUE(AskAndWait());
    EXPECT_EQ(HintsCounted(), 0);
}

}  // namespace
