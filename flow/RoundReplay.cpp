/*
 * Replays a recorded round by the rules of the game, without seats, table or generator, and
 * derives from that its state, legality, score and a text trace. The functions of RoundReplay
 * other than AddContract feed a Referee: Deal first, then Take once per decision, which checks
 * phase, kind and turn before the handler of that kind moves state_ on. A refusal ends that
 * round's replay with a reason. Game scores come from going through the rounds in order, AddRound
 * and AddContract adding each finished one to a running GameScore.
 */
#include "RoundReplay.h"

#include <algorithm>
#include <set>

#include "platform/MessageText.h"

namespace {

bool IsUs(int seat) { return seat == 0 || seat == 2; }

/// The seat on the right of `seat`: the next to bid, to play, and to deal.
int RightOf(int seat) { return (seat + 1) % 4; }

/// An answer a seat may give in the bidding: a pass (0) or a bid of 7 to 13. A bid that is not
/// above the standing highest is still an answer (the human's 13 stays on offer when 13 stands);
/// the referee takes it without a change of the highest bidder.
bool IsAnswer(int bid) { return bid == 0 || (bid >= 7 && bid <= 13); }

bool IsSuit(CardSigns sign) {
    return sign == CardSigns::Hearts || sign == CardSigns::Diamonds || sign == CardSigns::Spades ||
           sign == CardSigns::Clubs;
}

/// A card string as a reason quotes it: in quotes, escaped and cut short, since a record can
/// come from a file.
std::string Shown(const std::string& card) { return MessageText::Quoted(card, 12); }

/// The referee's steps over one round's record: the bidding's first pass from the dealer's
/// right, then the queue of outbid seats; the trump by the highest bidder; the thirteen sets,
/// each led by the winner of the one before (the declarer leads the first).
class Referee {
public:
    /// False, with the reason, when the deal itself is not one the game can play.
    bool Deal(const RoundRecord& round, std::string& why) {
        if (round.dealer < 0 || round.dealer > 3) {
            why = "the dealer " + std::to_string(round.dealer) + " is no seat (0 to 3)";
            return false;
        }
        // One set spans the four hands, so a card held by two different seats is caught as well as
        // one repeated within a hand.
        std::set<std::string> seen;
        for (int seat = 0; seat < 4; ++seat) {
            const CardList& hand = round.hands[static_cast<std::size_t>(seat)];
            if (hand.size() != 13) {
                why = "the hand of seat " + std::to_string(seat) + " holds " + std::to_string(hand.size()) +
                      " cards, not 13";
                return false;
            }
            for (const std::string& card : hand) {
                if (!Cards::IsValid(card)) {
                    why = "the hand of seat " + std::to_string(seat) + " holds " + Shown(card) + ", which is no card";
                    return false;
                }
                if (!seen.insert(card).second) {
                    why = "the hand of seat " + std::to_string(seat) + " holds " + card + ", dealt twice";
                    return false;
                }
            }
        }
        // Written only once every check has passed, so a refused deal leaves state_ untouched. The
        // bidding queue and firstPass_ are not reset here: each round needs a Referee of its own.
        state_.dealer = round.dealer;
        state_.hands = round.hands;
        state_.phase = RoundState::Phase::Bidding;
        state_.toAct = RightOf(round.dealer);
        return true;
    }

    /// Takes the next decision; false, with the reason, when the rules ask for another one.
    bool Take(const RoundDecision& d, std::string& why) {
        if (d.seat < 0 || d.seat > 3) {
            why = "seat " + std::to_string(d.seat) + " is no seat (0 to 3)";
            return false;
        }
        // Has to come before `expected` is worked out, whose last branch takes any phase other
        // than Bidding and Trump. A card after the thirteenth set would otherwise pass the kind
        // check and be refused as out of turn, with seat -1 to act.
        if (state_.phase == RoundState::Phase::Done) {
            why = std::string(RoundDecision::KindName(d.kind)) + " after the thirteenth set: the round is over";
            return false;
        }
        const RoundDecision::Kind expected = state_.phase == RoundState::Phase::Bidding ? RoundDecision::Kind::Bid
                                             : state_.phase == RoundState::Phase::Trump ? RoundDecision::Kind::Trump
                                                                                       : RoundDecision::Kind::Card;
        if (d.kind != expected) {
            why = std::string(RoundDecision::KindName(d.kind)) + " where the rules ask for " + RoundDecision::KindName(expected);
            return false;
        }
        if (d.seat != state_.toAct) {
            why = std::string(RoundDecision::KindName(d.kind)) + " by seat " + std::to_string(d.seat) + " out of turn (seat " +
                  std::to_string(state_.toAct) + " is to act)";
            return false;
        }
        switch (d.kind) {
            case RoundDecision::Kind::Bid: return TakeBid(d, why);
            case RoundDecision::Kind::Trump: return TakeTrump(d, why);
            case RoundDecision::Kind::Card: return TakeCard(d, why);
        }
        return false;
    }

    const RoundState& state() const { return state_; }

private:
    // With seat 0 dealing, say seat 1 bids 7, seat 2 bids 8, seat 3 passes and seat 0 bids 9: the
    // queue is then 1, 2. Seat 1 passes and leaves it; seat 2 bids 10, which queues seat 0; seat 0
    // passes, the queue is empty and seat 2 names the trump at 10. Seat 3 is not asked again,
    // since it never was the highest bidder.
    bool TakeBid(const RoundDecision& d, std::string& why) {
        if (!IsAnswer(d.bid)) {
            why = "seat " + std::to_string(d.seat) + " bid " + std::to_string(d.bid) + ", which is no bid (0 or 7 to 13)";
            return false;
        }
        // Holds the seat's latest answer: a seat that bid 7 and passes when asked again ends with
        // 0 here.
        state_.bids[static_cast<std::size_t>(d.seat)] = d.bid;
        if (firstPass_) {
            // The first answer stands as the highest, a pass included; a higher one takes over
            // and the seat it outbids queues to be asked again.
            if (state_.highestBidder < 0) {
                // There is nobody to queue yet. If all four pass, this seat stays the highest
                // bidder at 0 and goes on to name the trump for a contract of 0.
                Raise(d, false);
            } else if (d.bid > state_.highestBid) {
                Raise(d, true);
            }
            // The first pass starts on the dealer's right, so the dealer's answer is its last.
            if (d.seat != state_.dealer) {
                state_.toAct = RightOf(d.seat);
                return true;
            }
            firstPass_ = false;
            NextBidder();
            return true;
        }
        // Removed before a raise can queue the outbid seat and before NextBidder reads the front,
        // or the same seat would be asked again. Each later answer takes one seat out and only a
        // higher bid puts one in; as bids stop at 13, the bidding must end.
        queue_.erase(queue_.begin());  // the seat at the front: Take checked the turn
        if (d.bid > state_.highestBid) Raise(d, true);
        NextBidder();
        return true;
    }

    void Raise(const RoundDecision& d, bool queueTheOutbid) {
        // Reads highestBidder before the next line replaces it. The new highest bidder is itself
        // never in the queue: it has either just left it or answers for the first time.
        if (queueTheOutbid) queue_.push_back(state_.highestBidder);
        state_.highestBidder = d.seat;
        state_.highestBid = d.bid;
    }

    void NextBidder() {
        if (queue_.empty()) {
            state_.phase = RoundState::Phase::Trump;
            state_.toAct = state_.highestBidder;
        } else {
            state_.toAct = queue_.front();
        }
    }

    bool TakeTrump(const RoundDecision& d, std::string& why) {
        if (!IsSuit(d.trump)) {
            why = "seat " + std::to_string(d.seat) + " named no suit as the trump";
            return false;
        }
        // The trump decision repeats the winning bid, and it becomes the contract, so a differing
        // number would score the round against a bid nobody won with.
        if (d.bid != state_.highestBid) {
            why = "seat " + std::to_string(d.seat) + " named the trump for a bid of " + std::to_string(d.bid) +
                  ", but its bid is " + std::to_string(state_.highestBid);
            return false;
        }
        state_.declarer = d.seat;
        state_.contract = d.bid;
        state_.trump = d.trump;
        state_.phase = RoundState::Phase::Playing;
        state_.leader = d.seat;
        state_.toAct = d.seat;
        return true;
    }

    bool TakeCard(const RoundDecision& d, std::string& why) {
        // This is the replay's own copy of the hand, shrinking card by card; the record keeps the
        // hands as dealt.
        CardList& hand = state_.hands[static_cast<std::size_t>(d.seat)];
        const auto held = std::find(hand.begin(), hand.end(), d.card);
        if (held == hand.end()) {
            why = "seat " + std::to_string(d.seat) + " played " + Shown(d.card) + ", which it does not hold";
            return false;
        }
        // Taken before this card reaches the table, so the leader of a set sees NoSign and the
        // other three see the suit of the first card.
        const CardSigns led = state_.table.empty() ? CardSigns::NoSign : Cards::SignOf(state_.table.front().second);
        // Judged while the card is still in the hand, so the hand is the one the seat chose from.
        if (!Cards::MayPlay(hand, led, d.card)) {
            why = "seat " + std::to_string(d.seat) + " played " + d.card + " but holds " + Cards::SignName(led) +
                  ", which was led";
            return false;
        }
        hand.erase(held);
        state_.table.emplace_back(d.seat, d.card);
        if (state_.table.size() < 4) {
            state_.toAct = RightOf(d.seat);
            return true;
        }
        CloseSet();
        return true;
    }

    void CloseSet() {
        ClosedSet closed;
        closed.leader = state_.leader;
        // The closed set files its cards by seat, while the winner is looked for in playing order,
        // hence two arrays. If seat 2 led, the table runs 2, 3, 0, 1, and a winning index of 1
        // means seat 3, which is why the index goes back through the table.
        Cards::PlayedCard played[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& [seat, card] = state_.table[i];
            closed.cards[static_cast<std::size_t>(seat)] = card;
            played[i] = {Cards::SignOf(card), Cards::RankOf(card)};
        }
        closed.winner = state_.table[Cards::WinnerOfSet(played, 4, state_.trump)].first;
        ++state_.setsWon[static_cast<std::size_t>(closed.winner)];
        state_.sets.push_back(closed);
        // Emptied only after the winner has been read from it; an empty table is also what makes
        // the next card count as a lead.
        state_.table.clear();
        state_.leader = closed.winner;
        state_.toAct = closed.winner;
        // Overrides the winner's lead just set: after the last set nobody is to act, and -1
        // matches no seat.
        if (state_.sets.size() == 13) {
            state_.phase = RoundState::Phase::Done;
            state_.toAct = -1;
            state_.leader = -1;
        }
    }

    RoundState state_;
    bool firstPass_ = true;
    std::vector<int> queue_;  ///< the outbid seats, asked again in this order
};

/// Replays the first `count` decisions.
std::optional<RoundState> Replay(const RoundRecord& round, std::size_t count, std::string* error) {
    Referee referee;
    std::string why;
    if (!referee.Deal(round, why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    // A count past the end replays the whole round, and 0 gives the state just after the deal.
    const std::size_t last = std::min(count, round.decisions.size());
    for (std::size_t i = 0; i < last; ++i) {
        if (!referee.Take(round.decisions[i], why)) {
            // Decisions are numbered from 0 here, as indexes into the record, whereas the game
            // check numbers its rounds from 1.
            if (error) *error = "decision " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
    }
    return referee.state();
}

/// The score of a finished round added to `score`; the sets the declaring side took.
int AddRound(const RoundState& done, GameScore& score) {
    // Needs a finished round: the declarer must be known, and both sides' sets then add up to 13.
    const bool usBid = IsUs(done.declarer);
    const int usSets = done.setsWon[0] + done.setsWon[2];
    const int themSets = done.setsWon[1] + done.setsWon[3];
    const int made = usBid ? usSets : themSets;
    RoundReplay::AddContract(score, usBid, done.contract, made, usBid ? themSets : usSets);
    return made;
}

}  // namespace

namespace RoundReplay {

void AddContract(GameScore& score, bool usBid, int contract, int made, int otherSets) {
    int& bidderScore = usBid ? score.us : score.them;
    int& otherScore = usBid ? score.them : score.us;
    // For a contract of 8 by us, 9 sets made give us 9 and them nothing. With 7 made we lose 8 and
    // they gain their 6.
    if (made < contract) {
        bidderScore -= contract;
        otherScore += otherSets;
    } else {
        bidderScore += made;
    }
    // A total of exactly 50 plays on; 51 ends the game. Both sides are tested because a failed
    // contract can carry the other side over. The flag is only ever set here, so a later drop in
    // score does not reopen the game.
    if (score.us > 50 || score.them > 50) score.gameOver = true;
}

std::optional<RoundState> StateAfter(const RoundRecord& round, std::size_t count, std::string* error) {
    return Replay(round, count, error);
}

bool Check(const RoundRecord& round, std::string* error) {
    // An unfinished round passes as long as every decision so far follows the rules.
    return Replay(round, round.decisions.size(), error).has_value();
}

bool Check(const GameRecord& game, std::string* error) {
    GameScore score;
    for (std::size_t r = 0; r < game.rounds.size(); ++r) {
        const RoundRecord& round = game.rounds[r];
        const std::string where = "round " + std::to_string(r + 1) + ": ";
        auto refuse = [&](const std::string& why) {
            if (error) *error = where + why;
            return false;
        };
        // Tested at the top of the next round, so the round that ends the game is accepted and one
        // dealt after it is refused, even if it holds no decisions.
        if (score.gameOver) return refuse("dealt after the game was over");
        // The deal starts at seat 0 and moves one seat per round, so the fifth round is seat 0's
        // again.
        const int dealer = static_cast<int>(r % 4);
        if (round.dealer != dealer)
            return refuse("dealt by seat " + std::to_string(round.dealer) + ", but it is seat " +
                          std::to_string(dealer) + "'s deal");
        std::string why;
        const std::optional<RoundState> state = Replay(round, round.decisions.size(), &why);
        if (!state) return refuse(why);
        if (state->phase != RoundState::Phase::Done) {
            // Only the last round may be in progress. It has no score to add yet.
            if (r + 1 < game.rounds.size()) return refuse("not finished, yet another round follows");
            continue;
        }
        AddRound(*state, score);
    }
    return true;
}

GameScore ScoreAfter(const GameRecord& game, std::size_t rounds) {
    GameScore score;
    const std::size_t last = std::min(rounds, game.rounds.size());
    for (std::size_t r = 0; r < last; ++r) {
        const RoundRecord& round = game.rounds[r];
        const std::optional<RoundState> state = Replay(round, round.decisions.size(), nullptr);
        // A round that is refused or unfinished adds nothing, and the sum goes on with the next
        // one; use Check first where that matters.
        if (state && state->phase == RoundState::Phase::Done) AddRound(*state, score);
    }
    return score;
}

std::optional<std::size_t> HumanCardInOpenSet(const RoundRecord& round, std::size_t count) {
    const std::optional<RoundState> state = Replay(round, count, nullptr);
    // Outside the play no set is open. A set closed by its fourth card has also left the table, so
    // nothing is found right after it, even if the human played that card.
    if (!state || state->phase != RoundState::Phase::Playing) return std::nullopt;
    // The cards on the table are the last decisions taken, in the order played.
    const std::size_t taken = std::min(count, round.decisions.size());
    // The table's first card is decision `taken` minus the table's size. With 16 decisions taken
    // and three cards out, these are decisions 13 to 15, and a human who played second gives 16 -
    // 3 + 1 = 14.
    for (std::size_t i = 0; i < state->table.size(); ++i)
        if (state->table[i].first == 0) return taken - state->table.size() + i;
    return std::nullopt;
}

void PrintTrace(const GameRecord& game, std::ostream& out) {
    GameScore score;
    for (std::size_t r = 0; r < game.rounds.size(); ++r) {
        const RoundRecord& round = game.rounds[r];
        out << "round " << (r + 1) << " dealer " << round.dealer << '\n';
        // The hands in dealing order: from the dealer's right round to the dealer.
        for (int k = 1; k <= 4; ++k) {
            const int seat = (round.dealer + k) % 4;
            out << "hand " << seat;
            // The hands are printed before Deal has checked the dealer, and % keeps the sign of a
            // negative number: a dealer of -2 gives seat -1, which the mask turns into index 3.
            for (const std::string& card : round.hands[static_cast<std::size_t>(seat & 3)]) out << ' ' << card;
            out << '\n';
        }
        Referee referee;
        std::string why;
        // A broken record ends the trace without a message, here and at a refused decision; the
        // lines already written stay.
        if (!referee.Deal(round, why)) return;
        for (const RoundDecision& d : round.decisions) {
            // The count is copied out before Take, since state() returns a reference to the state
            // Take changes. A higher count afterwards means this decision closed a set.
            const std::size_t setsBefore = referee.state().sets.size();
            if (!referee.Take(d, why)) return;
            switch (d.kind) {
                case RoundDecision::Kind::Bid: out << "bid " << d.seat << ' ' << d.bid << '\n'; break;
                case RoundDecision::Kind::Trump:
                    out << "trump " << d.seat << ' ' << Cards::SignName(d.trump) << ' ' << d.bid << '\n';
                    break;
                case RoundDecision::Kind::Card: out << "play " << d.seat << ' ' << d.card << '\n'; break;
            }
            const RoundState& state = referee.state();
            if (state.sets.size() == setsBefore) continue;
            out << "set " << state.sets.size() << ' ' << state.sets.back().winner << '\n';
            if (state.phase != RoundState::Phase::Done) continue;
            const int made = AddRound(state, score);
            out << "score " << (r + 1) << ' ' << state.declarer << ' ' << state.contract << ' ' << made << ' '
                << score.us << ' ' << score.them << '\n';
            if (score.gameOver) out << "gameover " << score.us << ' ' << score.them << '\n';
        }
        // Rounds recorded after the end of the game are not printed.
        if (score.gameOver) return;
    }
}

}  // namespace RoundReplay
