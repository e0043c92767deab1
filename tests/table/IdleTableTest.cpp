// A table that waits for the human costs next to nothing: once the deal is over and the human is
// to bid, nothing but input can move the game on; while the human is to play a card, only the
// taunt timer is due, and a loop that sleeps until then and skips the time sees the taunt come
// in the same frame a loop running every frame would. The pause lets the table sleep as well.
#include <gtest/gtest.h>

#include <limits>

#include "TableFixture.h"
#include "core/CardDeck.h"
#include "platform/headless/ChangeMarks.h"
#include "table/EnemyScene.h"

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

class IdleTableTest : public TableFixture {
protected:
    IdleTableTest() {
        engine->SetRenderer(&marks);
        CardDeck::SetSeedSource([] { return 417; });  // the same deals every run
        recorder.listen(NotificationType::OnInputBid);
        recorder.listen(NotificationType::OnInputThrow);
    }
    ~IdleTableTest() override {
        engine->SetRenderer(nullptr);
        CardDeck::SetSeedSource({});
    }

    void Tap(const char* name) {
        GameObject* button = engine->scene().Find(name);
        ASSERT_NE(button, nullptr) << name;
        const Vector3 at = Screen(button->position());
        pointer.TapAt(at.x, at.y);
        runFrames(3);
    }
    bool Shown(const char* name) {
        GameObject* o = engine->scene().Find(name);
        return o && o->activeInHierarchy();
    }
    /// Runs frames until the first after which the table has nothing to do for a while.
    bool RunUntilIdle() {
        return runUntil([this] { return engine->SecondsUntilDue() > 0; }, 600);
    }
    bool AnyTauntUp() {
        for (const EnemyScene* enemy : {director->enemy1, director->enemy2, director->enemy3})
            if (enemy->Bitching_Banner->activeSelf()) return true;
        return false;
    }

    ChangeMarks marks;
};

TEST_F(IdleTableTest, WaitingForTheHumanLetsTheLoopSleepUntilInputOrTheTaunt) {
    StartTable();
    ASSERT_TRUE(runUntil([this] { return !recorder.of(NotificationType::OnInputBid).empty(); }, 2000));
    ASSERT_TRUE(RunUntilIdle()) << "the bid panel never came to rest";
    EXPECT_EQ(engine->SecondsUntilDue(), kForever) << "only the human's bid moves the game on";

    // Pass, or bid 7 and name hearts as a dealer who may not pass; then the game comes round to
    // the human's first card.
    if (Shown("BidPass")) {
        ASSERT_NO_FATAL_FAILURE(Tap("BidPass"));
    } else {
        ASSERT_NO_FATAL_FAILURE(Tap("Bid7"));
    }
    ASSERT_TRUE(runUntil(
        [this] {
            if (Shown("HeartsButton") && engine->SecondsUntilDue() > 0) Tap("HeartsButton");
            if (Shown("BidPass") && engine->SecondsUntilDue() > 0) Tap("BidPass");
            return !recorder.of(NotificationType::OnInputThrow).empty();
        },
        3000))
        << "the human was never asked for a card";
    ASSERT_TRUE(RunUntilIdle());
    const double due = engine->SecondsUntilDue();
    EXPECT_GT(due, 0);
    EXPECT_LE(due, director->bitchingTimeOut) << "the taunt timer is what is due";
    ASSERT_FALSE(AnyTauntUp());

    engine->SkipIdleTime(due + 5);  // the loop slept past it: the clock stops at the taunt
    runFrames(1);
    EXPECT_TRUE(AnyTauntUp()) << "the taunt comes in the first frame after the sleep";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_LE(engine->SecondsUntilDue(), 3.0 + 1e-6) << "the banner's own timer is due next";

    // The pause: the pause banner slides in, then the paused table sleeps too.
    pointer.PressBack();
    runSeconds(1.5);
    ASSERT_TRUE(director->gamePause());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_GT(engine->SecondsUntilDue(), 0);
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

}  // namespace
