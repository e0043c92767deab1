// The score banner's text arithmetic and the game-over banner's winner.
#include <gtest/gtest.h>

#include "core/StatsCenter.h"
#include "table/GameOverBanner.h"
#include "table/ScoreBanner.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(ScoreBannerText, ShowsThePreviousTotalTheChangeAndTheNewTotal) {
    struct Case {
        const char* text;
        int total;
        const char* shown;
    };
    // The previous total is read from after the line break, so the old change in "5 (+5)\n-4"
    // plays no part: from -4 to 10 is +14. A rise carries a plus sign, but no change is a bare 0.
    for (const Case& c : {Case{"\n12", 19, "12 (+7)\n19"}, Case{"\n12", 3, "12 (-9)\n3"}, Case{"\n12", 12, "12 (0)\n12"},
                          Case{"\n0", 7, "0 (+7)\n7"}, Case{"\n0", -9, "0 (-9)\n-9"},
                          Case{"5 (+5)\n-4", 10, "-4 (+14)\n10"}, Case{"\n0", 1, "0 (+1)\n1"}}) {
        EXPECT_EQ(ScoreBanner::ScoreText(c.text, c.total), c.shown) << c.text << " -> " << c.total;
    }
}

class BannerTest : public EngineFixture {};

TEST_F(BannerTest, UpdateScoreRewritesBothTextsFromTheTotals) {
    GameObject& o = GameObject::Create("banner");
    auto& banner = o.AddComponent<ScoreBanner>();
    banner.usScore = &GameObject::Create("us").AddComponent<TextMesh>();
    banner.themScore = &GameObject::Create("them").AddComponent<TextMesh>();
    // Both texts need a line break and a number before the update, since the change is worked out
    // from the text shown.
    banner.usScore->SetText("\n0");
    banner.themScore->SetText("\n0");
    StatsCenter::usOverallScore = 7;
    StatsCenter::themOverallScore = -9;
    banner.UpdateScore();
    EXPECT_EQ(banner.usScore->committedText(), "0 (+7)\n7");
    EXPECT_EQ(banner.themScore->committedText(), "0 (-9)\n-9");
    // The count matches whole lines, so this expects the other side's bare total to be logged
    // exactly once.
    EXPECT_EQ(logs.count("-9"), 1);
}

TEST_F(BannerTest, ShowWinnerShowsTheSideAboveFifty) {
    struct Case {
        int us, them;
        bool usShown, themShown;
    };
    // Fifty itself does not win, and with both sides above it, as at 52:51, "them" is shown
    // despite the lower total.
    for (const Case& c : {Case{51, 40, true, false}, Case{40, 51, false, true}, Case{52, 51, false, true},
                          Case{50, 50, false, false}}) {
        GameObject& o = GameObject::Create("over");
        auto& over = o.AddComponent<GameOverBanner>();
        over.usBanner = &GameObject::Create("usWon");
        over.themBanner = &GameObject::Create("themWon");
        // This frame must pass before ShowWinner, or the hiding would come after it and cover the
        // winner.
        runFrames(1);  // its first frame hides both
        EXPECT_FALSE(over.usBanner->activeSelf());
        // The static reset runs per test, not per case, so each case sets both totals.
        StatsCenter::usOverallScore = c.us;
        StatsCenter::themOverallScore = c.them;
        over.ShowWinner();
        EXPECT_EQ(over.usBanner->activeSelf(), c.usShown) << c.us << ":" << c.them;
        EXPECT_EQ(over.themBanner->activeSelf(), c.themShown) << c.us << ":" << c.them;
    }
}

}  // namespace
