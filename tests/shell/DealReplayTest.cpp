// "Replay this deal" at the real table, headless: the score banner shows the number of the deal
// just played; its replay button deals the same hands again as the next round (each seat its
// own, although the dealer has moved on), and the statistics do not count the replayed round;
// the round after it is a new deal and counts again. The human's seat is played through the
// pointer, as the simulator's scene mode plays it. Pictures of the banner (1280x720, 640x360)
// are saved when TARNEEB_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ScoreBannerTable.h"
#include "ai/AIAgentHard.h"
#include "core/CardDeck.h"
#include "core/DealNumber.h"
#include "core/MenuGlobalData.h"
#include "flow/GameMind.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/GameScene.h"
#include "shell/GameStore.h"
#include "table/DealReplay.h"
#include "table/SceneManager.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/SceneHumanDriver.h"

namespace {

constexpr std::uint64_t kFirstSeed = 0xd0c0ffee12345678ull;  // a seed past 32 bits

class DealReplayTest : public ScoreBannerTable {
protected:
    DealReplayTest() : ScoreBannerTable(kFirstSeed) {
        recorder.listen(NotificationType::OnDistributeCards);
        Deal();  // the first round is dealt
    }

    std::array<CardList, 4> Hands() const {
        std::array<CardList, 4> hands;
        for (int s = 0; s < 4; ++s) hands[static_cast<std::size_t>(s)] = mind->Participant(s)->Hand();
        return hands;
    }
    /// Plays the human's seat through the round under way until its score banner is at rest.
    void PlayTheRound() {
        DriveTheRound();
        ASSERT_TRUE(RunToTheBanner());
        ASSERT_TRUE(driver->stoppedForLackOfDeals()) << "the game ended in one round";
    }
    void Press(const std::string& name) {
        GameObject* button = engine->scene().Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        const Vector3 at = camera->WorldToScreenPoint(button->position());
        pointer.TapAt(at.x, at.y);
        runFrames(2);
    }
    /// Saves the score banner as the player sees it at these sizes, then goes back to the size of before.
    void Shots() {
        const char* dir = std::getenv("TARNEEB_SHOTS_DIR");
        if (!dir || !*dir) return;
        const int width = engine->screenWidth(), height = engine->screenHeight();
        OffscreenCapture capture(*engine);
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
            engine->SetScreenSize(w, h);
            runFrames(1);
            capture.DrawNow(engine->scene());
            capture.SavePng(std::string(dir) + "/score-banner-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        }
        engine->SetScreenSize(width, height);
        runFrames(1);
    }
    long long RoundsCounted() const {
        return GameStore::Current().statistics().levels[kHard].roundsPlayed;
    }
};

TEST_F(DealReplayTest, ReplayThisDealDealsTheSameHandsAgainAndTheReplayIsNotCounted) {
    const std::array<CardList, 4> first = Hands();
    PlayTheRound();
    EXPECT_EQ(replay->number->committedText(), DealNumber::Text(kFirstSeed));
    EXPECT_TRUE(replay->caption->gameObject().activeInHierarchy());
    EXPECT_TRUE(replay->replayButton->activeInHierarchy());
    EXPECT_EQ(RoundsCounted(), 1);
    Shots();

    Press("ReplayDeal");
    EXPECT_EQ(recorder.of(NotificationType::OnDistributeCards).size(), 2u) << "a new round was dealt";
    EXPECT_EQ(Hands(), first) << "every seat holds its hand of the first round";
    EXPECT_EQ(nextSeed, kFirstSeed + 1) << "the replay took no new seed";
    PlayTheRound();
    EXPECT_EQ(replay->number->committedText(), DealNumber::Text(kFirstSeed)) << "the same deal's number";
    EXPECT_EQ(RoundsCounted(), 1) << "the replayed round is not counted";

    Press("ReplayDeal");  // once more: still the same hands
    EXPECT_EQ(Hands(), first);
    PlayTheRound();
    EXPECT_EQ(RoundsCounted(), 1);

    // Continue as usual: a new deal, with a new number, counted again.
    GameObject* scoreBanner = engine->scene().Find("ScoreBanner");
    GameObject* next = scoreBanner ? scoreBanner->FindChild("NextRound") : nullptr;
    ASSERT_NE(next, nullptr);
    const Vector3 at = camera->WorldToScreenPoint(next->position());
    pointer.TapAt(at.x, at.y);
    runFrames(2);
    EXPECT_NE(Hands(), first);
    PlayTheRound();
    EXPECT_EQ(replay->number->committedText(), DealNumber::Text(kFirstSeed + 1));
    EXPECT_EQ(RoundsCounted(), 2);
}

}  // namespace
