// GameRecorder: watches one game of the simulator through the referee's observer seam. It
// writes the trace (one event a line) when given a stream, keeps the figures a tournament
// reports, and checks every card against the follow-suit rule on its own record of the hands.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "flow/GameFlowObserver.h"

struct SideFigures {
    int gamesWon = 0;
    int contractsBid = 0;
    int contractsMade = 0;
    long long winningBidTotal = 0;  ///< sum of the bids this side won the bidding with
};

class GameRecorder : public GameFlowObserver {
public:
    /// A round's contract: the highest bidder's seat, its bid and the sets its side made.
    struct Contract {
        int bidder = -1;  ///< -1 until a round has been scored
        int bid = 0;
        int made = 0;
    };

    /// `trace` null: no trace lines, figures only.
    explicit GameRecorder(std::ostream* trace) : trace_(trace) {}

    int rounds() const { return round_; }
    /// Cards that were empty, not in the seat's hand, or broke the follow-suit rule.
    int illegalCards() const { return illegalCards_; }
    const std::string& firstIllegal() const { return firstIllegal_; }
    /// Seats 0 and 2 ("us") at 0, seats 1 and 3 ("them") at 1.
    const std::array<SideFigures, 2>& sides() const { return sides_; }
    /// Sets won so far in the current (or last) round, us at 0 and them at 1.
    const std::array<int, 2>& roundSets() const { return roundSets_; }
    /// The contract of the last round scored.
    const Contract& lastContract() const { return lastContract_; }

    void RoundSetUp(int dealer) override;
    void HandSorted(int seat, const CardList& hand) override;
    void BidTaken(int seat, int bid) override;
    void TrumpRecorded(int seat, CardSigns sign, int bid) override;
    void CardCredited(int seat, const std::string& card) override;
    void SetResolved(int set, int winner) override;
    void RoundScored(int bidder, int bid, int made) override;

private:
    /// A seat's cards as the recorder follows them: a bit a card while the hand is made of
    /// distinct cards of the deck (a dealt hand always is), else the list itself, so that a hand
    /// of any other strings is judged by the follow-suit rule word for word.
    struct Held {
        std::uint64_t bits = 0;  ///< bit 16 * suit + rank of every card held
        bool listed = false;     ///< the hand had a string that is no card, or a card twice
        CardList list;           ///< the hand, when listed
    };
    /// Whether `card` may be played from `held`, a hand of bits, when `led` was led, and takes it
    /// out of the hand when it is there (played or not), as Cards::MayPlay and an erase would.
    static bool PlayFromBits(Held& held, CardSigns led, const std::string& card);
    /// CardCredited for a listed hand, judged by Cards::MayPlay, out of the way of the hand of bits
    /// that every dealt hand is.
    void CreditFromList(Held& held, int seat, const std::string& card);
    /// What a card calls for beyond the judging, when it calls for anything: its trace line, and
    /// for an illegal card its count and, for the first, its words. Apart from the card's own
    /// path, which then keeps nothing for calls of a stream or the words' strings at every card.
    void Report(int seat, const std::string& card, bool legal);

    std::ostream* trace_;
    int round_ = 0;
    std::array<Held, 4> hands_;
    CardSigns led_ = CardSigns::NoSign;
    int cardsInSet_ = 0;
    int illegalCards_ = 0;
    std::string firstIllegal_;
    std::array<SideFigures, 2> sides_{};
    std::array<int, 2> roundSets_{};
    Contract lastContract_;
};
