// The simulator's --deal: a deal's number, as the score banner shows it, plays that deal's round
// exactly as a deal file holding the same 52 cards does (in both modes), whatever the letters'
// case; bad numbers and combinations get one message and status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SimRun.h"
#include "core/CardDeck.h"
#include "core/DealNumber.h"

namespace {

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
