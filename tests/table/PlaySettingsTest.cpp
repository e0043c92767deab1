// The player's two play settings at the table: "one tap plays a card" (one tap on a playable card
// plays it, a drag still plays, a locked card still only shakes; off, the first tap raises) and
// "play a forced card by itself" (the only playable card is played after a short pause, by the
// same path as a tap; not with two playable cards, not with the setting off, not while paused;
// a finger resting on it then does not take it off the spot again).
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "input/InputHandler.h"
#include "shell/GameStore.h"
#include "table/ForcedCardPlay.h"

namespace {

constexpr Vector3 kUpperLeft{-45, 60, 0};

/// The known deal with seat 0's h13 and h12 given away for c10 and c9: seat 0 holds one heart,
/// the ace (slot 0), then six clubs (slots 1 to 6), three diamonds and three spades.
CardList OneHeartDeal() {
    CardList deal = KnownDeal();
    for (auto [mine, theirs] : {std::pair<const char*, const char*>{"h13", "c10"}, {"h12", "c9"}}) {
        auto a = std::find(deal.begin(), deal.end(), mine), b = std::find(deal.begin(), deal.end(), theirs);
        std::iter_swap(a, b);
    }
    return deal;
}

class PlaySettingsTest : public TableFixture {
protected:
    PlaySettingsTest() {
        FixDeals(OneHeartDeal());
        StartTable();
    }
    ~PlaySettingsTest() override {
        GameStore::Current().SetOneTapPlay(false);
        GameStore::Current().SetAutoPlayForcedCard(false);
    }
    /// A fresh table after the deal, the referee gone, every card at rest.
    void FreshHand() {
        Reload();
        recorder.stop();
        recorder.entries.clear();
        recorder.listen(NotificationType::OnSceneDistAnimDone);
        recorder.listen(NotificationType::OnPlayerDone);
        StopTheReferee();
        ASSERT_TRUE(RunUntilDealt());
        ASSERT_TRUE(runUntil([this] {
            for (std::size_t i = 0; i < 13; ++i)
                if (PickInSlot(i) && !PickInSlot(i)->AtRest()) return false;
            return true;
        }, 400));
    }
    void AskToPlay(CardSigns follow) {
        bus().postNotification(MakeNote(NotificationType::OnInputThrow, follow));
        runFrames(1);
    }
    void TapCard(const GameObject& card) {
        const Vector3 at = Screen(card.position() + kUpperLeft);
        pointer.TapAt(at.x, at.y);
        ASSERT_TRUE(runUntil([this] { return pointer.idle(); }, 200));
    }
    std::size_t Played() const { return recorder.of(NotificationType::OnPlayerDone).size(); }
    bool OnTheSpot(const GameObject* card) const { return card && card->parent() == SceneManager::throwPosition.get(); }
};

TEST_F(PlaySettingsTest, OneTapPlaysAPlayableCardOnlyWithTheSettingOn) {
    const struct {
        const char* name;
        bool oneTap;
        CardSigns follow;
        std::size_t slot;
        bool drag;
        bool played;  ///< after one tap (or the drag)
        bool raised;
    } cases[] = {
        {"on: one tap plays", true, CardSigns::NoSign, 4, false, true, false},
        {"on: a drag past the line still plays", true, CardSigns::NoSign, 8, true, true, false},
        {"on: a locked card only shakes", true, CardSigns::Hearts, 3, false, false, false},
        {"off: one tap raises, nothing is played", false, CardSigns::NoSign, 4, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshHand();
        GameStore::Current().SetOneTapPlay(c.oneTap);
        AskToPlay(c.follow);
        GameObject* card = CardInSlot(c.slot);
        ASSERT_NE(card, nullptr);
        if (c.drag)
            DragCard(*card, 0, 250);
        else
            TapCard(*card);
        runSeconds(0.5);
        EXPECT_EQ(Played(), c.played ? 1u : 0u);
        EXPECT_EQ(OnTheSpot(card), c.played);
        EXPECT_EQ(card->GetComponent<CardPick>()->raised(), c.raised);
        if (c.played) {
            EXPECT_EQ(recorder.of(NotificationType::OnPlayerDone).front()->note->intInfo(),
                      card->GetComponent<CardPick>()->cardArrayIndex())
                << "announced as the card of its slot, as a tapped card is";
        }
    }
}

TEST_F(PlaySettingsTest, TheOnlyPlayableCardIsPlayedByItselfAfterAShortPause) {
    const struct {
        const char* name;
        bool setting;
        CardSigns follow;
        bool paused;
        bool played;
    } cases[] = {
        {"one heart to follow with", true, CardSigns::Hearts, false, true},
        {"six clubs to choose from", true, CardSigns::Clubs, false, false},
        {"any card may be led", true, CardSigns::NoSign, false, false},
        {"the setting off", false, CardSigns::Hearts, false, false},
        {"the game paused", true, CardSigns::Hearts, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshHand();
        GameStore::Current().SetAutoPlayForcedCard(c.setting);
        GameObject* ace = CardInSlot(0);
        ASSERT_NE(ace, nullptr);
        ASSERT_EQ(ace->name(), "h14");
        if (c.paused) Routine::allRotPaused = true;
        AskToPlay(c.follow);
        runSeconds(ForcedCardPlay::kPause * 0.5);
        EXPECT_EQ(Played(), 0u) << "not before the pause";
        runSeconds(ForcedCardPlay::kPause);
        EXPECT_EQ(Played(), c.played ? 1u : 0u);
        EXPECT_EQ(OnTheSpot(ace), c.played);
        if (c.paused) {
            Routine::allRotPaused = false;
            runSeconds(0.5);
            EXPECT_EQ(Played(), 1u) << "played once the game goes on";
        }
    }
}

TEST_F(PlaySettingsTest, AForcedCardThePlayerPlaysFirstIsNotPlayedTwice) {
    FreshHand();
    GameStore::Current().SetAutoPlayForcedCard(true);
    GameStore::Current().SetOneTapPlay(true);
    AskToPlay(CardSigns::Hearts);
    GameObject* ace = CardInSlot(0);
    TapCard(*ace);  // before the pause is over
    runSeconds(ForcedCardPlay::kPause * 2);
    EXPECT_EQ(Played(), 1u);
    EXPECT_TRUE(OnTheSpot(ace));
}

// A finger resting on the forced card when it is played by itself, then moving off: the card
// stays played on the spot, announced once (the move took it off the spot as a drag: thrown
// again it was announced twice, let go short of the line it went back into the hand with the
// turn's card lost, and the game stood still).
TEST_F(PlaySettingsTest, AForcedCardUnderAFingerStaysPlayedWhenTheFingerMoves) {
    const struct {
        const char* name;
        float dy;  ///< where the finger goes before it lifts: short of the line, or past it
    } cases[] = {{"the finger lifts short of the line", 60}, {"the finger lifts past the line", 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshHand();
        GameStore::Current().SetAutoPlayForcedCard(true);
        GameObject* ace = CardInSlot(0);
        ASSERT_NE(ace, nullptr);
        AskToPlay(CardSigns::Hearts);
        const Vector3 at = Screen(ace->position() + kUpperLeft);
        pointer.Down(at.x, at.y);
        runSeconds(ForcedCardPlay::kPause * 2);
        ASSERT_EQ(Played(), 1u) << "played by itself under the finger";
        ASSERT_TRUE(OnTheSpot(ace));
        const Vector3 to = Screen(ace->position() + kUpperLeft + Vector3{0, c.dy, 0});
        pointer.MoveTo(to.x, to.y);
        runFrames(3);
        pointer.Up();
        runSeconds(0.5);
        EXPECT_EQ(Played(), 1u);
        EXPECT_TRUE(OnTheSpot(ace)) << "the played card left the spot";
        EXPECT_EQ(engine->scene().Find("InputHandler")->GetComponent<InputHandler>()->heldCard(), nullptr);
    }
}

}  // namespace
