// The human's cards: locked and dimmed until the human is to play, lit by the suit to follow,
// the throw line, the gap closing, and the throw that must never be lost.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "platform/BoxCollider.h"
#include "platform/SpriteRenderer.h"

namespace {

class CardPickTest : public TableFixture {
protected:
    CardPickTest() {
        for (auto t : {NotificationType::OnSceneDistAnimDone, NotificationType::OnPlayerDone,
                       NotificationType::OnCardThrow})
            recorder.listen(t);
        FixDeals(KnownDeal());
        StartTable();
        StopTheReferee();
        EXPECT_TRUE(RunUntilDealt());
    }
    static bool Lit(const GameObject& card) { return card.GetComponent<SpriteRenderer>()->color().r > 0.9f; }
    void AskToPlay(CardSigns follow) {
        bus().postNotification(MakeNote(NotificationType::OnInputThrow, follow));
        runFrames(1);
    }
    bool RunUntilIdle() { return runUntil([this] { return pointer.idle(); }, 200); }
};

TEST_F(CardPickTest, DealtCardsAreLockedAndDimmedAndMeasuredFromTheirOwnSlot) {
    for (std::size_t i = 0; i < 13; ++i) {
        ASSERT_NE(CardInSlot(i), nullptr) << i;
        EXPECT_FALSE(PickInSlot(i)->playable()) << i;
        EXPECT_FALSE(Lit(*CardInSlot(i))) << i;
        EXPECT_EQ(PickInSlot(i)->cardArrayIndex(), static_cast<int>(i));
        EXPECT_EQ(PickInSlot(i)->lastPosition(), director->CardPositions[i]->position())
            << "a dealt card is measured from its own slot, not from slot 0 where it appeared";
    }
    EXPECT_EQ(CardInSlot(0)->name(), "h14");
    EXPECT_EQ(CardInSlot(12)->name(), "s12");
}

TEST_F(CardPickTest, TheSuitToFollowLightsOnlyItsCards) {
    AskToPlay(CardSigns::Spades);
    for (std::size_t i = 0; i < 13; ++i) {
        const bool spade = CardInSlot(i)->name()[0] == 's';
        EXPECT_EQ(PickInSlot(i)->playable(), spade) << CardInSlot(i)->name();
        EXPECT_EQ(Lit(*CardInSlot(i)), spade) << CardInSlot(i)->name();
    }
    AskToPlay(CardSigns::NoSign);
    for (std::size_t i = 0; i < 13; ++i) EXPECT_TRUE(PickInSlot(i)->playable());
}

TEST_F(CardPickTest, TheThrowNeedsTheCardAboveItsLineAndAnEmptySpot) {
    struct Case {
        const char* name;
        float dx, dy;
        bool spotTaken, thrown;
    };
    for (const Case& c : {Case{"150 up slides back", 0, 150, false, false}, Case{"250 up is thrown", 0, 250, false, true},
                          Case{"300 aside slides back", 300, 0, false, false},
                          Case{"a card on the spot sends it back", 0, 320, true, false}}) {
        SCOPED_TRACE(c.name);
        AskToPlay(CardSigns::NoSign);
        GameObject* blocker = nullptr;
        if (c.spotTaken) {
            blocker = &GameObject::Create("blocker");
            blocker->SetParent(SceneManager::throwPosition.get(), false);
        }
        GameObject* card = CardInSlot(6);
        ASSERT_NE(card, nullptr);
        recorder.entries.clear();
        DragCard(*card, c.dx, c.dy);
        ASSERT_TRUE(RunUntilIdle());
        runSeconds(0.5);
        EXPECT_EQ(card->parent() == SceneManager::throwPosition.get(), c.thrown);
        EXPECT_EQ(recorder.of(NotificationType::OnPlayerDone).size(), c.thrown ? 1u : 0u);
        if (!c.thrown) {
            EXPECT_EQ(card->parent(), director->CardPositions[6]);
            EXPECT_EQ(card->localPosition(), Vector3{}) << "back in its slot";
            EXPECT_TRUE(card->GetComponent<CardPick>()->playable());
        } else {
            EXPECT_EQ(card->layer(), GameSceneSettings::kThrownLayer);
            EXPECT_EQ(recorder.of(NotificationType::OnCardThrow).size(), 1u);
            return;  // the spot is taken from here on
        }
        if (blocker) GameObject::Destroy(*blocker);
        runFrames(1);
    }
}

TEST_F(CardPickTest, AThrowDuringTheSlideBackIsNeverLost) {
    // The sequence that loses a throw when a slide already running drops the new one: let go
    // too low, then grab the same card again within the 0.2 s slide back and throw it.
    AskToPlay(CardSigns::NoSign);
    GameObject* card = CardInSlot(4);
    DragCard(*card, 0, 120);
    ASSERT_TRUE(RunUntilIdle());
    runFrames(2);
    ASSERT_TRUE(card->GetComponent<CardPick>()->moving()) << "the slide back is under way";
    recorder.entries.clear();
    const Vector3 from = Screen(card->position() + Vector3{-45, 30, 0});
    const Vector3 to = Screen(card->position() + Vector3{-45, 370, 0});
    pointer.Drag(from.x, from.y, to.x, to.y, 3);
    pointer.Release();
    ASSERT_TRUE(RunUntilIdle());
    runSeconds(0.5);
    EXPECT_EQ(card->parent(), SceneManager::throwPosition.get());
    EXPECT_EQ(card->localPosition(), Vector3{}) << "the thrown card reached the spot";
    EXPECT_EQ(recorder.of(NotificationType::OnPlayerDone).size(), 1u);
    EXPECT_EQ(recorder.of(NotificationType::OnCardThrow).size(), 1u);
}

TEST_F(CardPickTest, ACardTakenUpAsTheTurnEndsGoesBackEvenOnceTheSpotIsFree) {
    // A second card taken up in the frame after a throw, before the hand is locked, and held
    // until the set has been gathered from the spot: letting go of it high above the hand must
    // not play it, for the turn is over (played, it is counted to the next seat to play and the
    // round can never end).
    AskToPlay(CardSigns::NoSign);
    GameObject* first = CardInSlot(3);
    GameObject* second = CardInSlot(9);
    recorder.entries.clear();
    DragCard(*first, 0, 320);
    const Vector3 from = Screen(second->position() + Vector3{-45, 30, 0});
    const Vector3 to = Screen(second->position() + Vector3{-45, 370, 0});
    pointer.Drag(from.x, from.y, to.x, to.y, 6);  // down in the frame right after the release
    ASSERT_TRUE(RunUntilIdle());
    runSeconds(0.5);
    ASSERT_EQ(first->parent(), SceneManager::throwPosition.get());
    ASSERT_EQ(second->parent(), nullptr) << "the second card is held";
    EXPECT_FALSE(second->GetComponent<CardPick>()->playable()) << "and locked with the rest of the hand";

    first->SetParent(nullptr, true);  // the set is gathered: the spot is free again
    pointer.Release();
    ASSERT_TRUE(RunUntilIdle());
    runSeconds(0.5);
    EXPECT_EQ(second->parent(), director->CardPositions[9]) << "back in its slot";
    EXPECT_EQ(second->localPosition(), Vector3{});
    EXPECT_EQ(SceneManager::throwPosition->childCount(), 0u);
    EXPECT_EQ(recorder.of(NotificationType::OnPlayerDone).size(), 1u) << "one card a turn";
    EXPECT_EQ(recorder.of(NotificationType::OnCardThrow).size(), 1u);
}

TEST_F(CardPickTest, ACardLaidIntoTheGapOnItsWayHomeIsMeasuredFromItsSlot) {
    // Let go of too low, the card goes back to its slot; the gap left by a throw closes in the
    // meantime and lays it one slot on, in the very frame it was let go of or during its slide.
    // Its throw must be judged from the slot it comes to rest in, not from where it was let go
    // of (high above the hand, a throw onto the table would fall short).
    for (const int framesLater : {0, 5}) {
        SCOPED_TRACE(framesLater);
        Reload();
        StopTheReferee();
        ASSERT_TRUE(runUntil([this] { return CardInSlot(12) && !PickInSlot(12)->moving() &&
                                             CardInSlot(12)->localPosition() == Vector3{}; }, 400));
        AskToPlay(CardSigns::NoSign);
        GameObject* card = CardInSlot(2);
        CardPick* pick = card->GetComponent<CardPick>();
        pick->Init(2, false);
        GameObject::Destroy(*CardInSlot(3));  // as if the card of slot 3 had been thrown
        runFrames(1);
        const Vector3 grip = card->position() + Vector3{-45, 30, 0};
        const Vector3 from = Screen(grip), to = Screen(grip + Vector3{0, 150, 0});
        pointer.Drag(from.x, from.y, to.x, to.y, 6);
        pointer.Release();
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(card->parent(), director->CardPositions[2]) << "sent home";
        runFrames(framesLater);
        // The gap closes as the director closes it.
        card->SetParent(director->CardPositions[3], true);
        pick->Init(3, true);
        runSeconds(1);
        EXPECT_EQ(card->localPosition(), Vector3{}) << "at rest in the slot it moved on to";
        EXPECT_EQ(pick->lastPosition(), director->CardPositions[3]->position());

        recorder.entries.clear();
        DragCard(*card, 0, 250);
        ASSERT_TRUE(RunUntilIdle());
        runSeconds(0.5);
        EXPECT_EQ(card->parent(), SceneManager::throwPosition.get()) << "an ordinary throw plays it";
        EXPECT_EQ(recorder.of(NotificationType::OnPlayerDone).size(), 1u);
    }
}

TEST_F(CardPickTest, AfterAThrowTheOtherCardsAreLockedAndTheGapCloses) {
    struct Case {
        int slot;
        int emptied;  // the slot left empty once the gap has closed
    };
    for (const Case& c : {Case{3, 0}, Case{6, 0}, Case{7, 12}, Case{10, 12}, Case{12, 12}}) {
        SCOPED_TRACE(c.slot);
        // A fresh full hand for every case.
        Reload();
        StopTheReferee();
        ASSERT_TRUE(runUntil([this] { return CardInSlot(12) && !PickInSlot(12)->moving() &&
                                             CardInSlot(12)->localPosition() == Vector3{}; }, 400));
        AskToPlay(CardSigns::NoSign);
        const std::size_t s = static_cast<std::size_t>(c.slot);
        std::vector<std::string> before;
        for (std::size_t i = 0; i < 13; ++i) before.push_back(CardInSlot(i)->name());
        logs.clear();
        DragCard(*CardInSlot(s), 0, 320);
        ASSERT_TRUE(RunUntilIdle());
        runSeconds(2);
        EXPECT_EQ(logs.count("Done Throwing"), 13) << "every card hears it, the thrown one too";
        for (std::size_t i = 0; i < 13; ++i) {
            GameObject* card = CardInSlot(i);
            if (static_cast<int>(i) == c.emptied) {
                EXPECT_EQ(card, nullptr) << i;
                continue;
            }
            ASSERT_NE(card, nullptr) << i;
            // Cards below the gap moved up one slot (slots 0-6) or cards above it moved down.
            const std::size_t from = c.slot < 7 ? (i <= s && i > 0 ? i - 1 : i) : (i >= s && i < 12 ? i + 1 : i);
            EXPECT_EQ(card->name(), before[from]) << i;
            EXPECT_EQ(card->GetComponent<CardPick>()->cardArrayIndex(), static_cast<int>(i));
            EXPECT_FALSE(card->GetComponent<CardPick>()->playable()) << "locked after a throw";
        }
    }
}

}  // namespace
