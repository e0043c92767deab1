/*
 * Turns round and game records into JSON and rebuilds them from JSON that may be malformed.
 * Writing is a plain walk over the record, without checks. Reading goes down the same tree through
 * small checkers, each given the path of its value; the first that fails throws Refused, and the
 * half-built record is dropped as the stack unwinds. Reading, wrapped around both public readers,
 * turns that exception into an empty optional and a message, so no Refused leaves here. The two
 * directions agree on member names and array positions by hand only, so a change to one needs the
 * matching change in the other.
 */
#include "RecordJson.h"

#include "core/DealNumber.h"

using nlohmann::json;

namespace {

/// A failed read: where (a member's path, as "rounds[2].decisions[5].card") and why.
struct Refused {
    // Reading joins the two with a space, as in "rounds[2].dealer" and "is not from 0 to 3", so a
    // new reason must start with its verb.
    std::string where, why;
};

std::string SeedText(std::uint64_t seed) { return std::to_string(seed); }

// PositionAt reads these two by index, so their order, seed before draws, is part of the form.
json PositionJson(const Random::Position& p) { return json::array({SeedText(p.seed), p.draws}); }

// Serves both the writer and TrumpAt, so a name that is written is also one that is recognised.
const char* TrumpName(CardSigns sign) { return Cards::SignName(sign); }

// ---------------------------------------------------------------- reading, member by member

const json& Member(const json& object, const char* name, const std::string& where) {
    // The result refers into the caller's document and is valid only as long as that is. An absent
    // member is refused even where null is allowed, as for "deal".
    const auto it = object.find(name);
    if (it == object.end()) throw Refused{where, std::string("has no \"") + name + "\""};
    return *it;
}

const json& ObjectAt(const json& j, const std::string& where) {
    if (!j.is_object()) throw Refused{where, "is not an object"};
    return j;
}

// A size of 0 means any length, not an empty array; callers that pass it set their own limit where
// they need one. Any other size must match exactly, which is what makes the fixed indexes used
// after the call valid.
const json& ArrayAt(const json& j, const std::string& where, std::size_t size) {
    if (!j.is_array()) throw Refused{where, "is not an array"};
    if (size != 0 && j.size() != size) throw Refused{where, "does not hold " + std::to_string(size) + " values"};
    return j;
}

// Both bounds are inclusive. lo must not be above 0 nor hi below 0, since an unsigned value is
// tested against hi alone, with hi cast to unsigned.
std::int64_t IntAt(const json& j, const std::string& where, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number_integer()) throw Refused{where, "is not a whole number"};
    // The library holds a whole number as signed or unsigned. An unsigned one is compared as it
    // is, because a value of 2^63 or more would turn negative if it were read as signed first.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                               : j.get<std::int64_t>() < lo || j.get<std::int64_t>() > hi)
        throw Refused{where, "is not from " + std::to_string(lo) + " to " + std::to_string(hi)};
    return j.get<std::int64_t>();
}

int SeatAt(const json& j, const std::string& where) { return static_cast<int>(IntAt(j, where, 0, 3)); }

const std::string& StringAt(const json& j, const std::string& where) {
    if (!j.is_string()) throw Refused{where, "is not a string"};
    return j.get_ref<const std::string&>();
}

/// A seed written as a decimal string of at most 20 digits, up to 2^64 - 1.
std::uint64_t SeedAt(const json& j, const std::string& where) {
    const std::string& text = StringAt(j, where);
    if (text.empty() || text.size() > 20) throw Refused{where, "is not a seed (1 to 20 decimal digits)"};
    std::uint64_t seed = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw Refused{where, "is not a seed (1 to 20 decimal digits)"};
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. With
        // 1844674407370955161 read so far, a last digit 5 gives the limit 1844674407370955161 and
        // passes as 2^64 - 1; a 6 gives the limit 1844674407370955160 and is refused.
        if (seed > (UINT64_MAX - digit) / 10) throw Refused{where, "is a seed past 64 bits"};
        seed = seed * 10 + digit;
    }
    return seed;
}

Random::Position PositionAt(const json& j, const std::string& where) {
    ArrayAt(j, where, 2);
    Random::Position p;
    p.seed = SeedAt(j[0], where + "[0]");
    const json& draws = j[1];
    // A count held as signed is accepted if it is not negative. The sign is looked at before the
    // unsigned read below, which would make a huge count of -1.
    if (!draws.is_number_integer() || (!draws.is_number_unsigned() && draws.get<std::int64_t>() < 0))
        throw Refused{where + "[1]", "is not a count of draws"};
    p.draws = draws.get<std::uint64_t>();
    if (p.draws > RecordJson::kMaxDraws)
        throw Refused{where + "[1]", "is past " + std::to_string(RecordJson::kMaxDraws) + " draws"};
    return p;
}

CardSigns TrumpAt(const json& j, const std::string& where) {
    const std::string& name = StringAt(j, where);
    for (CardSigns sign : {CardSigns::Hearts, CardSigns::Diamonds, CardSigns::Spades, CardSigns::Clubs})
        if (name == TrumpName(sign)) return sign;
    throw Refused{where, "is not Hearts, Diamonds, Spades or Clubs"};
}

/// A card's string as the record keeps it; the game's rules say later whether it is held.
std::string CardAt(const json& j, const std::string& where) {
    const std::string& card = StringAt(j, where);
    // Only the length is bounded: "h14" just fits, and an empty or unknown string passes.
    if (card.size() > 3) throw Refused{where, "is longer than a card"};
    return card;
}

RoundDecision DecisionAt(const json& j, const std::string& where) {
    ObjectAt(j, where);
    // Counts the members instead of taking the first one found, so that an entry with both a bid
    // and a card is refused, not read as a bid.
    const int kinds = static_cast<int>(j.contains("bid")) + static_cast<int>(j.contains("trump")) +
                      static_cast<int>(j.contains("card"));
    if (kinds != 1) throw Refused{where, "is not one of a bid, a trump or a card"};
    RoundDecision d;
    if (j.contains("bid")) {
        const std::string at = where + ".bid";
        const json& bid = ArrayAt(j["bid"], at, 2);
        d = RoundDecision::OfBid(SeatAt(bid[0], at + "[0]"), static_cast<int>(IntAt(bid[1], at + "[1]", 0, 13)));
    } else if (j.contains("trump")) {
        const std::string at = where + ".trump";
        const json& trump = ArrayAt(j["trump"], at, 3);
        d = RoundDecision::OfTrump(SeatAt(trump[0], at + "[0]"), TrumpAt(trump[1], at + "[1]"),
                                   static_cast<int>(IntAt(trump[2], at + "[2]", 0, 13)));
    } else {
        const std::string at = where + ".card";
        const json& card = ArrayAt(j["card"], at, 2);
        d = RoundDecision::OfCard(SeatAt(card[0], at + "[0]"), CardAt(card[1], at + "[1]"));
    }
    // Read for all three kinds alike: the generator's position belongs to the decision, not to
    // what was decided.
    d.after = PositionAt(Member(j, "rng", where), where + ".rng");
    return d;
}

RoundRecord RoundAt(const json& j, const std::string& where) {
    ObjectAt(j, where);
    RoundRecord round;
    round.dealer = SeatAt(Member(j, "dealer", where), where + ".dealer");
    const json& deal = Member(j, "deal", where);
    // Null leaves dealSeed empty, which ToJson writes as null again. Anything else must be a
    // string that DealNumber can turn back into a seed.
    if (!deal.is_null()) {
        const std::optional<std::uint64_t> seed = DealNumber::Seed(StringAt(deal, where + ".deal"));
        if (!seed) throw Refused{where + ".deal", "is not a deal's number"};
        round.dealSeed = seed;
    }
    const json& replayed = Member(j, "replayed", where);
    if (!replayed.is_boolean()) throw Refused{where + ".replayed", "is not true or false"};
    round.replayedDeal = replayed.get<bool>();
    const std::string handsAt = where + ".hands";
    const json& hands = ArrayAt(Member(j, "hands", where), handsAt, 4);
    for (std::size_t s = 0; s < 4; ++s) {
        const std::string at = handsAt + "[" + std::to_string(s) + "]";
        // Hands may differ in length and may be empty, so only the upper limit of 13 is checked;
        // four hands in all are already certain here.
        const json& hand = ArrayAt(hands[s], at, 0);
        if (hand.size() > 13) throw Refused{at, "holds more than 13 cards"};
        for (std::size_t c = 0; c < hand.size(); ++c)
            round.hands[s].push_back(CardAt(hand[c], at + "[" + std::to_string(c) + "]"));
    }
    round.dealt = PositionAt(Member(j, "dealt", where), where + ".dealt");
    const std::string decisionsAt = where + ".decisions";
    const json& decisions = ArrayAt(Member(j, "decisions", where), decisionsAt, 0);
    // A round takes a dozen bids at most (a seat is asked again only once outbid, and every
    // raise is above the last), the trump and 52 cards; the rules count them exactly, this only
    // keeps a file from making a record without end.
    if (decisions.size() > 200) throw Refused{decisionsAt, "holds more decisions than a round has"};
    for (std::size_t i = 0; i < decisions.size(); ++i)
        round.decisions.push_back(DecisionAt(decisions[i], decisionsAt + "[" + std::to_string(i) + "]"));
    return round;
}

// Runs a reader and gives its result, or nothing if it threw. On success the error text is left as
// it was, so callers must judge by the optional and not by the text. Exceptions other than the two
// kinds caught here pass through.
template <class Read>
auto Reading(Read read, std::string* error) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Refused& refused) {
        if (error) *error = refused.where + " " + refused.why;
    } catch (const json::exception& e) {
        if (error) *error = std::string("the record cannot be read: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace

namespace RecordJson {

json ToJson(const RoundRecord& round) {
    json hands = json::array();
    for (const CardList& hand : round.hands) hands.push_back(hand);
    json decisions = json::array();
    for (const RoundDecision& d : round.decisions) {
        json one = json::object();
        // Each case writes exactly one of the three members, as DecisionAt demands. A new kind
        // needs a case here and a branch there, or its entry would hold only "rng" and be refused
        // on reading.
        switch (d.kind) {
            case RoundDecision::Kind::Bid: one["bid"] = json::array({d.seat, d.bid}); break;
            case RoundDecision::Kind::Trump: one["trump"] = json::array({d.seat, TrumpName(d.trump), d.bid}); break;
            case RoundDecision::Kind::Card: one["card"] = json::array({d.seat, d.card}); break;
        }
        one["rng"] = PositionJson(d.after);
        decisions.push_back(std::move(one));
    }
    json j = json::object();
    j["dealer"] = round.dealer;
    // Both branches are wrapped in json because the two sides of the conditional need one common
    // type.
    j["deal"] = round.dealSeed ? json(DealNumber::Text(*round.dealSeed)) : json(nullptr);
    j["replayed"] = round.replayedDeal;
    j["hands"] = std::move(hands);
    j["dealt"] = PositionJson(round.dealt);
    j["decisions"] = std::move(decisions);
    return j;
}

json ToJson(const GameRecord& game) {
    json rounds = json::array();
    for (const RoundRecord& round : game.rounds) rounds.push_back(ToJson(round));
    // The doubled braces make an object with one member: the library takes a list of pairs that
    // start with a string as an object.
    return json{{"rounds", std::move(rounds)}};
}

std::optional<RoundRecord> RoundFromJson(const json& j, std::string* error) {
    // A lone round has no index, so its messages start with "the round", as in "the round.dealer
    // is not a whole number".
    return Reading([&] { return RoundAt(j, "the round"); }, error);
}

std::optional<GameRecord> GameFromJson(const json& j, std::string* error) {
    return Reading(
        [&] {
            ObjectAt(j, "the game");
            GameRecord game;
            // Paths below start at "rounds" and leave out "the game", which appears only when the
            // outer value is no object or has no such member. An empty list of rounds is accepted.
            const json& rounds = ArrayAt(Member(j, "rounds", "the game"), "rounds", 0);
            for (std::size_t r = 0; r < rounds.size(); ++r)
                game.rounds.push_back(RoundAt(rounds[r], "rounds[" + std::to_string(r) + "]"));
            return game;
        },
        error);
}

}  // namespace RecordJson
