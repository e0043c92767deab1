/*
 * Runs each decision of a computer seat between two readings of a steady clock. The overrides pass
 * the base class's own call to one template, which adds the elapsed nanoseconds to the shared
 * record, if there is one.
 */
#include "TimedSeat.h"

#include <chrono>

TimedSeat::TimedSeat(int seat, std::unique_ptr<AIAgent> strategy, std::string strategyName, DecisionTimes* times)
    : Enemy(seat, std::move(strategy)), strategyName_(std::move(strategyName)), times_(times) {}

template <class Decide>
void TimedSeat::Timed(DecisionTimes::Kind kind, int trick, Decide decide) {
    const auto began = std::chrono::steady_clock::now();
    decide();
    const auto took = std::chrono::steady_clock::now() - began;
    if (times_)
        times_->Add(strategyName_, kind, trick, std::chrono::duration_cast<std::chrono::nanoseconds>(took).count());
}

void TimedSeat::Bid(int highestBid, bool canPass) {
    // Trick 0 marks a decision made outside the sets; a card's trick runs from 1 to 13.
    Timed(DecisionTimes::Kind::Bid, 0, [&] { Enemy::Bid(highestBid, canPass); });
}

void TimedSeat::PickTarneeb() {
    Timed(DecisionTimes::Kind::Trump, 0, [&] { Enemy::PickTarneeb(); });
}

void TimedSeat::Play(CardSigns currentPlayingSign, int numberOfthrownCards) {
    // The hand still holds this set's card: 13 cards at the first set, 1 at the last.
    const int trick = 14 - static_cast<int>(hand.size());
    Timed(DecisionTimes::Kind::Card, trick, [&] { Enemy::Play(currentPlayingSign, numberOfthrownCards); });
}
