// The referee: the bidding protocol with its queue, naming the trump, set resolution, scoring
// against the bid and the end of the game, driven through the real bus and routines with
// scripted seats and the fast table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedSeat.h"
#include "core/CardDeck.h"
#include "flow/GameMind.h"
#include "core/PlayedCardsRecord.h"
#include "core/StatsCenter.h"
#include "tests/support/EngineFixture.h"
#include "tools/sim/FastTable.h"

namespace {

using Bids = std::array<std::deque<int>, 4>;

// Seat 0 holds all thirteen hearts, so with hearts as trump it takes every set.
CardList HeartsToSeatZero() {
    // The suits lie in blocks of thirteen, and the last block goes to seat 0, the first dealer.
    // Moving hearts elsewhere in this list would give them to another seat and upset the tests
    // that expect seat 0 to take thirteen sets.
    CardList deal;
    for (CardSigns s : {CardSigns::Diamonds, CardSigns::Clubs, CardSigns::Spades, CardSigns::Hearts})
        for (int r = 2; r <= 14; ++r) deal.push_back(Cards::Make(s, r));
    return deal;
}

class GameMindTest : public EngineFixture {
protected:
    ~GameMindTest() override {
        GameMind::seatFactory = {};
        GameMind::recordChanged = {};
        GameMind::writeRecord = true;
        CardDeck::SetDealSource({});
    }

    /// Builds the game scene with scripted seats and runs its first frame (the first deal).
    void StartGame(Bids bids, CardSigns trump = CardSigns::Spades, CardList deal = HeartsToSeatZero()) {
        // Bids and trump are captured by value because the factory stays in place after StartGame
        // returns. The seats share one list for their questions, which therefore shows the order
        // across the whole table.
        GameMind::seatFactory = [this, bids, trump](int seat) -> std::unique_ptr<IParticipant> {
            return std::make_unique<ScriptedSeat>(seat, bids[static_cast<std::size_t>(seat)], trump, &asked);
        };
        CardDeck::SetDealSource([deal] { return std::optional<CardList>(deal); });
        for (auto t : {NotificationType::OnPhasePickingTarneeb, NotificationType::OnSetDone,
                       NotificationType::OnRoundDone, NotificationType::OnChangeCurrentPlayer,
                       NotificationType::OnPhaseBeginRound})
            recorder.listen(t);
        // Each load replaces mind and table, so a pointer taken from an earlier game must not be
        // used after another StartGame.
        engine->RegisterScene("game", [this](Scene& s) {
            mind = &s.CreateObject("GameMind").AddComponent<GameMind>();
            table = &s.CreateObject("FastTable").AddComponent<FastTable>();
        });
        engine->LoadScene("game");
        runFrames(1);
    }
    // Looks for a recorded note, so entries left over from an earlier game would make it return at
    // once.
    bool RunUntilBiddingIsOver() {
        return runUntil([this] { return !recorder.of(NotificationType::OnPhasePickingTarneeb).empty(); }, 2000);
    }
    bool RunUntilRoundDone(std::size_t rounds = 1) {
        return runUntil([&] { return recorder.of(NotificationType::OnRoundDone).size() >= rounds; }, 20000);
    }

    GameMind* mind = nullptr;
    FastTable* table = nullptr;
    std::vector<std::string> asked;
};

struct BiddingCase {
    const char* name;
    Bids bids;  // each seat's answers in the order it is asked
    // Each entry reads seat, bid to beat, and whether a pass is allowed: "3:7:1" is seat 3 facing
    // a 7 and free to pass, "0:0:0" the dealer who may not.
    std::vector<std::string> asked;
    int winner, winningBid;
};

TEST_F(GameMindTest, BiddingRunsItsFirstRoundAndThenTheQueueOfOutbidSeats) {
    // One game per case, dealer seat 0: seat 1 bids first, the dealer last.
    const std::vector<BiddingCase> cases = {
        {"the worked example", {{{0}, {0, 0}, {7, 9}, {8, 0}}},
         {"1:0:1", "2:0:1", "3:7:1", "0:8:1", "1:8:1", "2:8:1", "3:9:1"}, 2, 9},
        {"three passes force the dealer, who bids 7", {{{7}, {0, 0}, {0}, {0}}},
         {"1:0:1", "2:0:1", "3:0:1", "0:0:0", "1:7:1"}, 0, 7},
        {"one bid and three passes", {{{0}, {7}, {0}, {0}}}, {"1:0:1", "2:7:1", "3:7:1", "0:7:1"}, 1, 7},
        {"two seats raise in turn", {{{0}, {7, 9, 0}, {8, 10}, {0}}},
         {"1:0:1", "2:7:1", "3:8:1", "0:8:1", "1:8:1", "2:9:1", "1:10:1"}, 2, 10},
        {"an equal bid does not beat", {{{0}, {8}, {8}, {0}}}, {"1:0:1", "2:8:1", "3:8:1", "0:8:1"}, 1, 8},
        {"13 stands, the queue is still asked", {{{0}, {7, 13}, {13}, {0}}},
         {"1:0:1", "2:7:1", "3:13:1", "0:13:1", "1:13:1"}, 2, 13},
        {"a forced dealer who passes leaves the first seat", {{{0}, {0}, {0}, {0}}},
         {"1:0:1", "2:0:1", "3:0:1", "0:0:0"}, 1, 0},
    };
    for (const BiddingCase& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        // StartGame makes the recorder listen anew, so the old listening ends first; otherwise
        // notes could be recorded twice.
        recorder.stop();
        recorder.entries.clear();
        StartGame(c.bids);
        ASSERT_TRUE(RunUntilBiddingIsOver());
        EXPECT_EQ(asked, c.asked);
        ASSERT_NE(mind->HighestBidder(), nullptr);
        EXPECT_EQ(mind->HighestBidder()->PlayerNumber(), c.winner);
        EXPECT_EQ(mind->HighestBidder()->CurrentBid(), c.winningBid);
        EXPECT_TRUE(mind->HighestBidder()->IsBidWinner());
        EXPECT_TRUE(mind->ListOfBidders().empty());
        EXPECT_EQ(mind->CurrentPlayer(), mind->HighestBidder());
        const auto turns = recorder.of(NotificationType::OnChangeCurrentPlayer);
        ASSERT_FALSE(turns.empty());
        EXPECT_EQ(turns.back()->note->intInfo(), c.winner) << "the winner's turn is announced last";
    }
}

TEST_F(GameMindTest, OnlyTheBeatenSeatLosesItsMark) {
    StartGame({{{0}, {7, 0}, {8}, {0}}});
    ASSERT_TRUE(RunUntilBiddingIsOver());
    EXPECT_FALSE(mind->Participant(1)->IsBidWinner());
    EXPECT_TRUE(mind->Participant(2)->IsBidWinner());
}

TEST_F(GameMindTest, ARoundIsPlayedScoredAndTheNextOneKeepsTheTotals) {
    StartGame({{{7, 7}, {0, 0}, {0}, {0}}}, CardSigns::Hearts);
    // Seat 0 is forced, bids 7, names hearts and takes all thirteen sets.
    bool sawFortyEight = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // Checked while the frames run, because the 48 cards of twelve sets are there only
            // until the thirteenth set ends the round and empties the record.
            if (mind->NumOfSets() == 12 && PlayedCardsRecord::cards.size() == 48) sawFortyEight = true;
            return !recorder.of(NotificationType::OnRoundDone).empty();
        },
        20000));
    EXPECT_TRUE(sawFortyEight) << "after the twelfth set the record holds 48 cards";
    EXPECT_TRUE(PlayedCardsRecord::cards.empty());
    EXPECT_EQ(recorder.of(NotificationType::OnSetDone).size(), 13u);
    for (const auto* set : recorder.of(NotificationType::OnSetDone)) EXPECT_EQ(set->note->intInfo(), 0);
    // A contract that is made counts the sets taken, 13, and not the 7 that was bid.
    EXPECT_EQ(StatsCenter::usRoundScore, 13);
    EXPECT_EQ(StatsCenter::usOverallScore, 13);
    EXPECT_EQ(StatsCenter::themOverallScore, 0);
    EXPECT_EQ(mind->Participant(0)->NumberOfWonSets(), 13);
    EXPECT_TRUE(mind->IsRoundDone());

    // The scene's OnStartPlaying after the thirteenth set changes nothing; then a new round.
    runFrames(3);
    // Cleared after the round has ended, so the first question to appear belongs to the next
    // round.
    asked.clear();
    ASSERT_TRUE(runUntil([&] { return !asked.empty(); }, 200));
    EXPECT_EQ(asked.front(), "2:0:1") << "dealer seat 1, so seat 2 bids first";
    EXPECT_EQ(GameMind::currentTarneebSign, CardSigns::NoSign);
    EXPECT_EQ(GameMind::previousPlayingSign, CardSigns::NoSign);
    EXPECT_EQ(StatsCenter::usRoundScore, 0);
    EXPECT_EQ(StatsCenter::usOverallScore, 13);
}

TEST_F(GameMindTest, ALeadReleasedDuringTheNextDealChangesNothing) {
    // A player quick to continue from the score banner has the next round dealt before the
    // table's OnStartPlaying for the thirteenth set arrives; that late post must not start a lead.
    StartGame({{{7, 7}, {0, 0}, {0}, {0}}}, CardSigns::Hearts);
    ASSERT_TRUE(RunUntilRoundDone());
    mind->InitializeNewRound();
    // Listening starts here so that cards played in the finished round are not counted.
    recorder.listen(NotificationType::OnEnemyPlay);
    bus().postNotification(NotificationType::OnStartPlaying);
    EXPECT_EQ(mind->NumOfThrownCards(), 0);
    EXPECT_TRUE(recorder.of(NotificationType::OnEnemyPlay).empty());
    // During the deal it is nobody's turn, so a lead begun now would have no player to ask.
    EXPECT_EQ(mind->CurrentPlayer(), nullptr);
}

TEST_F(GameMindTest, TheGameEndsWhenATotalPassesFifty) {
    // Thirteen sets take 37 to exactly 50, which plays on, and 38 to 51, which ends the game.
    for (int start : {37, 38}) {
        SCOPED_TRACE(start);
        recorder.stop();
        recorder.entries.clear();
        StartGame({{{7}, {0}, {0}, {0}}}, CardSigns::Hearts);
        StatsCenter::usOverallScore = start;  // after the game's set-up reset the totals
        ASSERT_TRUE(RunUntilRoundDone());
        EXPECT_EQ(StatsCenter::usOverallScore, start + 13);
        EXPECT_EQ(StatsCenter::gameOver, start + 13 > 50) << "exactly 50 does not end the game";
    }
}

TEST_F(GameMindTest, WhoseTurnItIsReachesATableThatListensFromWhenItListens) {
    // The referee makes no turn notes while nobody listens for them; a table that begins to
    // listen in the middle of a round hears every turn from then on, two frames after it came.
    StartGame({{{7}, {0}, {0}, {0}}}, CardSigns::Hearts);
    recorder.stop();
    recorder.entries.clear();
    recorder.listen(NotificationType::OnSetDone);
    recorder.listen(NotificationType::OnRoundDone);
    ASSERT_TRUE(runUntil([&] { return !recorder.of(NotificationType::OnSetDone).empty(); }, 5000));
    NotificationRecorder late;
    late.listen(NotificationType::OnChangeCurrentPlayer);
    std::vector<std::int64_t> turnFrames;  // the frames in which the turn passed
    int thrown = mind->NumOfThrownCards();
    ASSERT_TRUE(runUntil(
        [&] {
            if (mind->NumOfThrownCards() != thrown) {
                thrown = mind->NumOfThrownCards();
                turnFrames.push_back(engine->frameCount());
            }
            return !recorder.of(NotificationType::OnRoundDone).empty();
        },
        20000));
    late.stop();
    // Sets 2 to 13: the turn passes after each of a set's first three cards and to the set's
    // winner after the fourth, seat 0 with every heart.
    const auto turns = late.of(NotificationType::OnChangeCurrentPlayer);
    ASSERT_EQ(turns.size(), 48u);
    ASSERT_EQ(turnFrames.size(), 48u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i]->frame, turnFrames[i] + 2) << "turn " << i;
        if (i % 4 == 3) {
            EXPECT_EQ(turns[i]->note->intInfo(), 0) << "the set's winner, turn " << i;
        }
    }
}

TEST_F(GameMindTest, PreviousPlayingSignIsTheTrumpFromTheFirstClosedSetOn) {
    StartGame({{{7}, {0}, {0}, {0}}}, CardSigns::Hearts);
    std::vector<CardSigns> seen;
    ASSERT_TRUE(runUntil(
        [&] {
            // Samples the frames in which just the led card lies on the table. The first sample
            // comes from the opening set and the last from a set after one has closed, which is
            // where the two expected values differ.
            if (mind->NumOfThrownCards() == 1) seen.push_back(GameMind::previousPlayingSign);
            return mind->NumOfSets() >= 3;
        },
        5000));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), CardSigns::NoSign);
    EXPECT_EQ(seen.back(), CardSigns::Hearts);
}

TEST_F(GameMindTest, TheRecordKeepsEachCardAsPlayedThoughTheTableRenamesItsCards) {
    // The fast table names its four card objects anew with every set: the record must hold the
    // cards themselves, each with the seat that played it, in the order they were played.
    StartGame({{{7}, {0}, {0}, {0}}}, CardSigns::Hearts);
    recorder.listen(NotificationType::OnEnemyPlay);
    ASSERT_TRUE(RunUntilRoundDone());
    std::vector<std::pair<int, std::string>> played, recorded;
    for (const auto* entry : recorder.of(NotificationType::OnEnemyPlay)) {
        const auto& card = entry->note->as<EnemyPlayNotification>();
        played.emplace_back(card.enemyNumber, card.enemyCard);
    }
    const RoundRecord& round = mind->CurrentRound();
    for (const RoundDecision& d : round.decisions)
        if (d.kind == RoundDecision::Kind::Card) recorded.emplace_back(d.seat, d.card);
    ASSERT_EQ(played.size(), 52u);
    EXPECT_EQ(recorded, played);
    // The five bids (three passes, the forced dealer's 7, seat 1 asked again) and the trump come
    // first, then the 52 cards.
    ASSERT_EQ(round.decisions.size(), 5u + 1u + 52u);
    EXPECT_EQ(round.decisions[5].kind, RoundDecision::Kind::Trump);
}

TEST_F(GameMindTest, AGameSetUpToWriteNoRecordPlaysTheSameWithoutWritingOrTellingIt) {
    // The flag is read when a game starts: turned back on at once, this game still writes nothing.
    int told = 0;
    GameMind::recordChanged = [&told](const GameMind&) { ++told; };
    GameMind::writeRecord = false;
    StartGame({{{7}, {0}, {0}, {0}}}, CardSigns::Hearts);
    GameMind::writeRecord = true;
    recorder.listen(NotificationType::OnEnemyPlay);
    ASSERT_TRUE(RunUntilRoundDone());
    EXPECT_EQ(recorder.of(NotificationType::OnEnemyPlay).size(), 52u);
    EXPECT_EQ(recorder.of(NotificationType::OnSetDone).size(), 13u);
    for (const auto* set : recorder.of(NotificationType::OnSetDone)) EXPECT_EQ(set->note->intInfo(), 0);
    EXPECT_EQ(StatsCenter::usOverallScore, 13);
    EXPECT_TRUE(mind->Record().rounds.empty());
    EXPECT_TRUE(mind->CurrentRound().decisions.empty());
    EXPECT_EQ(told, 0) << "nothing was written, so nothing changed";
}

TEST_F(GameMindTest, AGameSetUpToWriteItsRecordTellsEachDealDecisionAndScore) {
    int told = 0;
    GameMind::recordChanged = [&told](const GameMind&) { ++told; };
    StartGame({{{7}, {0}, {0}, {0}}}, CardSigns::Hearts);
    ASSERT_TRUE(RunUntilRoundDone());
    ASSERT_EQ(mind->Record().rounds.size(), 1u);
    // The deal, the five bids, the trump, the 52 cards and the score.
    EXPECT_EQ(told, 1 + 5 + 1 + 52 + 1);
}

TEST(SetResolution, TrumpsBeatTheLedSuitAndThirdSuitsNeverWin) {
    struct Case {
        const char* name;
        CardSigns trump;
        std::array<const char*, 4> cards;  // from the leader
        // A position counted from the leader, who is 0, and not a seat number.
        std::size_t winner;
    };
    for (const Case& c : {
             // The s14 outranks the led s10, but h2 is the only trump and wins from position 2.
             // The c14 is neither trump nor the led suit, so its rank does not matter.
             Case{"first trump beats the led suit", CardSigns::Hearts, {"s10", "s14", "h2", "c14"}, 2},
             Case{"trump led: only trumps compete", CardSigns::Hearts, {"h5", "h12", "s14", "h13"}, 3},
             Case{"no trump played", CardSigns::Spades, {"d9", "d3", "c14", "d11"}, 3},
             Case{"the higher of two trumps", CardSigns::Spades, {"c8", "s3", "s9", "c14"}, 2},
             Case{"the leader holds", CardSigns::Clubs, {"d14", "d13", "h14", "s14"}, 0},
         }) {
        SCOPED_TRACE(c.name);
        Cards::PlayedCard played[4];
        for (std::size_t i = 0; i < 4; ++i) played[i] = {Cards::SignOf(c.cards[i]), Cards::RankOf(c.cards[i])};
        EXPECT_EQ(Cards::WinnerOfSet(played, 4, c.trump), c.winner);
    }
}

TEST(Scoring, TheContractIsScoredAgainstTheBid) {
    struct Case {
        const char* name;
        bool usBid;
        int bid, usSets, usBefore, themBefore, usAfter, themAfter;
    };
    // A made contract adds the bidders' sets and gives the other side nothing: them taking 7 go
    // from 4 to 11 while us stay at 4. A failed one costs the bid and pays the other side its
    // sets: with a bid of 11 them fall from 3 to -8, and us rise by 5 to 25.
    for (const Case& c : {
             Case{"us bid 9 and take 10", true, 9, 10, 0, 0, 10, 0},
             Case{"us bid 9 and take 8", true, 9, 8, 0, 0, -9, 5},
             Case{"them bid 7 and take exactly 7", false, 7, 6, 4, 4, 4, 11},
             Case{"them fail into the negative", false, 11, 5, 20, 3, 25, -8},
             Case{"a bid of 0 is always made", true, 0, 2, 1, 1, 3, 1},
         }) {
        SCOPED_TRACE(c.name);
        StatsCenter::usOverallScore = c.usBefore;
        StatsCenter::themOverallScore = c.themBefore;
        StatsCenter::usRoundScore = c.usSets;
        StatsCenter::themRoundScore = 13 - c.usSets;
        // The sets of the side that bid; the two sides' counts add up to 13, so for them it is
        // what us left.
        const int made = c.usBid ? c.usSets : 13 - c.usSets;
        GameMind::ScoreContract(c.usBid, c.bid, made);
        EXPECT_EQ(StatsCenter::usOverallScore, c.usAfter);
        EXPECT_EQ(StatsCenter::themOverallScore, c.themAfter);
    }
    // The totals are static, so they are cleared for whichever test runs next.
    StatsCenter::Reset();
}

}  // namespace
