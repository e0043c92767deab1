/*
 * Picks a card, a bid or a trump for one seat by guessing the hidden hands many times and solving
 * each guess exactly. What the seat knows is turned into facts (cards played, voids, hand sizes,
 * floors from bids), a sampler deals worlds that fit them, and the double-dummy solver plays each
 * world out. The sets found are turned into round points by RoundValue and summed or averaged over
 * the worlds, and the best total wins. The random seed comes from the settings, the kind of
 * decision and a fingerprint of the knowledge. Cancelling stops between worlds, and the decision
 * then rests on the worlds already solved.
 */
#include "ExpertMind.h"

#include "core/Cards.h"

#include <algorithm>
#include <cmath>

namespace {

using DoubleDummy::Card;
using DoubleDummy::Holding;

int Count(Holding h) { return __builtin_popcount(static_cast<unsigned>(h)); }

// The suit must be one of the four real ones, since it indexes the hand. Adding a card twice
// changes nothing.
void Add(SuitHoldings& hand, const Card& card) {
    const int suit = static_cast<int>(card.suit);
    hand[suit] = static_cast<Holding>(hand[suit] | (1u << card.rank));
}

// Partners sit opposite: seats 0 and 2 against 1 and 3.
bool SameSide(int a, int b) { return (a % 2) == (b % 2); }

// Mixes one value into a fingerprint (splitmix64's finaliser over a running sum).
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // The added constant keeps a zero value from leaving a zero h at zero, which the shifts and
    // multiplications below could not change.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

// Decision kinds, mixed into the seed so a bid and a card never share their worlds by accident.
enum Kind : std::uint64_t { kCard = 1, kBid = 2, kTrump = 3 };

// The position of one world for the decision in progress.
DoubleDummy::Position PositionOf(const ExpertKnowledge& k, const World& world) {
    DoubleDummy::Position p;
    p.holdings = world;
    p.trump = k.trump;
    p.leader = k.leader;
    p.onTable = k.onTable;
    return p;
}

// The standing contract: the declarer's bid and whether the seat's side holds it.
struct Contract {
    int bid = 0;
    bool ours = false;
};

// With no declarer the bid is 0 and not ours, so RoundValue gives minus their sets and card play
// simply aims for as many sets as possible.
Contract ContractOf(const ExpertKnowledge& k) {
    if (k.declarer < 0) return {};
    return {k.bids[k.declarer], SameSide(k.declarer, k.seat)};
}

// Gives each card its own number from 0 (two of hearts) to 51 (ace of clubs): suit 3 and rank 14
// make 39 + 12.
int Index(const Card& c) { return static_cast<int>(c.suit) * 13 + (c.rank - 2); }

// The value of declaring `bid` with our sets per world in `sets`.
double DeclareValue(const std::vector<int>& sets, int bid) {
    if (sets.empty()) return 0;
    double sum = 0;
    for (int s : sets) sum += ExpertMind::RoundValue(s, bid, true);
    return sum / static_cast<double>(sets.size());
}

// One trump's sets over the worlds, one entry per world. The 13 sets of a round are shared out, so
// a row of 5 for us reads as 8 for them.
std::vector<int> Column(const TrumpEstimate& e, int suit, bool theirs) {
    std::vector<int> column;
    for (const auto& row : e.tricks) column.push_back(theirs ? 13 - row[suit] : row[suit]);
    return column;
}

}  // namespace

// ------------------------------------------------------------------ settings and knowledge

int ExpertSettings::WorldsForCard(int unplayed) const {
    // ChooseCard counts only completed sets as played, so all four seats of a set get the same
    // number of worlds: 52 in the first set, 48 in the second, 44 in the third, 40 and below
    // later.
    if (unplayed > 48) return worldsFirstSet;
    if (unplayed > 44) return worldsSecondSet;
    if (unplayed > 40) return worldsThirdSet;
    return worldsLater;
}

// Scales only the world counts; the seed and the bid margin are copied as they are. A count never
// falls below 1: 4 scaled by 0.1 rounds to 0 and becomes 1.
ExpertSettings ExpertSettings::Scaled(double factor) const {
    auto scale = [&](int n) { return std::max(1, static_cast<int>(std::lround(n * factor))); };
    ExpertSettings s = *this;
    s.worldsFirstSet = scale(worldsFirstSet);
    s.worldsSecondSet = scale(worldsSecondSet);
    s.worldsThirdSet = scale(worldsThirdSet);
    s.worldsLater = scale(worldsLater);
    s.worldsBid = scale(worldsBid);
    s.worldsTrump = scale(worldsTrump);
    return s;
}

std::uint64_t ExpertKnowledge::Fingerprint() const {
    std::uint64_t h = Mix(0, static_cast<std::uint64_t>(seat));
    for (Holding suit : own) h = Mix(h, suit);
    // A card's index stays below 64, so seat and card cannot run into each other: seat 2 with card
    // 51 gives 179.
    for (const Play& p : completed) h = Mix(h, static_cast<std::uint64_t>(p.seat * 64 + Index(p.card)));
    h = Mix(h, static_cast<std::uint64_t>(leader));
    for (const Card& c : onTable) h = Mix(h, static_cast<std::uint64_t>(Index(c)));
    h = Mix(h, static_cast<std::uint64_t>(trump));
    // Shifted by one so that a declarer of -1, meaning none, mixes in as 0.
    h = Mix(h, static_cast<std::uint64_t>(declarer + 1));
    for (int b : bids) h = Mix(h, static_cast<std::uint64_t>(b));
    h = Mix(h, static_cast<std::uint64_t>(highestBid * 2 + (canPass ? 1 : 0)));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(ourScore)));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(theirScore)));
    return h;
}

double TrumpEstimate::Mean(CardSigns suit) const {
    if (tricks.empty()) return 0;
    double sum = 0;
    for (const auto& row : tricks) sum += row[static_cast<int>(suit)];
    return sum / static_cast<double>(tricks.size());
}

// ------------------------------------------------------------------ facts

int ExpertMind::PointsShownByBid(int bid) {
    // Loose floors under what a bid of each height takes: a bid of 7 may be the forced dealer's.
    switch (bid) {
        case 8: return 11;
        case 9: return 14;
        case 10: return 18;
        case 11: return 22;
        case 12: return 26;
        case 13: return 30;
        // A bid of 0, which ChooseBid returns for a pass, also lands here and puts no floor under
        // the hand.
        default: return 0;
    }
}

KnownFacts ExpertMind::FactsFor(const ExpertKnowledge& k) {
    KnownFacts facts;
    facts.seat = k.seat;
    facts.own = k.own;
    std::array<int, 4> playedCount{};

    // Completed sets: four cards each, the first led; a card of another suit shows a void.
    for (std::size_t i = 0; i < k.completed.size(); ++i) {
        const ExpertKnowledge::Play& play = k.completed[i];
        Add(facts.seats[play.seat].played, play.card);
        ++playedCount[play.seat];
        // Steps back to the first card of the same set: card 6 belongs to the set that starts at
        // 4. This needs whole sets of four in playing order.
        const CardSigns led = k.completed[i - i % 4].card.suit;
        if (play.card.suit != led) facts.seats[play.seat].voidIn[static_cast<int>(led)] = true;
    }
    for (std::size_t i = 0; i < k.onTable.size(); ++i) {
        const int seat = (k.leader + static_cast<int>(i)) % 4;
        Add(facts.seats[seat].played, k.onTable[i]);
        ++playedCount[seat];
        if (k.onTable[i].suit != k.onTable[0].suit)
            facts.seats[seat].voidIn[static_cast<int>(k.onTable[0].suit)] = true;
    }

    SuitHoldings seen = k.own;
    for (int s = 0; s < 4; ++s)
        for (int suit = 0; suit < 4; ++suit) seen[suit] = static_cast<Holding>(seen[suit] | facts.seats[s].played[suit]);
    // The mask keeps bits 2 to 14, the real ranks; the inversion would otherwise also set bits 0,
    // 1 and 15 as cards.
    for (int suit = 0; suit < 4; ++suit) facts.unseen[suit] = static_cast<Holding>(~seen[suit] & 0x7FFC);

    for (int s = 0; s < 4; ++s) {
        facts.seats[s].cards = 13 - playedCount[s];
        if (s != k.seat) facts.seats[s].minPoints = PointsShownByBid(k.bids[s]);
    }
    // The seat's own size is counted from the cards it holds, replacing the 13 less played set in
    // the loop above.
    facts.seats[k.seat].cards = 0;
    for (Holding suit : k.own) facts.seats[k.seat].cards += Count(suit);
    return facts;
}

std::array<int, 2> ExpertMind::SetsWon(const ExpertKnowledge& k) {
    std::array<int, 2> won{};
    for (std::size_t start = 0; start + 4 <= k.completed.size(); start += 4) {
        Cards::PlayedCard set[4];
        for (int i = 0; i < 4; ++i) set[i] = {k.completed[start + i].card.suit, k.completed[start + i].card.rank};
        // WinnerOfSet answers a place within the set, so the seat is read from the play at that
        // place. Entry 0 of the result counts our side's sets, entry 1 theirs.
        const int winner = k.completed[start + Cards::WinnerOfSet(set, 4, k.trump)].seat;
        ++won[SameSide(winner, k.seat) ? 0 : 1];
    }
    return won;
}

std::vector<Card> ExpertMind::LegalCards(const ExpertKnowledge& k) {
    std::vector<Card> legal;
    int only = -1;
    // A seat holding the led suit must follow it; one that leads or is void may play its whole
    // hand.
    if (!k.onTable.empty() && k.own[static_cast<int>(k.onTable[0].suit)] != 0) only = static_cast<int>(k.onTable[0].suit);
    for (int suit = 0; suit < 4; ++suit) {
        if (only >= 0 && suit != only) continue;
        for (int rank = 2; rank <= 14; ++rank)
            if (k.own[suit] & (1u << rank)) legal.push_back({static_cast<CardSigns>(suit), rank});
    }
    return legal;
}

// Points from our side's view. If we bid 9, taking 10 gives 10, while taking 7 gives -9 - 6 = -15.
// If they bid 9, our 4 sets let them make it for -9, while our 6 hold them to 7 for 9 + 6 = 15.
int ExpertMind::RoundValue(int ourSets, int bid, bool weDeclare) {
    const int theirSets = 13 - ourSets;
    if (weDeclare) return ourSets >= bid ? ourSets : -bid - theirSets;
    return theirSets >= bid ? -theirSets : bid + ourSets;
}

// ------------------------------------------------------------------ card play

std::string ExpertMind::ChooseCard(const ExpertKnowledge& k, const ExpertSettings& settings, Cancel cancel) {
    const std::vector<Card> legal = LegalCards(k);
    if (legal.empty()) return {};
    // A forced card needs no worlds, so neither the sampler nor the solver is used.
    if (legal.size() == 1) return DoubleDummy::CardString(legal.front());

    const Contract contract = ContractOf(k);
    // The solver counts sets only from the one in progress on, while the contract is judged on the
    // whole round, so the sets already won are added to each score.
    const int wonSoFar = SetsWon(k)[0];
    const WorldSampler sampler(FactsFor(k));
    SampleRandom random(Mix(Mix(settings.seed, kCard), k.Fingerprint()));
    const int worlds = settings.WorldsForCard(52 - static_cast<int>(k.completed.size()));

    std::array<double, 52> value{};
    std::array<double, 52> sets{};
    int solved = 0;
    for (int w = 0; w < worlds; ++w) {
        if (cancel && cancel->load()) break;
        World world;
        if (!sampler.Sample(random, world)) break;
        for (const DoubleDummy::CardScore& score : DoubleDummy::SolveEveryCard(PositionOf(k, world))) {
            const int ours = wonSoFar + score.tricks;
            // Sums are enough for comparing, since each solved world scores every legal card.
            value[Index(score.card)] += RoundValue(ours, contract.bid, contract.ours);
            sets[Index(score.card)] += ours;
        }
        ++solved;
    }
    if (solved == 0) return DoubleDummy::CardString(legal.front());

    // Ties go to the lower card: walk from the lowest rank up and take only a strictly better one.
    std::vector<Card> order = legal;
    // The stable sort keeps suit order among equal ranks, so a full tie between suits is settled
    // the same way each time.
    std::stable_sort(order.begin(), order.end(), [](const Card& a, const Card& b) { return a.rank < b.rank; });
    Card best = order.front();
    for (const Card& c : order) {
        const int i = Index(c), b = Index(best);
        if (value[i] > value[b] + 1e-9 || (std::fabs(value[i] - value[b]) <= 1e-9 && sets[i] > sets[b] + 1e-9)) best = c;
    }
    return DoubleDummy::CardString(best);
}

// Takes the seed as given and returns the solver's scores from this set on, without adding sets
// already won. The result is empty when no world can be dealt.
std::vector<DoubleDummy::CardScore> ExpertMind::SolveOneWorld(const ExpertKnowledge& k, std::uint64_t seed) {
    const WorldSampler sampler(FactsFor(k));
    SampleRandom random(seed);
    World world;
    if (!sampler.Sample(random, world)) return {};
    return DoubleDummy::SolveEveryCard(PositionOf(k, world));
}

// ------------------------------------------------------------------ bidding and the trump

TrumpEstimate ExpertMind::EstimateTrumps(const ExpertKnowledge& k, int worlds, std::uint64_t seed, Cancel cancel) {
    TrumpEstimate estimate;
    ExpertKnowledge fresh = k;  // the whole deal still to play, the seat leading
    // With the plays cleared, FactsFor finds no voids and 13 cards in each other hand; the bids
    // stay and still set their floors.
    fresh.completed.clear();
    fresh.onTable.clear();
    fresh.leader = k.seat;
    const WorldSampler sampler(FactsFor(fresh));
    SampleRandom random(seed);
    for (int w = 0; w < worlds; ++w) {
        if (cancel && cancel->load()) break;
        World world;
        if (!sampler.Sample(random, world)) break;
        std::array<int, 4> row{};
        // All four trumps are tried on the same world, so the columns differ by trump and not by
        // luck of the deal.
        for (int suit = 0; suit < 4; ++suit) {
            DoubleDummy::Position p;
            p.holdings = world;
            p.trump = static_cast<CardSigns>(suit);
            p.leader = k.seat;
            row[suit] = DoubleDummy::SolveTricks(p);
        }
        estimate.tricks.push_back(row);
    }
    return estimate;
}

int ExpertMind::ChooseBid(const ExpertKnowledge& k, const ExpertSettings& settings, Cancel cancel) {
    // With no bid standing this is 7, after a 9 it is 10, and after a 13 it is 14, which cannot be
    // bid, so the seat passes.
    const int lowest = std::max(7, k.highestBid + 1);
    if (lowest > 13) return 0;
    const TrumpEstimate e = EstimateTrumps(k, settings.worldsBid, Mix(Mix(settings.seed, kBid), k.Fingerprint()), cancel);
    // Without a solved world there is nothing to weigh: pass if allowed, else make the lowest
    // legal bid.
    if (e.tricks.empty()) return k.canPass ? 0 : lowest;

    // The value of declaring at the lowest bid that beats the table, with the best trump. A higher
    // bid adds nothing when made and loses more when failed, so the lowest is always the best.
    double bidValue = -1e9;
    for (int suit = 0; suit < 4; ++suit) bidValue = std::max(bidValue, DeclareValue(Column(e, suit, false), lowest));
    if (!k.canPass) return lowest;

    // The value of passing: the standing contract plays (ours or theirs, their best trump); with
    // nothing standing the round is open and counts as even.
    double passValue = 0;
    int holder = -1;
    for (int s = 0; s < 4; ++s)
        if (k.highestBid > 0 && k.bids[s] == k.highestBid) holder = s;
    if (holder >= 0) {
        const bool ours = SameSide(holder, k.seat);
        passValue = -1e9;
        for (int suit = 0; suit < 4; ++suit) {
            // Valued for the side that holds the bid, using its own sets, so the maximum picks the
            // trump that side would like best.
            const double v = DeclareValue(Column(e, suit, !ours), k.highestBid);
            passValue = std::max(passValue, v);
        }
        // Turned back to our view: opponents expected to score 9 from their contract make passing
        // worth -9.
        if (!ours) passValue = -passValue;
    }
    return bidValue > passValue + settings.bidMargin ? lowest : 0;
}

CardSigns ExpertMind::ChooseTrump(const ExpertKnowledge& k, const ExpertSettings& settings, Cancel cancel) {
    const TrumpEstimate e = EstimateTrumps(k, settings.worldsTrump, Mix(Mix(settings.seed, kTrump), k.Fingerprint()), cancel);
    // A seat whose recorded bid is below 7 is judged as if it had bid 7, the lowest contract.
    const int bid = std::max(7, k.bids[k.seat]);
    CardSigns best = CardSigns::Hearts;
    double bestValue = -1e9, bestMean = -1e9;
    for (int suit = 0; suit < 4; ++suit) {
        const double v = DeclareValue(Column(e, suit, false), bid);
        const double mean = e.Mean(static_cast<CardSigns>(suit));
        // Equal values go to the suit with more sets on average, then to the earlier suit. With no
        // worlds every value and mean is 0, so hearts stays.
        if (v > bestValue + 1e-9 || (std::fabs(v - bestValue) <= 1e-9 && mean > bestMean + 1e-9)) {
            best = static_cast<CardSigns>(suit);
            bestValue = v;
            bestMean = mean;
        }
    }
    return best;
}
