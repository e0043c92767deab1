// A game resumed from its record, at the simulator's fast table: cut a played game's record
// after any decision of any round, resume it (GameMind::resume), and the game goes on exactly as
// the uninterrupted one went: the same record to the end, the same trace from the resumed round
// on, the same final score; at every level and with each strategy in the human's seat. (Each
// game is five rounds long at most, two with an Expert seat, dealt from a list, so that a resumed
// game deals what is left.) And a record that breaks a rule is refused: one error line, a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "flow/GameMind.h"
#include "flow/RoundReplay.h"
#include "core/CardDeck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StaticState.h"
#include "tools/sim/Simulator.h"

void PrintTo(const RoundDecision& d, std::ostream* out) {
    *out << "{kind " << static_cast<int>(d.kind) << " seat " << d.seat << " bid " << d.bid << " trump "
         << static_cast<int>(d.trump) << " card " << d.card << " after " << d.after.seed << "+" << d.after.draws << "}";
}

namespace {

/// One game's outcome as the resume compares it.
struct Played {
    GameRecord record;
    std::string trace;
    GameOutcome outcome;
};

/// The game's deals: five rounds, each shuffled from a number that follows from the game's seed.
std::vector<CardList> DealsOf(std::uint64_t gameSeed) {
    std::vector<CardList> deals;
    for (std::uint64_t r = 0; r < 5; ++r) deals.push_back(CardDeck::DealOf(gameSeed * 1000003u + r));
    return deals;
}

/// Plays one fast game, or (with `resumeFrom`) resumes one; its record, trace and outcome.
Played Play(Simulator& sim, GameOptions options, const GameRecord* resumeFrom = nullptr) {
    Played played;
    std::ostringstream trace;
    options.trace = &trace;
    GameMind::recordChanged = [&played](const GameMind& mind) { played.record = mind.Record(); };
    if (resumeFrom) GameMind::resume = *resumeFrom;
    played.outcome = sim.PlayGame(options);
    GameMind::recordChanged = nullptr;
    GameMind::resume.reset();
    ResetStaticState();
    played.trace = trace.str();
    return played;
}

/// The trace from the start of round `round` (0 first) on, each round's and score's number
/// left out: a resumed game counts its rounds from the one it resumed.
std::vector<std::string> TraceFrom(const std::string& trace, std::size_t round) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    std::string line;
    std::size_t rounds = 0;
    while (std::getline(in, line)) {
        if (line.rfind("round ", 0) == 0) ++rounds;
        if (rounds <= round) continue;
        std::istringstream words(line);
        std::string word, number, rest;
        words >> word;
        if (word == "round" || word == "score") {
            words >> number;
            std::getline(words, rest);
            line = word + rest;
        }
        lines.push_back(line);
    }
    return lines;
}

/// The game's first rounds and the first `decisions` decisions of round `round`.
GameRecord CutAfter(const GameRecord& game, std::size_t round, std::size_t decisions) {
    GameRecord cut;
    cut.rounds.assign(game.rounds.begin(), game.rounds.begin() + static_cast<std::ptrdiff_t>(round + 1));
    cut.rounds.back().decisions.resize(decisions);
    return cut;
}

struct Level {
    int difficulty;
    std::string human;
    std::uint64_t gameSeed;
    bool everyCut;  ///< every decision of the first round as a cut (else a spread of each round)
};

class ResumeAtTheFastTable : public ::testing::Test {
protected:
    void TearDown() override { ResetStaticState(); }
    Simulator sim;
};

/// Each level with its own seed and strategy in the human's seat: one test each, so that the
/// levels run side by side.
class ResumeAtEveryLevel : public ::testing::TestWithParam<Level> {
protected:
    void TearDown() override { ResetStaticState(); }
    Simulator sim;
};

TEST_P(ResumeAtEveryLevel, GoesOnAsTheUninterruptedGameFromEveryCut) {
    const Level& level = GetParam();
    GameOptions options;
    options.difficulty = level.difficulty;
    options.human = level.human;
    options.expertWorlds = 2;  // Expert need only answer here, not play well
    options.seed = static_cast<int>(level.gameSeed);
    options.deals = DealsOf(level.gameSeed);
    // Expert thinks long: a game with an Expert seat is two rounds long at most.
    if (level.difficulty == 4 || level.human == "expert") options.deals.resize(2);
    const Played whole = Play(sim, options);
    ASSERT_NE(whole.outcome.status, GameOutcome::Status::Stalled) << level.human;
    ASSERT_FALSE(whole.record.rounds.empty());
    std::string why;
    ASSERT_TRUE(RoundReplay::Check(whole.record, &why)) << why;

    for (std::size_t r = 0; r < whole.record.rounds.size(); ++r) {
        // A game resumed in its last deal has no deal left to stop at (an empty list shuffles).
        if (r + 1 == options.deals.size() && whole.outcome.status == GameOutcome::Status::OutOfDeals) continue;
        const std::size_t decisions = whole.record.rounds[r].decisions.size();
        std::vector<std::size_t> cuts;
        if (level.everyCut && r == 0) {
            for (std::size_t k = 0; k <= decisions; ++k) cuts.push_back(k);
        } else {
            // The deal, the bidding, the trump, the first lead, a set's middle, its end, the end.
            for (std::size_t k : {std::size_t{0}, std::size_t{2}, decisions / 3, decisions / 2 + 1,
                                  decisions - 5, decisions - 1, decisions})
                if (k <= decisions) cuts.push_back(k);
        }
        for (std::size_t k : cuts) {
            SCOPED_TRACE("level " + std::to_string(level.difficulty) + ", human " + level.human + ", round " +
                         std::to_string(r) + ", resumed after decision " + std::to_string(k));
            const GameRecord cut = CutAfter(whole.record, r, k);
            LogCapture log;
            GameOptions rest = options;  // the deals still to come after the resumed round
            rest.deals.erase(rest.deals.begin(), rest.deals.begin() + static_cast<std::ptrdiff_t>(r + 1));
            const Played resumed = Play(sim, rest, &cut);
            EXPECT_TRUE(log.errors.empty()) << log.errors.front();
            ASSERT_EQ(resumed.record.rounds.size(), whole.record.rounds.size());
            for (std::size_t i = 0; i < whole.record.rounds.size(); ++i) {
                const RoundRecord &got = resumed.record.rounds[i], &want = whole.record.rounds[i];
                ASSERT_EQ(got.hands, want.hands) << "round " << i;
                for (std::size_t d = 0; d < std::min(got.decisions.size(), want.decisions.size()); ++d)
                    ASSERT_EQ(got.decisions[d], want.decisions[d]) << "round " << i << " decision " << d;
                ASSERT_EQ(got.decisions.size(), want.decisions.size()) << "round " << i;
                ASSERT_EQ(got, want) << "round " << i;
            }
            EXPECT_EQ(TraceFrom(resumed.trace, 0), TraceFrom(whole.trace, r));
            EXPECT_EQ(resumed.outcome.usScore, whole.outcome.usScore);
            EXPECT_EQ(resumed.outcome.themScore, whole.outcome.themScore);
            EXPECT_EQ(resumed.outcome.status, whole.outcome.status);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ResumeAtEveryLevel,
    ::testing::Values(Level{0, "easy", 11, true}, Level{1, "hard", 12, true}, Level{2, "superhard", 13, true},
                      Level{3, "impossible", 14, false}, Level{4, "expert", 15, false},
                      Level{0, "impossible", 16, false}, Level{1, "expert", 17, false}, Level{2, "easy", 18, false},
                      Level{3, "hard", 19, true}, Level{4, "superhard", 20, false}),
    [](const ::testing::TestParamInfo<Level>& row) {
        return "Level" + std::to_string(row.param.difficulty) + "Human" + row.param.human;
    });

TEST_F(ResumeAtTheFastTable, ARecordThatBreaksARuleStartsANewGameWithOneErrorLine) {
    GameOptions options;
    options.difficulty = 1;
    options.human = "hard";
    options.deals = DealsOf(31);
    const Played whole = Play(sim, options);
    ASSERT_GE(whole.record.rounds.size(), 2u);

    struct Case {
        const char* what;
        std::function<void(GameRecord&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a card the seat does not hold",
         [](GameRecord& g) {
             RoundRecord& round = g.rounds[1];
             for (RoundDecision& x : round.decisions)
                 if (x.kind == RoundDecision::Kind::Card) {
                     x.card = round.hands[static_cast<std::size_t>((x.seat + 1) % 4)].front();
                     break;
                 }
         }},
        {"a seat out of turn", [](GameRecord& g) { g.rounds[0].decisions[0].seat = (g.rounds[0].decisions[0].seat + 1) % 4; }},
        {"a hand of twelve cards", [](GameRecord& g) { g.rounds[1].hands[2].pop_back(); }},
        {"a dealer out of turn", [](GameRecord& g) { g.rounds[1].dealer = (g.rounds[1].dealer + 2) % 4; }},
        {"no round at all", [](GameRecord& g) { g.rounds.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRecord bad = CutAfter(whole.record, 1, whole.record.rounds[1].decisions.size());
        c.spoil(bad);
        LogCapture log;
        const Played played = Play(sim, options, &bad);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("refused"), std::string::npos) << log.errors[0];
        // A new game: dealt by seat 0 from its first round, the same game as played from the start.
        EXPECT_EQ(played.record, whole.record);
        EXPECT_EQ(played.outcome.status, whole.outcome.status);
    }
}

}  // namespace
