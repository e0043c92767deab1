// Playing a card by the one rule the player is shown: a tap raises a playable card and a second
// tap plays it, a card let go of above the throw line (the same height for every slot) is
// played, a tap elsewhere lowers the raised card; a touched locked card plays nothing, shakes
// and says why; the held card is drawn above the hand; the line and the first turn's hint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "TableFixture.h"
#include "input/InputHandler.h"
#include "platform/ArabicShaper.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/OffscreenCapture.h"
#include "table/HandCaption.h"
#include "table/ThrowLine.h"

namespace {

// A visible spot of a card's face: its left part, which its right-hand neighbour does not cover.
constexpr Vector3 kUpperLeft{-45, 60, 0};
constexpr Vector3 kGrip{-45, 30, 0};

class PlayingACardTest : public TableFixture {
protected:
    PlayingACardTest() {
        CaptureShotsWhenAsked();
        FixDeals(KnownDeal());
        StartTable();
        FreshHand();
    }
    /// The table after the deal, with the referee gone and every card at rest in its slot.
    void FreshHand() {
        recorder.stop();
        recorder.entries.clear();
        for (auto t : {NotificationType::OnSceneDistAnimDone, NotificationType::OnPlayerDone,
                       NotificationType::OnCardThrow})
            recorder.listen(t);
        StopTheReferee();
        ASSERT_TRUE(RunUntilDealt());
        ASSERT_TRUE(Settle());
        input = engine->scene().Find("InputHandler")->GetComponent<InputHandler>();
        line = engine->scene().Find("ThrowLine")->GetComponent<ThrowLine>();
        caption = engine->scene().Find("HandCaption")->GetComponent<HandCaption>();
    }
    bool Settle() {
        return runUntil([this] {
            for (std::size_t i = 0; i < 13; ++i)
                if (PickInSlot(i) && !PickInSlot(i)->AtRest()) return false;
            return true;
        }, 400);
    }
    void AskToPlay(CardSigns follow) {
        bus().postNotification(MakeNote(NotificationType::OnInputThrow, follow));
        runFrames(1);
    }
    /// Runs until the queued gestures are done; the frame of the last one (the release).
    std::int64_t RunGestures() {
        EXPECT_TRUE(runUntil([this] { return pointer.idle(); }, 200));
        return frame();
    }
    std::int64_t TapAt(Vector3 world) {
        const Vector3 at = Screen(world);
        pointer.TapAt(at.x, at.y);
        return RunGestures();
    }
    std::int64_t TapCard(const GameObject& card) { return TapAt(card.position() + kUpperLeft); }
    /// Drags the card by its grip `dy` units up and lets go.
    std::int64_t DragUp(const GameObject& card, float dy) {
        DragCard(const_cast<GameObject&>(card), 0, dy);
        return RunGestures();
    }
    std::size_t Count(NotificationType t) const { return recorder.of(t).size(); }
    static Vector3 Raised() { return {0, CardPick::kRaise, 0}; }
    InputHandler* input = nullptr;
    ThrowLine* line = nullptr;
    HandCaption* caption = nullptr;
};

TEST_F(PlayingACardTest, EveryCardIsMeasuredFromItsOwnSlot) {
    // A click on a card's upper half never plays it, 150 units up it comes home, 250 up it is
    // played: the same for the card in every slot, straight after the deal.
    for (std::size_t slot = 0; slot < 13; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        if (slot > 0) {
            Reload();
            FreshHand();
        }
        AskToPlay(CardSigns::NoSign);
        GameObject* card = CardInSlot(slot);
        ASSERT_NE(card, nullptr);
        TapCard(*card);
        runSeconds(0.5);
        EXPECT_EQ(Count(NotificationType::OnPlayerDone), 0u) << "a click played the card";
        ASSERT_EQ(card->parent(), director->CardPositions[slot]);
        TapAt({0, 250, 0});  // the table: the card goes down again
        ASSERT_TRUE(Settle());

        DragUp(*card, 150);
        runSeconds(0.5);
        EXPECT_EQ(Count(NotificationType::OnPlayerDone), 0u) << "let go of below the line, it was played";
        ASSERT_EQ(card->parent(), director->CardPositions[slot]);
        EXPECT_EQ(card->localPosition(), Vector3{}) << "home in its slot";

        DragUp(*card, 250);
        runSeconds(0.5);
        EXPECT_EQ(card->parent(), SceneManager::throwPosition.get()) << "let go of above the line, it stayed";
        EXPECT_EQ(Count(NotificationType::OnPlayerDone), 1u);
    }
}

TEST_F(PlayingACardTest, ATapRaisesTheCardAndASecondTapPlaysItAsADragWould) {
    AskToPlay(CardSigns::NoSign);
    GameObject* card = CardInSlot(5);
    TapCard(*card);
    runSeconds(0.5);
    EXPECT_TRUE(card->GetComponent<CardPick>()->raised());
    EXPECT_EQ(card->localPosition(), Raised()) << "raised in its slot, at rest";
    EXPECT_EQ(input->raisedCard(), card);
    Shot("hand-raised");
    EXPECT_EQ(Count(NotificationType::OnPlayerDone), 0u);

    // The same notifications in the same frames after the release as a drag past the line.
    struct Heard {
        std::int64_t done, thrown;
    };
    auto heardAfter = [this](std::int64_t release) {
        runSeconds(1);
        const auto done = recorder.of(NotificationType::OnPlayerDone);
        const auto thrown = recorder.of(NotificationType::OnCardThrow);
        EXPECT_EQ(done.size(), 1u);
        EXPECT_EQ(thrown.size(), 1u);
        return done.size() == 1 && thrown.size() == 1 ? Heard{done[0]->frame - release, thrown[0]->frame - release}
                                                      : Heard{-1, -1};
    };
    const Heard tapped = heardAfter(TapCard(*card));
    EXPECT_EQ(card->parent(), SceneManager::throwPosition.get());
    EXPECT_EQ(card->localPosition(), Vector3{}) << "landed on the spot";
    EXPECT_EQ(recorder.of(NotificationType::OnCardThrow)[0]->note->objectInfo(), card);
    EXPECT_EQ(recorder.of(NotificationType::OnPlayerDone)[0]->note->intInfo(), 5);

    Reload();
    FreshHand();
    AskToPlay(CardSigns::NoSign);
    const Heard dragged = heardAfter(DragUp(*CardInSlot(5), 320));
    EXPECT_EQ(tapped.done, dragged.done);
    EXPECT_EQ(tapped.thrown, dragged.thrown);
    EXPECT_GE(tapped.done, 1);
}

TEST_F(PlayingACardTest, AFingerPlaysByTheSameRule) {
    SyntheticInput finger(SyntheticInput::Pointer::Touch);
    engine->SetInputDevice(&finger);
    auto tap = [&](const GameObject& card) {
        const Vector3 at = Screen(card.position() + kUpperLeft);
        finger.TapAt(at.x, at.y);
        EXPECT_TRUE(runUntil([&] { return finger.idle(); }, 200));
        runSeconds(0.5);
    };
    AskToPlay(CardSigns::NoSign);
    GameObject* card = CardInSlot(8);
    // A finger wobbles a little on the glass: still a tap.
    const Vector3 at = card->position() + kUpperLeft;
    const Vector3 down = Screen(at), wobble = Screen(at + Vector3{12, -8, 0});
    finger.Down(down.x, down.y);
    finger.MoveTo(wobble.x, wobble.y);
    finger.Up();
    EXPECT_TRUE(runUntil([&] { return finger.idle(); }, 200));
    runSeconds(0.5);
    EXPECT_EQ(card->localPosition(), Raised());
    EXPECT_EQ(Count(NotificationType::OnPlayerDone), 0u);
    tap(*card);
    EXPECT_EQ(card->parent(), SceneManager::throwPosition.get());
    EXPECT_EQ(Count(NotificationType::OnPlayerDone), 1u);

    Reload();
    FreshHand();
    AskToPlay(CardSigns::NoSign);
    card = CardInSlot(8);
    const Vector3 from = Screen(card->position() + kGrip), to = Screen(card->position() + kGrip + Vector3{0, 250, 0});
    finger.Drag(from.x, from.y, to.x, to.y, 6);
    finger.Release();
    EXPECT_TRUE(runUntil([&] { return finger.idle(); }, 200));
    runSeconds(0.5);
    EXPECT_EQ(card->parent(), SceneManager::throwPosition.get()) << "dragged past the line";
    engine->SetInputDevice(&pointer);
}

TEST_F(PlayingACardTest, OneCardIsRaisedAtATimeAndATapElsewhereLowersIt) {
    AskToPlay(CardSigns::Hearts);  // slots 0 to 2 may be played, the rest are locked
    struct Case {
        const char* name;
        std::function<void()> tap;
        int raisedAfter;  // the slot raised afterwards, or -1
    };
    const Case cases[] = {
        {"the table", [this] { TapAt({0, 250, 0}); }, -1},
        {"another playable card raises it instead", [this] { TapCard(*CardInSlot(0)); }, 0},
        {"a locked card", [this] { TapCard(*CardInSlot(5)); }, -1},
        {"the raised card dragged and let go of below the line", [this] {
             DragUp(*CardInSlot(1), 60);
         }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapCard(*CardInSlot(1));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(CardInSlot(1)->localPosition(), Raised());
        c.tap();
        runSeconds(0.6);
        ASSERT_TRUE(Settle());
        for (std::size_t i = 0; i < 13; ++i) {
            const bool up = static_cast<int>(i) == c.raisedAfter;
            EXPECT_EQ(PickInSlot(i)->raised(), up) << i;
            EXPECT_EQ(CardInSlot(i)->localPosition(), up ? Raised() : Vector3{}) << i;
        }
        EXPECT_EQ(Count(NotificationType::OnPlayerDone), 0u);
        TapAt({0, 250, 0});
        ASSERT_TRUE(Settle());
    }
}

TEST_F(PlayingACardTest, TheRaisedCardGoesDownWhenTheTurnEnds) {
    AskToPlay(CardSigns::NoSign);
    GameObject* raised = CardInSlot(2);
    TapCard(*raised);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(raised->localPosition(), Raised());
    DragUp(*CardInSlot(9), 320);  // another card played by a drag
    runSeconds(1.5);
    EXPECT_EQ(Count(NotificationType::OnPlayerDone), 1u);
    EXPECT_EQ(raised->parent(), director->CardPositions[2]);
    EXPECT_FALSE(raised->GetComponent<CardPick>()->raised());
    EXPECT_EQ(raised->localPosition(), Vector3{});
    EXPECT_FALSE(raised->GetComponent<CardPick>()->playable());
}

TEST_F(PlayingACardTest, APressOnALockedCardPicksNothingAndTheCardAnswers) {
    // With hearts to follow, c14 (slot 3, locked) lies in front of h12 (slot 2, playable): a
    // press on c14's left part is over both cards.
    const std::string mustFollowHearts = ArabicShaper::Shape(
        "\u0639\u0644\u064A\u0643 \u0623\u0646 \u062A\u0644\u0639\u0628 \u0643\u0628\u0629");  // you must play hearts
    const std::string notYourTurn = ArabicShaper::Shape("\u0644\u064A\u0633 \u062F\u0648\u0631\u0643");
    struct Case {
        const char* name;
        bool theHumansTurn;
        bool drag;
    };
    for (const Case& c : {Case{"a tap in the turn", true, false}, Case{"a drag in the turn", true, true},
                          Case{"a drag outside the turn", false, true}}) {
        SCOPED_TRACE(c.name);
        Reload();
        FreshHand();
        if (c.theHumansTurn) AskToPlay(CardSigns::Hearts);
        GameObject* locked = CardInSlot(3);
        GameObject* under = CardInSlot(2);
        ASSERT_EQ(locked->name(), "c14");
        ASSERT_EQ(under->name(), "h12");
        const Vector3 at = locked->position() + kGrip;
        ASSERT_GE(Physics::RaycastAll(camera->ScreenPointToRay(Screen(at).x, Screen(at).y), 1000).size(), 2u)
            << "the press is over both cards";
        ASSERT_EQ(under->GetComponent<CardPick>()->playable(), c.theHumansTurn);

        const Vector3 from = Screen(at), to = Screen(at + Vector3{0, 320, 0});
        if (c.drag) {
            pointer.Drag(from.x, from.y, to.x, to.y, 6);
            pointer.Release();
        } else {
            pointer.TapAt(from.x, from.y);
        }
        float widest = 0;
        bool answered = false;
        while (!pointer.idle() || locked->GetComponent<CardPick>()->shaking()) {
            runFrames(1);
            widest = std::max(widest, std::fabs(locked->localPosition().x));
            if (caption->answerShown() && !answered && !c.drag) Shot("hand-locked-answer");
            answered = answered || caption->answerShown();
            EXPECT_EQ(input->heldCard(), nullptr) << "nothing is taken up";
            ASSERT_LT(frame(), 100000);
        }
        EXPECT_GT(widest, 2.f) << "the locked card shakes";
        EXPECT_EQ(locked->localPosition(), Vector3{}) << "and ends exactly in its slot";
        EXPECT_TRUE(answered);
        EXPECT_EQ(caption->shownText(), c.theHumansTurn ? mustFollowHearts : notYourTurn);
        runSeconds(0.5);
        EXPECT_EQ(Count(NotificationType::OnPlayerDone), 0u) << "nothing was played";
        EXPECT_EQ(under->parent(), director->CardPositions[2]);
        EXPECT_EQ(under->localPosition(), Vector3{}) << "the card underneath was not touched";
        EXPECT_FALSE(under->GetComponent<CardPick>()->raised());
        runSeconds(2);
        EXPECT_FALSE(caption->answerShown()) << "the answer is short";
    }
}

TEST_F(PlayingACardTest, TheHeldCardIsDrawnAboveEveryCardOfTheHand) {
    AskToPlay(CardSigns::NoSign);
    GameObject* card = CardInSlot(6);
    // Dragged half a slot to the left and a little up, over its left-hand neighbour, and held.
    const Vector3 from = Screen(card->position() + kGrip), to = Screen(card->position() + kGrip + Vector3{-46, 20, 0});
    pointer.Drag(from.x, from.y, to.x, to.y, 6);
    RunGestures();
    runFrames(1);
    ASSERT_EQ(input->heldCard(), card);
    // Blue for the held card, red for the rest of the hand: the colour over the overlap says
    // which is on top.
    for (std::size_t i = 0; i < 13; ++i)
        if (GameObject* other = CardInSlot(i)) other->GetComponent<SpriteRenderer>()->SetColor({1, 0, 0, 1});
    card->GetComponent<SpriteRenderer>()->SetColor({0, 0, 1, 1});
    OffscreenCapture capture(*engine);
    capture.DrawNow(engine->scene());
    const Vector3 centre = card->position();
    int blue = 0, red = 0;
    // Points of the held card that its left-hand neighbour covers too.
    for (float dx = -70; dx <= 20; dx += 10)
        for (float dy = -80; dy <= 60; dy += 20) {
            const Vector3 p = Screen(centre + Vector3{dx, dy, 0});
            const std::uint32_t rgba = capture.PixelAt(int(p.x), int(p.y));
            const int r = int(rgba >> 24), b = int((rgba >> 8) & 255);
            if (b > 100 && r < 60) ++blue;
            if (r > 100 && b < 60) ++red;
        }
    EXPECT_GT(blue, 10) << "the held card shows over its neighbour";
    EXPECT_EQ(red, 0) << "a card of the hand is drawn over the held card";
    pointer.Release();
    RunGestures();
}

TEST_F(PlayingACardTest, TheThrowLineShowsTheTurnAndWhereAHeldCardIsPlayed) {
    EXPECT_EQ(line->gameObject().position().y, director->CardPositions[0]->position().y + CardPick::kThrowDistance);
    EXPECT_EQ(line->look(), ThrowLine::Look::Hidden) << "not the human's turn";
    AskToPlay(CardSigns::NoSign);
    EXPECT_EQ(line->look(), ThrowLine::Look::ToPlay);
    GameObject* card = CardInSlot(4);
    const Vector3 grip = card->position() + kGrip;
    const Vector3 from = Screen(grip), below = Screen(grip + Vector3{0, 150, 0}), above = Screen(grip + Vector3{0, 260, 0});
    pointer.Drag(from.x, from.y, below.x, below.y, 4);
    RunGestures();
    runFrames(1);
    EXPECT_EQ(line->look(), ThrowLine::Look::Held);
    pointer.MoveTo(above.x, above.y);
    RunGestures();
    runFrames(1);
    EXPECT_EQ(line->look(), ThrowLine::Look::Past);
    Shot("hand-past-the-line");
    pointer.MoveTo(below.x, below.y);
    RunGestures();
    runFrames(1);
    EXPECT_EQ(line->look(), ThrowLine::Look::Held) << "back below the line";
    pointer.MoveTo(above.x, above.y);
    pointer.Release();
    RunGestures();
    runSeconds(0.5);
    EXPECT_EQ(Count(NotificationType::OnPlayerDone), 1u);
    EXPECT_EQ(line->look(), ThrowLine::Look::Hidden) << "the turn is over";
}

TEST_F(PlayingACardTest, TheGamesFirstTurnSaysHowToPlayUntilACardIsPlayed) {
    const std::string hint = ArabicShaper::Shape(caption->hint);
    ASSERT_FALSE(caption->hint.empty());
    EXPECT_EQ(caption->shownText(), "") << "nothing before the human's turn";
    AskToPlay(CardSigns::Spades);
    EXPECT_TRUE(caption->hintShown());
    EXPECT_EQ(caption->shownText(), hint);
    Shot("hand-first-turn-hint");
    TapCard(*CardInSlot(4));  // locked: its answer stands in for a moment
    EXPECT_TRUE(caption->answerShown());
    runSeconds(2.5);
    EXPECT_EQ(caption->shownText(), hint) << "the hint is back until a card is played";
    DragUp(*CardInSlot(11), 320);
    runSeconds(0.5);
    ASSERT_EQ(Count(NotificationType::OnPlayerDone), 1u);
    EXPECT_EQ(caption->shownText(), "");
    AskToPlay(CardSigns::NoSign);
    EXPECT_FALSE(caption->hintShown()) << "once a game";
    EXPECT_EQ(caption->shownText(), "");

    Reload();  // a new game
    FreshHand();
    AskToPlay(CardSigns::NoSign);
    EXPECT_EQ(caption->shownText(), hint);
}

}  // namespace
