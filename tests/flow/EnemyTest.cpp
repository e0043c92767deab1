// The computer seat: the strategy it gets by difficulty, what it posts for each request, and
// the guard that keeps an illegal card off the table.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ai/AIAgentEasy.h"
#include "ai/AIAgentExpert.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#include "flow/Enemy.h"
#include "core/EnemyBidNotification.h"
#include "core/EnemyHandNotification.h"
#include "core/EnemyPlayNotification.h"
#include "core/MenuGlobalData.h"
#include "core/TarneebNotification.h"
#include "core/Routine.h"
#include "flow/GameMind.h"
#include "tests/support/EngineFixture.h"

namespace {

// Five hearts from the ace down make hearts the longest suit and the expected trump. Every suit is
// held, so a led suit can be followed whichever it is, and s9 is absent, which lets it serve as a
// card the seat does not own.
const CardList kHand = {"h14", "h13", "h12", "h11", "h10", "c14", "c13", "d14", "d13", "s14", "s13", "s2", "c2"};

// A seat is tested without a referee: the tests deal to it, ask it for a bid, a trump or a card,
// and read its answer from the four recorded note types. Difficulty, partner choice and thinking
// aside are static settings shared by all seats, so a test that changes one can affect those after
// it.
class EnemyTest : public EngineFixture {
protected:
    EnemyTest() {
        for (auto t : {NotificationType::OnDistributeEnemyCards, NotificationType::OnSceneShowBid,
                       NotificationType::OnTarneebPicked, NotificationType::OnEnemyPlay})
            recorder.listen(t);
    }
    /// Three seats linked as at the table: 1 with its partner 3, 3's right-hand neighbour 0.
    struct Table {
        Enemy one{1}, two{2}, three{3};
        // The seats store each other's addresses, so a Table must not be copied or moved once
        // built. Seat three gets no right-hand player because seat 0 is not part of it.
        Table() {
            one.SetPartner(&three);
            three.SetPartner(&one);
            one.SetRightPlayer(&two);
            two.SetRightPlayer(&three);
        }
    };
};

TEST_F(EnemyTest, TheDifficultyChoosesEachSeatsStrategy) {
    struct Case {
        int difficulty;
        bool (*opponents)(AIAgent&);
        bool (*partner)(AIAgent&);
    };
    auto easy = [](AIAgent& a) { return dynamic_cast<AIAgentEasy*>(&a) != nullptr; };
    // typeid asks for exactly AIAgentHard, whereas the dynamic_cast in the other checks would also
    // accept a class derived from the one named.
    auto hard = [](AIAgent& a) { return typeid(a) == typeid(AIAgentHard); };
    auto superHard = [](AIAgent& a) { return dynamic_cast<AIAgentSuperHard*>(&a) != nullptr; };
    auto impossible = [](AIAgent& a) { return dynamic_cast<AIAgentImpossible*>(&a) != nullptr; };
    auto expert = [](AIAgent& a) { return dynamic_cast<AIAgentExpert*>(&a) != nullptr; };
    // Level 2 is the mixed one: seats 1 and 3 get SuperHard while seat 2, the human's partner,
    // gets Hard. The other levels give all three the same strategy.
    for (const Case& c : {Case{0, easy, easy}, Case{1, hard, hard}, Case{2, superHard, hard},
                          Case{3, impossible, impossible}, Case{4, expert, expert}}) {
        // Set before the seats are built, because their strategies are examined straight after
        // construction.
        MenuGlobalData::difficaulty = c.difficulty;
        Enemy one(1), two(2), three(3);
        EXPECT_TRUE(c.opponents(one.Agent())) << c.difficulty;
        EXPECT_TRUE(c.partner(two.Agent())) << c.difficulty;
        EXPECT_TRUE(c.opponents(three.Agent())) << c.difficulty;
    }

    // The partner alone plays Expert when the player chose it, whatever the level.
    MenuGlobalData::expertPartner = true;
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        MenuGlobalData::difficaulty = difficulty;
        Enemy one(1), two(2), three(3);
        EXPECT_TRUE(expert(two.Agent())) << difficulty;
        EXPECT_EQ(expert(one.Agent()), difficulty == 4) << difficulty;
        EXPECT_EQ(expert(three.Agent()), difficulty == 4) << difficulty;
    }
    // The flag is static; left on, it would give seat 2 Expert in later tests as well.
    MenuGlobalData::expertPartner = false;
}

TEST_F(EnemyTest, ItAnnouncesItsHandWhenDealtAndAfterEveryCard) {
    MenuGlobalData::difficaulty = 1;
    Enemy seat(3);
    seat.SetHand(kHand);
    seat.Play(CardSigns::NoSign, 0);
    EXPECT_EQ(seat.Hand().size(), 13u) << "playing does not shrink the hand; the card's landing does";
    const std::string chosen = recorder.of(NotificationType::OnEnemyPlay)[0]->note->as<EnemyPlayNotification>().enemyCard;
    seat.ThrowCard(chosen);
    const auto hands = recorder.of(NotificationType::OnDistributeEnemyCards);
    ASSERT_EQ(hands.size(), 2u);
    const auto& dealt = hands[0]->note->as<EnemyHandNotification>();
    EXPECT_EQ(dealt.enemyNumber, 3);
    EXPECT_EQ(dealt.enemyHand.size(), 13u);
    EXPECT_EQ(dealt.enemyHand.front(), "h14");
    EXPECT_EQ(hands[1]->note->as<EnemyHandNotification>().enemyHand.size(), 12u);
    // Ace 4, king 3, queen 2, jack 1 and ten 1: the hearts give 11 and each other suit 7, so 32 in
    // all. The twos add nothing.
    EXPECT_EQ(seat.Agent().overallHCP, 4 + 3 + 2 + 1 + 1 + 4 + 3 + 4 + 3 + 4 + 3);
}

TEST_F(EnemyTest, TheBidIsStoredBeforeItIsShownAndNamesTheTrumpWithIt) {
    MenuGlobalData::difficaulty = 1;
    Table t;
    t.one.SetHand(kHand);
    struct Reader {
        Enemy* seat;
        int seen = -1;
        // Reads the seat while the note is being delivered, which is the one moment that shows
        // whether the bid was stored first. The starting -1 cannot be mistaken for a bid or a
        // pass.
        void On(const Notification&) { seen = seat->CurrentBid(); }
    } reader{&t.one};
    bus().addListener(OnNotificationDelegate::of<&Reader::On>(&reader), NotificationType::OnSceneShowBid);
    t.one.Bid(0, true);
    bus().removeListener(OnNotificationDelegate::of<&Reader::On>(&reader), NotificationType::OnSceneShowBid);
    // The reference points into a note kept by the recorder, so the entries must not be cleared
    // while it is in use.
    const auto& shown = recorder.of(NotificationType::OnSceneShowBid)[0]->note->as<EnemyBidNotification>();
    EXPECT_EQ(shown.enemyNumber, 1);
    EXPECT_EQ(shown.enemyBid, t.one.CurrentBid());
    EXPECT_EQ(reader.seen, t.one.CurrentBid());
    EXPECT_GE(t.one.CurrentBid(), 7);
    EXPECT_EQ(t.one.Agent().me, &t.one);
    EXPECT_EQ(t.one.Agent().partner, &t.three);
    EXPECT_EQ(t.one.Agent().defenderRight, &t.two);

    // Comes after Bid because the trump note also carries the seat's current bid.
    t.one.PickTarneeb();
    const auto& picked = recorder.of(NotificationType::OnTarneebPicked)[0]->note->as<TarneebNotification>();
    EXPECT_EQ(picked.bid, t.one.CurrentBid());
    EXPECT_EQ(picked.playerNumber, 1);
    EXPECT_EQ(picked.sign, CardSigns::Hearts);
}

TEST_F(EnemyTest, AnIllegalChoiceIsReplacedByTheFirstPlayableCardWithAnErrorLine) {
    struct Liar : AIAgentEasy {
        std::string answer;
        std::string PickCard(const CardList&, CardSigns, int) override { return answer; }
    };
    struct Case {
        const char* answer;
        CardSigns led;
        const char* played;
    };
    // An empty answer and the unheld s9 both fall back to h14, the first card of the hand. With
    // diamonds led, h14 is held but not allowed, so the first diamond, d14, is played. The c2
    // follows clubs and goes through unchanged, with no error line.
    for (const Case& c : {Case{"", CardSigns::NoSign, "h14"}, Case{"s9", CardSigns::NoSign, "h14"},
                          Case{"h14", CardSigns::Diamonds, "d14"}, Case{"c2", CardSigns::Clubs, "c2"}}) {
        auto liar = std::make_unique<Liar>();
        // The answer is set before the agent is moved into the seat, since the pointer is empty
        // afterwards.
        liar->answer = c.answer;
        Enemy seat(2, std::move(liar));
        seat.SetHand(kHand);
        recorder.entries.clear();
        logs.clear();
        seat.Play(c.led, c.led == CardSigns::NoSign ? 0 : 1);
        EXPECT_EQ(recorder.of(NotificationType::OnEnemyPlay)[0]->note->as<EnemyPlayNotification>().enemyCard,
                  c.played);
        // Turning one side into a string makes this compare text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(logs.errors.size(), std::string(c.answer) == c.played ? 0u : 1u) << c.answer;
    }
}


// An Expert seat thinking aside answers in a later frame, with the answer it gives at once; the
// pause holds the answer until the game goes on, and a seat destroyed mid-thought leaves nothing
// behind that could post or crash.
TEST_F(EnemyTest, ExpertThinksAsideAndAnswersLaterWithTheSameAnswer) {
    ExpertSettings light;
    light.worldsBid = 3;
    light.worldsTrump = 3;
    light.worldsFirstSet = 2;
    auto makeExpert = [&](int seat) { return std::make_unique<Enemy>(seat, std::make_unique<AIAgentExpert>(light)); };
    ASSERT_TRUE(Enemy::thinkAside);
    // Held by pointer so that the test can destroy this seat in the middle of a thought.
    auto one = makeExpert(1);
    Enemy two(2, std::make_unique<AIAgentEasy>()), three(3, std::make_unique<AIAgentEasy>());
    one->SetPartner(&three);
    three.SetPartner(one.get());
    one->SetRightPlayer(&two);
    two.SetRightPlayer(&three);
    one->SetHand(kHand);
    auto& agent = dynamic_cast<AIAgentExpert&>(one->Agent());

    // The bid: nothing within the call, then the answer Expert gives at once.
    agent.SetPlayers(one.get(), &three, &two, nullptr);
    // Thinks on this thread to get the expected answer. The later comparison holds only while
    // equal questions lead to equal answers, so a strategy drawing on changing shared state would
    // break it.
    const int atOnce = AIAgentExpert::Think(agent.AskBid(0, true)).bid;
    one->Bid(0, true);
    EXPECT_TRUE(one->Thinking());
    EXPECT_TRUE(recorder.of(NotificationType::OnSceneShowBid).empty());
    // The thought takes real time while test frames pass as fast as they can run, so the limit is
    // set very high.
    ASSERT_TRUE(runUntil([&] { return !recorder.of(NotificationType::OnSceneShowBid).empty(); }, 2000000));
    EXPECT_FALSE(one->Thinking());
    EXPECT_EQ(recorder.of(NotificationType::OnSceneShowBid)[0]->note->as<EnemyBidNotification>().enemyBid, atOnce);
    EXPECT_EQ(one->CurrentBid(), atOnce);

    // The card, asked while the game is paused: it waits for the pause to end.
    GameMind::currentTarneebSign = CardSigns::Hearts;
    const std::string cardAtOnce = AIAgentExpert::Think(agent.AskCard(CardSigns::NoSign, 0)).card;
    Routine::PauseAllRoutiens();
    one->Play(CardSigns::NoSign, 0);
    // Gives the worker real time to think; the 200 frames then give the routine many chances to
    // post, so that silence can be put down to the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    runFrames(200);
    EXPECT_TRUE(recorder.of(NotificationType::OnEnemyPlay).empty()) << "posted during the pause";
    Routine::UnPauseAllRoutiens();
    ASSERT_TRUE(runUntil([&] { return !recorder.of(NotificationType::OnEnemyPlay).empty(); }, 2000000));
    EXPECT_EQ(recorder.of(NotificationType::OnEnemyPlay)[0]->note->as<EnemyPlayNotification>().enemyCard, cardAtOnce);

    // A seat destroyed while it thinks: its routine ends quietly, its worker is joined.
    recorder.entries.clear();
    // Seat three still points to the seat about to be destroyed, so that link is cut first.
    three.SetPartner(nullptr);
    one->PickTarneeb();
    // Confirms that the seat is still thinking when it is destroyed; otherwise the check below
    // would prove little.
    EXPECT_TRUE(one->Thinking());
    one.reset();
    runFrames(100);
    EXPECT_TRUE(recorder.of(NotificationType::OnTarneebPicked).empty());
}

TEST_F(EnemyTest, WithThinkingAsideOffExpertAnswersWithinTheCall) {
    Enemy::thinkAside = false;
    ExpertSettings light;
    light.worldsBid = 2;
    Enemy one(1, std::make_unique<AIAgentExpert>(light));
    Enemy three(3, std::make_unique<AIAgentEasy>());
    one.SetPartner(&three);
    three.SetPartner(&one);
    one.SetRightPlayer(&three);
    one.SetHand(kHand);
    one.Bid(0, false);
    // Put back before the ASSERT, which leaves the test at once when it fails and would otherwise
    // keep the static switch off for later tests.
    Enemy::thinkAside = true;
    ASSERT_EQ(recorder.of(NotificationType::OnSceneShowBid).size(), 1u);
    EXPECT_GE(one.CurrentBid(), 7) << "the dealer may not pass";
}

}  // namespace
