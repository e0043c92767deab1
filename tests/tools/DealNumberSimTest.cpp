// The simulator's --deal: a deal's number, as the score banner shows it, plays that deal's round
// exactly as a deal file holding the same 52 cards does (in both modes), whatever the letters'
// case; bad numbers and combinations get one message and status 2. And the number read off the
// banner of a game played at the real table, headless, in any round of the game (whoever dealt
// it), gives every seat in the simulator's trace the hand that seat held at the table.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SimRun.h"
#include "ai/AIAgentHard.h"
#include "core/CardDeck.h"
#include "core/DealNumber.h"
#include "core/MenuGlobalData.h"
#include "flow/GameMind.h"
#include "shell/GameScene.h"
#include "shell/GameStore.h"
#include "table/DealReplay.h"
#include "table/SceneManager.h"
#include "tests/shell/ScoreBannerTable.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/SceneHumanDriver.h"

namespace {

using Hands = std::array<CardList, 4>;

/// The hands the trace's "hand SEAT card..." lines give each seat, each sorted.
Hands HandsOfTrace(const std::string& trace) {
    Hands hands;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("round 2 ", 0) == 0) break;  // the first round's only
        std::istringstream words(line);
        std::string word;
        int seat = -1;
        if (!(words >> word) || word != "hand" || !(words >> seat) || seat < 0 || seat > 3) continue;
        for (std::string card; words >> card;) hands[static_cast<std::size_t>(seat)].push_back(card);
    }
    for (CardList& hand : hands) std::sort(hand.begin(), hand.end());
    return hands;
}

/// A game at the real table, headless, the human's seat played through the pointer; each round
/// stops at its score banner.
class BannerDealNumber : public ScoreBannerTable {
protected:
    BannerDealNumber() : ScoreBannerTable(0x5eed0fba22e12ull) { Deal(); }  // the first round is dealt

    /// Every seat's hand as dealt this round, each sorted.
    Hands Dealt() const {
        Hands hands;
        for (int s = 0; s < 4; ++s) {
            CardList hand = mind->Participant(s)->Hand();
            std::sort(hand.begin(), hand.end());
            hands[static_cast<std::size_t>(s)] = hand;
        }
        return hands;
    }
    /// Plays the round under way to its score banner; false when the game ended in it.
    bool PlayTheRound() {
        DriveTheRound();
        return RunToTheBanner() && driver->stoppedForLackOfDeals();
    }
};

TEST_F(BannerDealNumber, GivesEverySeatItsHandInTheSimulatorsTraceInEveryRound) {
    struct Round {
        int dealer;
        std::string number;  ///< as the banner shows it
        Hands hands;
    };
    std::vector<Round> rounds;
    // Four rounds: each seat deals once.
    for (int r = 0; r < 4; ++r) {
        const Hands dealt = Dealt();
        const int dealer = mind->CurrentRound().dealer;
        ASSERT_TRUE(PlayTheRound()) << "round " << r + 1 << " did not end at its score banner";
        ASSERT_TRUE(replay->number->gameObject().activeInHierarchy());
        rounds.push_back({dealer, replay->number->committedText(), dealt});
        ASSERT_TRUE(Tap("NextRound"));
        runFrames(2);
    }
    std::vector<int> dealers;
    for (const Round& r : rounds) dealers.push_back(r.dealer);
    std::sort(dealers.begin(), dealers.end());
    ASSERT_EQ(dealers, (std::vector<int>{0, 1, 2, 3})) << "every seat dealt one of the rounds";

    // The table is let go while the simulator plays in this process (it runs an engine of its
    // own), and an empty engine is left for the fixture to end.
    engine.reset();
    NotificationCenter::defaultCenter().clearAllListeners();
    ResetStaticState();
    std::vector<SimRun> runs;
    for (const Round& r : rounds) runs.push_back(Sim({"--deal", r.number, "--difficulty", "1", "--trace"}));
    engine = std::make_unique<Engine>();
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1) + ", dealt by seat " + std::to_string(rounds[r].dealer) +
                     ", deal number " + rounds[r].number);
        ASSERT_EQ(runs[r].status, 0) << runs[r].err;
        EXPECT_EQ(HandsOfTrace(runs[r].out), rounds[r].hands) << runs[r].out.substr(0, 400);
    }
}

// Each number is run twice: once through --deal, and once through a file written from the cards
// its seed deals. The whole traces are then compared, so any difference in dealing, bidding or
// play fails the test.
TEST(DealNumberOption, PlaysTheRoundTheDealFileOfTheSameCardsPlays) {
    struct Case {
        const char* number;
        const char* mode;
    };
    // The second and fourth rows are one number in lower and upper case. Every row needs a valid
    // number, because the result of Seed is dereferenced directly.
    for (const Case& c : {Case{"D1", "fast"}, Case{"d1g7zxr938nkr", "fast"}, Case{"FZZZZZZZZZZZZ", "fast"},
                          Case{"D1G7ZXR938NKR", "scene"}}) {
        SCOPED_TRACE(std::string(c.number) + " " + c.mode);
        const std::string path = testing::TempDir() + "deal-of-number.txt";
        {
            // The inner block closes the stream, which flushes the deal to disk before the
            // simulator reads it.
            std::ofstream f(path);
            const CardList deal = CardDeck::DealOf(*DealNumber::Seed(c.number));
            for (std::size_t i = 0; i < deal.size(); ++i) f << (i ? " " : "") << deal[i];
            f << "\n";
        }
        const SimRun byNumber = Sim({"--deal", c.number, "--difficulty", "1", "--mode", c.mode, "--trace"});
        const SimRun byFile = Sim({"--deals", path, "--difficulty", "1", "--mode", c.mode, "--trace"});
        EXPECT_EQ(byNumber.status, 0) << byNumber.err;
        EXPECT_TRUE(byNumber.err.empty()) << byNumber.err;
        EXPECT_EQ(byFile.status, 3) << "the file's one deal runs out";
        // Two empty traces would also compare equal, so this first makes sure that round 1 was
        // scored.
        ASSERT_NE(byNumber.out.find("score 1 "), std::string::npos) << byNumber.out;
        EXPECT_EQ(byNumber.out, byFile.out);
    }
}

TEST(DealNumberOption, BadNumbersAndCombinationsGetOneMessageAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {
             // The option comes last, so no argument is left to be its value.
             Case{{"--difficulty", "1", "--deal"}, "--deal needs a deal number"},
             Case{{"--difficulty", "1", "--deal", "U", "--trace"}, "not \"U\""},
             Case{{"--difficulty", "1", "--deal", "G000000000000", "--trace"}, "up to 13 letters and digits"},
             Case{{"--difficulty", "1", "--deal", "D1"}, "add --trace"},
             Case{{"--difficulty", "1", "--deal", "D1", "--deals", "f", "--trace"}, "--deals and --deal"},
             Case{{"--difficulty", "1", "--deal", "D1", "--games", "2"}, "--games and --deal"},
             Case{{"--duplicate", "--boards", "1", "--team-a", "hard", "--team-b", "easy", "--deal", "D1"},
                  "--duplicate plays its own boards"},
         }) {
        const SimRun run = Sim(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
