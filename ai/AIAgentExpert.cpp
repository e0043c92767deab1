/*
 * Turns the state of the table into a self-contained question and has ExpertMind answer it.
 * Knowledge gathers the hand, bids, trump, played cards and scores; the Ask methods wrap it for
 * one kind of decision, and Think works from that copy alone. PickCard, MakeBid and PickTarneeb
 * chain the two steps on the calling thread. The hand comes from the list pointer set by
 * CalculateHCP, so that call has to come before any question.
 */
#include "AIAgentExpert.h"

#include "core/PlayingSigns.h"
#include "core/StatsCenter.h"
#include "platform/Debug.h"

#include <algorithm>
#include <exception>

namespace {

DoubleDummy::Card CardOf(const std::string& card) { return {Cards::SignOf(card), Cards::RankOf(card)}; }

}  // namespace

IParticipant* AIAgentExpert::SeatNumbered(int number) const {
    for (IParticipant* seat : {me, partner, defenderRight, defenderLeft})
        if (seat != nullptr && seat->PlayerNumber() == number) return seat;
    return nullptr;
}

ExpertKnowledge AIAgentExpert::Knowledge(int numberOfThrownCards) const {
    ExpertKnowledge k;
    k.seat = me != nullptr ? me->PlayerNumber() : 0;
    if (hand != nullptr)
        for (const std::string& card : *hand) {
            const DoubleDummy::Card c = CardOf(card);
            if (c.suit == CardSigns::NoSign) continue;
            // A holding is a bit set indexed by rank: ace and ten of a suit set bits 14 and 10,
            // giving 16384 + 1024 = 17408. The cast narrows the wider result of the OR back to
            // Holding.
            k.own[static_cast<int>(c.suit)] = static_cast<DoubleDummy::Holding>(k.own[static_cast<int>(c.suit)] | (1u << c.rank));
        }

    // The bids on show; the bidding's winner is the one highest of them (only a greater bid
    // beats the standing one, so it is never shared).
    int best = 0;
    for (int s = 0; s < 4; ++s) {
        const IParticipant* seat = SeatNumbered(s);
        k.bids[s] = seat != nullptr ? seat->CurrentBid() : 0;
        if (k.bids[s] > best) {
            best = k.bids[s];
            k.declarer = s;
        }
    }
    k.trump = PlayingSigns::currentTarneebSign;

    // The completed sets: the shared record holds each set's cards seat 0 first; the declarer led
    // the first set and each set's winner led the next.
    int leader = k.declarer >= 0 ? k.declarer : 0;
    const CardList& record = thrownSoFar;
    // Only whole groups of four are replayed; a shorter remainder is left out.
    for (std::size_t start = 0; start + 4 <= record.size(); start += 4) {
        Cards::PlayedCard set[4];
        for (int i = 0; i < 4; ++i) {
            // The record is indexed by seat, but set[] is filled in playing order. With seat 2
            // leading, i runs over seats 2, 3, 0, 1.
            const int seat = (leader + i) % 4;
            const DoubleDummy::Card c = CardOf(record[start + seat]);
            set[i] = {c.suit, c.rank};
            k.completed.push_back({seat, c});
        }
        // WinnerOfSet gives a position in playing order, not a seat. If seat 2 led and position 3
        // won, the next leader is (2 + 3) % 4 = 1.
        leader = (leader + static_cast<int>(Cards::WinnerOfSet(set, 4, k.trump))) % 4;
    }

    // The set in progress, from its leader up to this seat.
    const int onTable = numberOfThrownCards < 0 ? 0 : numberOfThrownCards > 3 ? 3 : numberOfThrownCards;
    // Counts back from this seat; the + 4 keeps the value from going negative. For seat 1 with two
    // cards down, (1 - 2 + 4) % 4 = 3, so the cards are those of seats 3 and 0.
    k.leader = (k.seat - onTable + 4) % 4;
    for (int i = 0; i < onTable; ++i) {
        const IParticipant* seat = SeatNumbered((k.leader + i) % 4);
        if (seat == nullptr) continue;
        k.onTable.push_back({seat->CurrentThrownCardSign(), seat->CurrentThrownCardNumber()});
    }

    // Even seats are partners and own the "us" score; odd seats see the two scores swapped.
    const bool us = k.seat % 2 == 0;
    k.ourScore = us ? StatsCenter::usOverallScore : StatsCenter::themOverallScore;
    k.theirScore = us ? StatsCenter::themOverallScore : StatsCenter::usOverallScore;
    return k;
}

ExpertQuestion AIAgentExpert::AskBid(int highestBid, bool canPass) const {
    ExpertQuestion q{ExpertQuestion::Kind::Bid, Knowledge(0), settings_};
    // A bid is decided without played cards, so whatever Knowledge replayed from the shared record
    // is dropped.
    q.knowledge.completed.clear();
    q.knowledge.onTable.clear();
    q.knowledge.highestBid = highestBid;
    q.knowledge.canPass = canPass;
    return q;
}

ExpertQuestion AIAgentExpert::AskTrump() const {
    ExpertQuestion q{ExpertQuestion::Kind::Trump, Knowledge(0), settings_};
    q.knowledge.completed.clear();
    q.knowledge.onTable.clear();
    // The seat naming the trump is the declarer, so this replaces what Knowledge derived from the
    // bids.
    q.knowledge.declarer = q.knowledge.seat;
    return q;
}

// The suit argument is ignored because the led card is already the first entry of onTable.
ExpertQuestion AIAgentExpert::AskCard(CardSigns, int numberOfThrownCards) const {
    return {ExpertQuestion::Kind::Card, Knowledge(numberOfThrownCards), settings_};
}

bool AIAgentExpert::CanThink() {
    // The static local runs the load once and keeps its result, so the error is logged at most
    // once.
    static const bool can = [] {
        const std::string& missing = DoubleDummy::Load();
        if (missing.empty()) return true;
        Debug::LogError("Expert: " + missing + "; the Expert seats play Hard instead");
        return false;
    }();
    return can;
}

ExpertAnswer AIAgentExpert::Think(const ExpertQuestion& q, ExpertMind::Cancel cancel) {
    ExpertAnswer answer;
    try {
        switch (q.kind) {
            case ExpertQuestion::Kind::Bid: answer.bid = ExpertMind::ChooseBid(q.knowledge, q.settings, cancel); break;
            case ExpertQuestion::Kind::Trump: answer.trump = ExpertMind::ChooseTrump(q.knowledge, q.settings, cancel); break;
            case ExpertQuestion::Kind::Card: answer.card = ExpertMind::ChooseCard(q.knowledge, q.settings, cancel); break;
        }
    } catch (const std::exception& e) {
        // The solver refused a position (it never should): log it and answer by the rules alone,
        // the least bid, hearts, the first legal card, so that the table goes on.
        Debug::LogError(std::string("Expert: ") + e.what());
        // Over a standing 8 the least bid is 9. Over 13 it would be 14, beyond the top bid, so the
        // answer becomes 0.
        const int lowest = std::max(7, q.knowledge.highestBid + 1);
        answer.bid = q.knowledge.canPass || lowest > 13 ? 0 : lowest;
        answer.trump = CardSigns::Hearts;
        const auto legal = ExpertMind::LegalCards(q.knowledge);
        answer.card = legal.empty() ? std::string() : DoubleDummy::CardString(legal.front());
    }
    return answer;
}

std::string AIAgentExpert::PickCard(const CardList&, CardSigns currentPlayingSign, int numberOfThrownCards) {
    return Think(AskCard(currentPlayingSign, numberOfThrownCards)).card;
}

std::string AIAgentExpert::FirstToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    // The empty hand is harmless: PickCard ignores that argument and Knowledge reads the hand
    // through the stored pointer.
    return PickCard({}, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentExpert::SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return PickCard({}, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentExpert::ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return PickCard({}, currentPlayingSign, numberOfThrownCards);
}

std::string AIAgentExpert::FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) {
    return PickCard({}, currentPlayingSign, numberOfThrownCards);
}

int AIAgentExpert::MakeBid(int highestBid, bool canPass) { return Think(AskBid(highestBid, canPass)).bid; }

CardSigns AIAgentExpert::PickTarneeb() {
    // The base version is not called, so the flag has to be set here as well.
    isDeclarer = true;
    return Think(AskTrump()).trump;
}
