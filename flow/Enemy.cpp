/*
 * Turns the referee's requests for a bid, a trump suit or a card into notifications carrying this
 * seat's answer. Each request looks first for a recorded decision due in playback, then goes to
 * the Expert path if the agent is one, and otherwise calls the strategy directly. Expert questions
 * pass through Answer, which either delivers within the call or leaves a pending token for a
 * routine that polls the worker. Both Expert paths end in the same Deliver methods, and every
 * card, whatever its source, passes the rules check in PostCard.
 */
#include "Enemy.h"

#include "RecordPlayback.h"

#include "core/EnemyBidNotification.h"
#include "core/EnemyHandNotification.h"
#include "core/EnemyPlayNotification.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/TarneebNotification.h"
#include "ai/AIAgentEasy.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#if TARNEEB_EXPERT
#include "ai/AIAgentExpert.h"
#include "ai/ExpertWorker.h"
#endif
#include "core/Routine.h"
#include "platform/Engine.h"
#include "platform/Debug.h"

std::unique_ptr<AIAgent> StrategyFor(int difficaulty, int seat) {
    switch (difficaulty) {
        case 0: return std::make_unique<AIAgentEasy>();
        case 1: return std::make_unique<AIAgentHard>();
        case 2:
            if (seat == 2) return std::make_unique<AIAgentHard>();
            return std::make_unique<AIAgentSuperHard>();
        case 3: return std::make_unique<AIAgentImpossible>();
#if TARNEEB_EXPERT
        case 4:
            // Without the solver (the line saying so is Expert's), the strongest fair level.
            if (!AIAgentExpert::CanThink()) return std::make_unique<AIAgentHard>();
            return std::make_unique<AIAgentExpert>(Enemy::expertSettings);
#endif
        default:
            Debug::LogError("Enemy: difficulty " + std::to_string(difficaulty) +
                            " is outside 0 to 4; the seat plays Easy");
            return std::make_unique<AIAgentEasy>();
    }
}

namespace {
std::unique_ptr<AIAgent> StrategyOfMenu(int seat) {
    // Goes through StrategyFor rather than making the agent here, so its check that the solver can
    // think applies to the partner too.
    if (seat == 2 && MenuGlobalData::expertPartner) return StrategyFor(4, seat);
    return StrategyFor(MenuGlobalData::difficaulty, seat);
}
}  // namespace

Enemy::Enemy(int enemyNum) : Enemy(enemyNum, StrategyOfMenu(enemyNum)) {}

#if TARNEEB_EXPERT
// The header declares agent before expert, so agent already holds the strategy when the cast reads
// it. Swapping the two declarations would make the cast read a pointer not yet constructed. The
// cast gives null for every other strategy, which is what the requests test.
Enemy::Enemy(int enemyNum, std::unique_ptr<AIAgent> strategy)
    : Seat(enemyNum), agent(std::move(strategy)), expert(dynamic_cast<AIAgentExpert*>(agent.get())) {}
#else
Enemy::Enemy(int enemyNum, std::unique_ptr<AIAgent> strategy) : Seat(enemyNum), agent(std::move(strategy)) {}
#endif

// Defined here because the header only forward-declares the types its unique_ptr members must
// delete. Members go in reverse order: pending first, so the routine's token expires, then the
// worker, then the agent.
Enemy::~Enemy() = default;

// ---------------------------------------------------------------- thinking aside

#if TARNEEB_EXPERT

namespace {
// How long a window may sleep between two looks for the worker's answer.
constexpr double kAnswerPollSeconds = 0.02;
}  // namespace

// One question in flight. The seat holds the lasting reference and the routine only a weak one, so
// the raw seat pointer is used only after the token has locked.
struct Enemy::Pending {
    Enemy* seat = nullptr;
    std::shared_ptr<const ExpertWorker::Job> job;
    Deliver deliver = nullptr;
};

// Also true while a finished answer waits for the routine's next look.
bool Enemy::Thinking() const { return pending != nullptr; }

void Enemy::Answer(const ExpertQuestion& question, Deliver deliver) {
    if (!thinkAside) {
        (this->*deliver)(AIAgentExpert::Think(question));
        return;
    }
    if (!worker) worker = std::make_unique<ExpertWorker>();
    // Replacing pending drops the previous token, so a routine still waiting on an earlier
    // question ends without delivering. The assignment must come before the routine is made, which
    // takes its token from pending.
    pending = std::make_shared<Pending>(Pending{this, worker->Submit(question), deliver});
    Routine::make(AwaitAnswer(pending))->Start();
}

Body Enemy::AwaitAnswer(std::weak_ptr<Pending> token) {
    for (;;) {
        {
            // The strong reference lives only in this inner block. Held across the yield below, it
            // would keep the token alive after the seat is destroyed, and the next look would use
            // a dangling seat.
            const std::shared_ptr<Pending> p = token.lock();
            if (!p) co_return;  // the seat is gone, or it was asked again
            if (p->job->Done()) {
                Enemy* seat = p->seat;
                const ExpertAnswer answer = p->job->Answer();
                // Cleared before delivering, since the posted answer may lead to this seat being
                // asked again; clearing afterwards would discard the new question. The local p
                // keeps the old record alive for the call below.
                seat->pending.reset();
                (seat->*(p->deliver))(answer);
                co_return;
            }
        }
        Engine::current().IdleUntil(Time::time() + kAnswerPollSeconds);
        co_yield {};
    }
}
#else
bool Enemy::Thinking() const { return false; }
#endif

// ---------------------------------------------------------------- the requests

namespace {
/// Whether a table listens to the computer seats' hands. The record of a hand copies it, after
/// every card: not worth building when no table listens. (Asked before calling PostHand rather
/// than in it: a seat that does not post then makes no room for the post's work at every card.)
bool HandsListened() {
    return NotificationCenter::defaultCenter().hasListeners(NotificationType::OnDistributeEnemyCards);
}
}  // namespace

void Enemy::SetHand(const CardList& playerHand) {
    // The cards are taken first because the strategy evaluates the hand and suit lists they fill.
    TakeCards(playerHand);
    agent->CalculateHCP(hand, hearts, spades, diamonds, clubs);
    if (HandsListened()) PostHand();
}

void Enemy::ThrowCard(const std::string& card) {
    Seat::ThrowCard(card);
    if (HandsListened()) PostHand();
}

void Enemy::PostHand() {
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<EnemyHandNotification>(NotificationType::OnDistributeEnemyCards, hand, playerNumber));
}

void Enemy::Bid(int highestBid, bool canPass) {
    // Done before the playback check, so the agent knows its neighbours even when its bid comes
    // from the record. For seat 1 the arguments are seat 1, partner 3, right 2 and, as the
    // partner's right, seat 0.
    agent->SetPlayers(this, partner, playerOnRight, partner ? partner->PlayerOnRight() : nullptr);
    if (const RoundDecision* recorded = RecordPlayback::Due(playerNumber, RoundDecision::Kind::Bid)) {
        // Stored before posting because PostBid sends currentBid, and the trump note later repeats
        // it.
        currentBid = recorded->bid;
        PostBid();
        return;
    }
#if TARNEEB_EXPERT
    if (expert) {
        Answer(expert->AskBid(highestBid, canPass), &Enemy::DeliverBid);
        return;
    }
#endif
    currentBid = agent->MakeBid(highestBid, canPass);
    PostBid();
}

#if TARNEEB_EXPERT
void Enemy::DeliverBid(const ExpertAnswer& answer) {
    currentBid = answer.bid;
    PostBid();
}
#endif

void Enemy::PostBid() {
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<EnemyBidNotification>(NotificationType::OnSceneShowBid, currentBid, playerNumber));
}

void Enemy::PickTarneeb() {
    if (const RoundDecision* recorded = RecordPlayback::Due(playerNumber, RoundDecision::Kind::Trump)) {
        agent->isDeclarer = true;  // as every strategy's own choice of the trump marks it
        NotificationCenter::defaultCenter().postNotification(
            MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, recorded->trump, currentBid, playerNumber));
        return;
    }
#if TARNEEB_EXPERT
    if (expert) {
        // Marked when the question is asked, not when the answer arrives; DeliverTrump only posts.
        expert->isDeclarer = true;
        Answer(expert->AskTrump(), &Enemy::DeliverTrump);
        return;
    }
#endif
    const CardSigns sign = agent->PickTarneeb();
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, sign, currentBid, playerNumber));
}

#if TARNEEB_EXPERT
void Enemy::DeliverTrump(const ExpertAnswer& answer) {
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, answer.trump, currentBid, playerNumber));
}
#endif

void Enemy::Play(CardSigns currentPlayingSign, int numberOfthrownCards) {
    // Kept for PostCard, which may run frames later when the answer comes from the worker. NoSign
    // means this seat leads the set.
    askedSign = currentPlayingSign;
    if (const RoundDecision* recorded = RecordPlayback::Due(playerNumber, RoundDecision::Kind::Card)) {
        PostCard(recorded->card);
        return;
    }
#if TARNEEB_EXPERT
    if (expert) {
        Answer(expert->AskCard(currentPlayingSign, numberOfthrownCards), &Enemy::DeliverCard);
        return;
    }
#endif
    PostCard(agent->PickCard(hand, currentPlayingSign, numberOfthrownCards));
}

#if TARNEEB_EXPERT
void Enemy::DeliverCard(const ExpertAnswer& answer) { PostCard(answer.card); }
#endif

// Taken by value because a refused card is overwritten. If hearts were led and the hand still
// holds one, a chosen spade is refused and the first playable card goes out in its place, so the
// game continues with a legal card.
void Enemy::PostCard(std::string card) {
    if (!Cards::MayPlay(hand, askedSign, card)) {
        const std::string fallback = Cards::FirstPlayable(hand, askedSign);
        Debug::LogError("Enemy " + std::to_string(playerNumber) + ": the strategy chose \"" + card +
                        "\", which may not be played; playing " + fallback + " instead");
        card = fallback;
    }
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<EnemyPlayNotification>(NotificationType::OnEnemyPlay, card, playerNumber));
}

void Enemy::ResetRound() {
    Seat::ResetRound();
    // The referee resets all four seats before it deals, so the strategy is reset before the new
    // hand arrives.
    agent->Rest();
}
