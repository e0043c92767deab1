// Enemy: a computer seat (seats 1 to 3). Its bookkeeping is the human seat's; it answers every
// request by asking its strategy and posting the answer for the table to show. The strategy is
// chosen from MenuGlobalData::difficaulty when the seat is made and is owned by the seat for the
// whole game; it shares the seat's card lists.
//
// Thinking aside (Expert only):
// 1. An Expert seat with thinkAside set answers in a later frame: the request copies what the
//    seat may know into a question, its ExpertWorker thinks on its own thread, and a routine of
//    this seat looks each frame (sleeping about 20 ms between looks in a window) whether the
//    answer is there, then posts it exactly as an answer given at once is posted. The table keeps
//    drawing and answering meanwhile; the answer is the one the seat would give at once.
// 2. The routine obeys the game's pause: an answer that arrives while paused waits and is posted
//    after the pause. The card thus reaches the table later than a card answered at once, never
//    sooner.
// 3. The routine reaches the seat only through a token the seat owns; once the seat is gone (the
//    scene left) the routine ends without touching it, and the seat's worker is stopped and
//    joined when the seat is destroyed.
// 4. With thinkAside off (the simulator's fast table, tests) Expert answers within the call, as
//    the other strategies always do.
// While a resumed game's record is played back (RecordPlayback), the seat answers each request
// with its recorded decision, posted as its own answer is, without asking its strategy or a
// worker; a recorded trump marks its agent declarer as the agent's own choice would.
// A build without Expert (TARNEEB_EXPERT 0, the browser's) has no worker: every seat answers
// within the call, and difficulty 4 plays Easy with an error line, as any unknown level does.
#pragma once

#include <memory>

#include "ai/ExpertMind.h"
#include "core/Seat.h"
#include "platform/Body.h"

class AIAgent;
class AIAgentExpert;
class ExpertWorker;
struct ExpertAnswer;
struct ExpertQuestion;

/// The strategy of a difficulty for a seat: 0 Easy, 1 Hard, 2 SuperHard (the partner seat 2
/// plays Hard), 3 Impossible, 4 Expert; any other value plays Easy, with an error line.
std::unique_ptr<AIAgent> StrategyFor(int difficaulty, int seat);

class Enemy : public Seat {
public:
    /// Chooses the strategy of MenuGlobalData::difficaulty (StrategyFor); the partner seat 2
    /// plays Expert whatever the difficulty when MenuGlobalData::expertPartner is set.
    explicit Enemy(int enemyNum);
    /// A seat that plays with the given strategy.
    Enemy(int enemyNum, std::unique_ptr<AIAgent> strategy);
    ~Enemy() override;

    AIAgent& Agent() const { return *agent; }
    /// Whether an answer is being thought about on the worker (thinking aside).
    bool Thinking() const;

    /// Expert seats think on a worker thread and answer in a later frame (the game); off, they
    /// answer within the call (the simulator's fast table, tests).
    static inline bool thinkAside = true;
    /// How hard the Expert seats made by StrategyFor think. The game keeps the defaults; a
    /// headless test that only needs Expert seats to answer, not to play well, lowers it.
    static inline ExpertSettings expertSettings;

    /// Sorts, has the strategy evaluate the hand, posts OnDistributeEnemyCards.
    void SetHand(const CardList& playerHand) override;
    /// Records the card and posts the remaining hand (OnDistributeEnemyCards).
    void ThrowCard(const std::string& card) override;
    /// Posts OnSceneShowBid with the strategy's bid, stored first as the current bid.
    void Bid(int highestBid, bool canPass) override;
    /// Posts OnTarneebPicked with the strategy's suit and this seat's bid.
    void PickTarneeb() override;
    /// Posts OnEnemyPlay with the strategy's card; the card stays in the hand until ThrowCard.
    /// A card the rules do not allow (empty, not held, not following suit) is replaced by the
    /// first playable card of the hand, with an error line.
    void Play(CardSigns currentPlayingSign, int numberOfthrownCards) override;
    void ResetRound() override;
    void RemoveAllListners() override {}

private:
#if TARNEEB_EXPERT
    struct Pending;
    using Deliver = void (Enemy::*)(const ExpertAnswer&);

    /// The routine that waits for the worker's answer (rules 1 to 3 above).
    static Body AwaitAnswer(std::weak_ptr<Pending> token);
    /// Answers through `deliver`: at once, or from the worker in a later frame (rules above).
    void Answer(const ExpertQuestion& question, Deliver deliver);
    void DeliverBid(const ExpertAnswer& answer);
    void DeliverTrump(const ExpertAnswer& answer);
    void DeliverCard(const ExpertAnswer& answer);
#endif
    void PostBid();
    void PostCard(std::string card);
    /// Posts OnDistributeEnemyCards with a copy of the hand (asked only when a table listens).
    void PostHand();

    std::unique_ptr<AIAgent> agent;
#if TARNEEB_EXPERT
    AIAgentExpert* expert = nullptr;  ///< the agent, when it is Expert
    std::unique_ptr<ExpertWorker> worker;
    std::shared_ptr<Pending> pending;
#endif
    CardSigns askedSign = CardSigns::NoSign;  ///< the led suit of the card asked for
};
