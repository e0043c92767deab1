// The game speed: slow, normal and fast play the same round with the same notifications in the
// same order; only the time between them differs, and in the direction the speed says (a
// computer bid on show, the wait before the first lead, a closed set on the table, a computer
// card's flight). The human is played from the keyboard as soon as asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "platform/Random.h"
#include "table/TablePace.h"

namespace {

struct Played {
    std::vector<NotificationType> kinds;  ///< every notification of the round, in order
    std::vector<std::int64_t> frames;     ///< the frame each arrived in, from the first one's
    bool finished = false;
};

class TablePaceTest : public TableFixture {
protected:
    ~TablePaceTest() override { TablePace::current = {}; }

    /// One round from the deal to the score banner at `speed`, the human answering each request by
    /// key in the frame after it.
    Played PlayRound(GameSpeed speed) {
        TablePace::current = TablePace::For(speed);
        Random::InitState(7);
        recorder.stop();
        recorder.entries.clear();
        for (int k = 0; k < static_cast<int>(NotificationType::TotalNotifications); ++k)
            recorder.listen(static_cast<NotificationType>(k));
        FixDeals(KnownDeal());
        if (!director) StartTable(); else Reload();
        std::size_t seen = 0;
        Played played;
        played.finished = runUntil([&] {
            for (; seen < recorder.entries.size(); ++seen) {
                switch (recorder.entries[seen].type) {
                    case NotificationType::OnInputBid: pointer.PressKey('p'); pointer.PressKey('3'); break;
                    case NotificationType::OnInputPickTarneeb: pointer.PressKey('h'); break;
                    case NotificationType::OnInputThrow: pointer.PressKey(Keys::Enter); pointer.PressKey(Keys::Enter); break;
                    default: break;
                }
            }
            return !recorder.of(NotificationType::OnRoundDone).empty();
        }, 60 * 300);
        for (const auto& e : recorder.entries) {
            played.kinds.push_back(e.type);
            played.frames.push_back(e.frame - recorder.entries.front().frame);
        }
        return played;
    }
    /// Frames from the first `from` to the first `to` after it; -1 when either is missing.
    static std::int64_t Gap(const Played& p, NotificationType from, NotificationType to) {
        for (std::size_t i = 0; i < p.kinds.size(); ++i)
            if (p.kinds[i] == from)
                for (std::size_t j = i + 1; j < p.kinds.size(); ++j)
                    if (p.kinds[j] == to) return p.frames[j] - p.frames[i];
        return -1;
    }
};

TEST_F(TablePaceTest, EverySpeedPlaysTheSameNotificationsInTheSameOrder) {
    const Played normal = PlayRound(GameSpeed::Normal);
    const Played slow = PlayRound(GameSpeed::Slow);
    const Played fast = PlayRound(GameSpeed::Fast);
    ASSERT_TRUE(normal.finished && slow.finished && fast.finished);
    ASSERT_GT(normal.kinds.size(), 100u);
    EXPECT_EQ(slow.kinds, normal.kinds);
    EXPECT_EQ(fast.kinds, normal.kinds);
    EXPECT_LT(fast.frames.back(), normal.frames.back());
    EXPECT_GT(slow.frames.back(), normal.frames.back());

    struct Step {
        const char* what;
        NotificationType from, to;
    };
    const Step steps[] = {
        {"the deal", NotificationType::OnDistributeCards, NotificationType::OnSceneDistAnimDone},
        {"a computer bid on show", NotificationType::OnSceneShowBid, NotificationType::OnBid},
        {"the trump to the first lead", NotificationType::OnPhaseBeginRound, NotificationType::OnStartPlaying},
        {"a closed set to the next lead", NotificationType::OnSetDone, NotificationType::OnStartPlaying},
        {"a computer card's flight", NotificationType::OnEnemyPlay, NotificationType::OnCardThrow},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::int64_t n = Gap(normal, s.from, s.to);
        ASSERT_GT(n, 0);
        EXPECT_GT(Gap(slow, s.from, s.to), n);
        EXPECT_LT(Gap(fast, s.from, s.to), n);
    }
}

TEST_F(TablePaceTest, NormalIsTheTablesOwnPacing) {
    // The director's own waits, to the frame (60 frames a second): a computer bid stays on show
    // for biddingInterval, the first lead comes playingPhaseTimeout after the trump, the next lead
    // 0.7 s after a set; a wait of N seconds posts in the frame after N seconds have passed, and
    // the post reaches the bus two frames later.
    const Played normal = PlayRound(GameSpeed::Normal);
    ASSERT_TRUE(normal.finished);
    const GameSceneSettings s;
    const auto frames = [](float seconds) { return static_cast<std::int64_t>(seconds * 60 + 0.999f); };
    struct Step {
        const char* what;
        NotificationType from, to;
        std::int64_t expected;
    };
    const Step steps[] = {
        {"a computer bid on show", NotificationType::OnSceneShowBid, NotificationType::OnBid, frames(s.biddingInterval)},
        {"the trump to the first lead", NotificationType::OnPhaseBeginRound, NotificationType::OnStartPlaying,
         frames(s.playingPhaseTimeout)},
        {"a closed set to the next lead", NotificationType::OnSetDone, NotificationType::OnStartPlaying, frames(0.7f)},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        const std::int64_t gap = Gap(normal, st.from, st.to);
        EXPECT_GE(gap, st.expected);
        EXPECT_LE(gap, st.expected + 3);
    }
}

}  // namespace
