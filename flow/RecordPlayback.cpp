/*
 * Walks a cursor, next_, through a round's recorded decisions while the referee plays them again.
 * Asking compares the request with the decision under the cursor before a seat answers, and
 * Credited compares the answer given, restores the generator and moves the cursor on. A mismatch
 * in either goes to Stop, which puts the cursor at the end, so Lasts turns false and later calls
 * of both return at once.
 */
#include "RecordPlayback.h"

#include <string>

#include "platform/Debug.h"
#include "platform/Random.h"

namespace {
std::string Describe(const RoundDecision& d) {
    const std::string seat = "seat " + std::to_string(d.seat);
    switch (d.kind) {
        case RoundDecision::Kind::Bid: return seat + (d.bid == 0 ? " passes" : " bids " + std::to_string(d.bid));
        case RoundDecision::Kind::Trump: return seat + " names " + Cards::SignName(d.trump);
        case RoundDecision::Kind::Card: return seat + " plays " + d.card;
    }
    return seat;
}

/// The decision itself, without where the generator stood after it.
bool SameDecision(const RoundDecision& a, const RoundDecision& b) {
    if (a.kind != b.kind || a.seat != b.seat) return false;
    switch (a.kind) {
        case RoundDecision::Kind::Bid: return a.bid == b.bid;
        case RoundDecision::Kind::Trump: return a.trump == b.trump && a.bid == b.bid;
        case RoundDecision::Kind::Card: return a.card == b.card;
    }
    return false;
}
}  // namespace

RecordPlayback::RecordPlayback(std::vector<RoundDecision> decisions) : decisions_(std::move(decisions)) {
    current_ = this;
}

RecordPlayback::~RecordPlayback() {
    // A newer playback may have made itself current before this one goes, and clearing current_
    // then would cut the newer one off.
    if (current_ == this) current_ = nullptr;
}

bool RecordPlayback::Asking(int seat, RoundDecision::Kind kind) {
    if (!Lasts()) return false;
    if (NextIs(seat, kind)) return true;
    Stop("seat " + std::to_string(seat) + " is asked for " + RoundDecision::KindName(kind) + " where the record has " +
        Describe(decisions_[next_]));
    return false;
}

void RecordPlayback::Credited(const RoundDecision& taken) {
    if (!Lasts()) return;
    const RoundDecision& next = decisions_[next_];
    if (!SameDecision(taken, next)) {
        Stop(Describe(taken) + " where the record has " + Describe(next));
        return;
    }
    Random::Restore(next.after);
    ++next_;
}

void RecordPlayback::Stop(const std::string& why) {
    // Logged before next_ moves, because the message counts from it.
    Debug::LogError("RecordPlayback: " + why + " (decision " + std::to_string(next_ + 1) + " of " +
                    std::to_string(decisions_.size()) + "); the game goes on live from here");
    next_ = decisions_.size();
    stopped_ = true;
}
