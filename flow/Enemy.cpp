#include "Enemy.h"

#include "core/EnemyBidNotification.h"
#include "core/EnemyHandNotification.h"
#include "core/EnemyPlayNotification.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/TarneebNotification.h"
#include "ai/AIAgentEasy.h"
#include "ai/AIAgentExpert.h"
#include "ai/AIAgentHard.h"
#include "ai/AIAgentImpossible.h"
#include "ai/AIAgentSuperHard.h"
#include "platform/Debug.h"

std::unique_ptr<AIAgent> StrategyFor(int difficaulty, int seat) {
    switch (difficaulty) {
        case 0: return std::make_unique<AIAgentEasy>();
        case 1: return std::make_unique<AIAgentHard>();
        case 2:
            if (seat == 2) return std::make_unique<AIAgentHard>();
            return std::make_unique<AIAgentSuperHard>();
        case 3: return std::make_unique<AIAgentImpossible>();
        case 4: return std::make_unique<AIAgentExpert>();
        default:
            Debug::LogError("Enemy: difficulty " + std::to_string(difficaulty) +
                            " is outside 0 to 4; the seat plays Easy");
            return std::make_unique<AIAgentEasy>();
    }
}

namespace {
std::unique_ptr<AIAgent> StrategyOfMenu(int seat) {
    if (seat == 2 && MenuGlobalData::expertPartner) return StrategyFor(4, seat);
    return StrategyFor(MenuGlobalData::difficaulty, seat);
}
}  // namespace

Enemy::Enemy(int enemyNum) : Enemy(enemyNum, StrategyOfMenu(enemyNum)) {}

Enemy::Enemy(int enemyNum, std::unique_ptr<AIAgent> strategy) : Seat(enemyNum), agent(std::move(strategy)) {}

Enemy::~Enemy() = default;

void Enemy::SetHand(const CardList& playerHand) {
    TakeCards(playerHand);
    agent->CalculateHCP(hand, hearts, spades, diamonds, clubs);
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<EnemyHandNotification>(NotificationType::OnDistributeEnemyCards, hand, playerNumber));
}

void Enemy::ThrowCard(const std::string& card) {
    Seat::ThrowCard(card);
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<EnemyHandNotification>(NotificationType::OnDistributeEnemyCards, hand, playerNumber));
}

void Enemy::Bid(int highestBid, bool canPass) {
    agent->SetPlayers(this, partner, playerOnRight, partner ? partner->PlayerOnRight() : nullptr);
    currentBid = agent->MakeBid(highestBid, canPass);
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<EnemyBidNotification>(NotificationType::OnSceneShowBid, currentBid, playerNumber));
}

void Enemy::PickTarneeb() {
    const CardSigns sign = agent->PickTarneeb();
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, sign, currentBid, playerNumber));
}

void Enemy::Play(CardSigns currentPlayingSign, int numberOfthrownCards) {
    std::string card = agent->PickCard(hand, currentPlayingSign, numberOfthrownCards);
    if (!Cards::MayPlay(hand, currentPlayingSign, card)) {
        const std::string fallback = Cards::FirstPlayable(hand, currentPlayingSign);
        Debug::LogError("Enemy " + std::to_string(playerNumber) + ": the strategy chose \"" + card +
                        "\", which may not be played; playing " + fallback + " instead");
        card = fallback;
    }
    NotificationCenter::defaultCenter().postNotification(
        MakeNote<EnemyPlayNotification>(NotificationType::OnEnemyPlay, card, playerNumber));
}

void Enemy::ResetRound() {
    Seat::ResetRound();
    agent->Rest();
}
