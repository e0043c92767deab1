// RoundRecord: one round as the game played it, enough to play it again exactly: the dealer,
// the four hands as dealt, the deal's number (when the deck shuffled it from a seed), where the
// shared generator stood once the cards were dealt, and every decision in the order the referee
// took it (each bid or pass, the trump, each card with its seat), each with where the
// generator stood just after it. The referee (GameMind) writes it as the round goes; the game's
// save, the resume, undo, the review, the simulator's trace and its export all read this one
// record. GameRecord is a whole game of them.
//
// What a record means is plain data here; the rules that read it (whose turn, the hands and
// the table at any point, the winner of each set, the scores) are in flow/RoundReplay.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CardSigns.h"
#include "Cards.h"
#include "platform/Random.h"

struct RoundDecision {
    enum class Kind : std::uint8_t { Bid, Trump, Card };

    Kind kind = Kind::Bid;
    int seat = 0;
    /// Bid: the bid, 0 for a pass (7 to 13 otherwise). Trump: the declarer's bid.
    int bid = 0;
    /// Trump: the suit named.
    CardSigns trump = CardSigns::NoSign;
    /// Card: the card played ("h14", "s2", ...).
    std::string card;
    /// The shared generator just after the referee took this decision.
    Random::Position after;

    static RoundDecision OfBid(int seat, int bid) { return {Kind::Bid, seat, bid, CardSigns::NoSign, {}, {}}; }
    static RoundDecision OfTrump(int seat, CardSigns trump, int bid) { return {Kind::Trump, seat, bid, trump, {}, {}}; }
    /// The card is copied straight into the decision (a card string is short: a view of it costs
    /// no more to pass than a string, and spares a move).
    static RoundDecision OfCard(int seat, std::string_view card) {
        return {Kind::Card, seat, 0, CardSigns::NoSign, std::string(card), {}};
    }

    /// The kind in words, as a message names it: "a bid", "the trump", "a card".
    static const char* KindName(Kind kind) {
        switch (kind) {
            case Kind::Bid: return "a bid";
            case Kind::Trump: return "the trump";
            case Kind::Card: return "a card";
        }
        return "a decision";
    }

    friend bool operator==(const RoundDecision&, const RoundDecision&) = default;
};

struct RoundRecord {
    int dealer = 0;
    /// Each seat's 13 cards as dealt to it, in the order the seat holds them (sorted), seats 0
    /// to 3.
    std::array<CardList, 4> hands;
    /// The deal's number: the seed the deck shuffled with; none for a deal handed whole.
    std::optional<std::uint64_t> dealSeed;
    /// The deal was "replay this deal" of an earlier one (not counted in the statistics).
    bool replayedDeal = false;
    /// The shared generator once the four hands were dealt.
    Random::Position dealt;
    std::vector<RoundDecision> decisions;

    friend bool operator==(const RoundRecord&, const RoundRecord&) = default;
};

/// A game: its rounds in order, the last one possibly unfinished. The first round is dealt by
/// seat 0 and each next by the seat on the right of the one before (seat + 1); the scores
/// follow from the rounds (flow/RoundReplay.h).
struct GameRecord {
    std::vector<RoundRecord> rounds;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};
