// The director: the deal's timing, the avatars and taunt lines, the bid buttons, the pause and
// the back key, and the seat views it drives.
#include <gtest/gtest.h>

#include <set>

#include "TableFixture.h"
#include "core/InputBidNotification.h"
#include "input/InputHandler.h"
#include "core/MenuGlobalData.h"
#include "core/StatsCenter.h"
#include "platform/ArabicShaper.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "table/FloatingText.h"

namespace {

// Each test starts a table, stops the referee where it would otherwise run the game on, and then
// drives the director itself: through notes on the bus, taps and the back key, or direct calls on
// a seat view. What comes back is read from the recorder, whose entries carry the frame they were
// posted in, from the logs, and from the objects in the scene. Frames are the clock, 60 to the
// second, so many expected values are frame counts from the table's start. Static state such as
// the chosen avatar, the random seed and the game-over flag lies outside the table, and tests set
// it before the step that reads it.
class DirectorTest : public TableFixture {
protected:
    // The recorder listens before any test calls StartTable, so a note posted in the table's very
    // first frame is recorded too.
    DirectorTest() {
        for (auto t : {NotificationType::OnSceneDistAnimDone, NotificationType::OnCardThrow,
                       NotificationType::OnBid, NotificationType::OnPlayerBid})
            recorder.listen(t);
    }
    // Needs a started table, since it dereferences the director. It looks the seat up afresh on
    // each call, so it stays right after a Reload; a number other than 1 or 2 gives the third
    // enemy.
    EnemyScene& Enemy(int seat) const { return seat == 1 ? *director->enemy1 : seat == 2 ? *director->enemy2 : *director->enemy3; }
};

TEST_F(DirectorTest, TheDealLaysACardEveryTenthOfASecondAndReleasesTheBiddingOnce) {
    StartTable();  // frame 1: the referee deals, the deal routine starts
    StopTheReferee();
    // The routine starts in frame 1 and its body first waits in frame 2, so card i lands in its
    // slot in frame 8 + 6 i.
    runUntil([this] { return CardInSlot(0) != nullptr; }, 100);
    EXPECT_EQ(frame(), 8);
    // A tenth of a second is 6 frames, so the thirteenth card, i = 12, is due in frame 8 + 72 =
    // 80.
    runUntil([this] { return CardInSlot(12) != nullptr; }, 200);
    EXPECT_EQ(frame(), 8 + 6 * 12);
    ASSERT_TRUE(RunUntilDealt());
    // The release is due in frame 80 + 61 = 141. Running two seconds more puts a second release,
    // if there were one, into the list as well, and the count of one would fail.
    runSeconds(2);
    const auto done = recorder.of(NotificationType::OnSceneDistAnimDone);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->frame, 8 + 6 * 12 + 61) << "one second after the last card, and a frame of routine";
    EXPECT_EQ(director->gameObject().GetComponent<AudioSource>()->playCount(), 13) << "one deal sound a card";
}

// The nine avatars the human did not take are cut into three groups of three in rising order, one
// group a seat, so no two seats can share one. With human 4 the groups are 0 1 2, then 3 5 6, then
// 7 8 9.
TEST_F(DirectorTest, ComputerSeatsGetThreeOtherAvatarsAndTheirOwnTauntLines) {
    for (int human : {0, 4, 9}) {
        SCOPED_TRACE(human);
        MenuGlobalData::avatar = human;
        // Avatar and seed are set before the table is built, because the seats draw their avatars
        // while it starts.
        Random::InitState(100 + human);
        // Each pass expects its log lines exactly once, so those of the pass before must go first.
        logs.clear();
        if (director) Reload(); else StartTable();
        std::vector<int> tags;
        for (int seat = 1; seat <= 3; ++seat) {
            const GameObject* avatar = Enemy(seat).gameObject().FindChild("Avatar0(Clone)");
            // The clone's name holds the number of the avatar drawn, which the test cannot know
            // beforehand, so the ten names are tried until one is found.
            for (int n = 0; n < 10 && !avatar; ++n)
                avatar = Enemy(seat).gameObject().FindChild("Avatar" + std::to_string(n) + "(Clone)");
            ASSERT_NE(avatar, nullptr);
            tags.push_back(std::stoi(avatar->tag()));
        }
        // Seat 1 draws from the first three of the others, seat 2 the middle three, seat 3 the last.
        std::vector<int> others;
        for (int n = 0; n < 10; ++n)
            if (n != human) others.push_back(n);
        EXPECT_NE(std::find(others.begin(), others.begin() + 3, tags[0]), others.begin() + 3);
        EXPECT_NE(std::find(others.begin() + 3, others.begin() + 6, tags[1]), others.begin() + 6);
        EXPECT_NE(std::find(others.begin() + 6, others.begin() + 9, tags[2]), others.begin() + 9);
        EXPECT_EQ(std::set<int>(tags.begin(), tags.end()).count(human), 0u);
        const std::array<std::string, 2>* lines[] = {&director->enemy1Bitches, &director->enemy2Bitches,
                                                     &director->enemy3Bitches};
        for (int s = 0; s < 3; ++s) {
            const auto k = static_cast<std::size_t>(2 * tags[static_cast<std::size_t>(s)]);
            EXPECT_EQ(logs.count("AVA : " + std::to_string(k)), 1);
            EXPECT_EQ((*lines[s])[0], TauntLines()[k]);
            EXPECT_EQ((*lines[s])[1], TauntLines()[k + 1]);
        }
    }
}

TEST_F(DirectorTest, TheBidButtonsShowWhatCanBeBidAndAPressBidsAtOnce) {
    StartTable();
    StopTheReferee();
    auto* input = engine->scene().Find("InputHandler")->GetComponent<InputHandler>();
    struct Case {
        int highest;
        bool canPass;
        std::vector<std::string> shown;
    };
    // No bid is made between the cases, so a new request must also take away buttons the last one
    // showed: Bid7 and Bid8 are up for a highest bid of 0 and must be gone for 8. After 11 the
    // next button is Bid13, as there is none for 12.
    for (const Case& c : {Case{0, true, {"Bid7", "Bid8", "Bid9", "Bid10", "Bid11", "Bid13", "BidPass"}},
                          Case{0, false, {"Bid7", "Bid8", "Bid9", "Bid10", "Bid11", "Bid13"}},
                          Case{8, true, {"Bid9", "Bid10", "Bid11", "Bid13", "BidPass"}},
                          Case{8, false, {"Bid9", "Bid10", "Bid11", "Bid13"}},
                          Case{11, true, {"Bid13", "BidPass"}}, Case{12, false, {"Bid13"}}}) {
        SCOPED_TRACE(std::to_string(c.highest) + (c.canPass ? " may pass" : ""));
        bus().postNotification(MakeNote<InputBidNotification>(NotificationType::OnInputBid, c.highest, c.canPass));
        // A second is time enough for the buttons to finish growing, which the scale check below
        // relies on.
        runSeconds(1);
        std::vector<std::string> shown;
        for (const char* name : {"Bid7", "Bid8", "Bid9", "Bid10", "Bid11", "Bid13", "BidPass"}) {
            GameObject* b = input->bidButtons->FindChild(name);
            if (b->activeInHierarchy()) {
                shown.push_back(name);
                EXPECT_EQ(b->localScale().x, 1.0f) << name << " grew to full size";
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
    // The last case, highest 12 without a pass, leaves Bid13 as the one button on show, so that is
    // the one to tap.
    recorder.entries.clear();
    GameObject* ten = input->bidButtons->FindChild("Bid13");
    const Vector3 at = Screen(ten->position());
    pointer.TapAt(at.x, at.y);
    runFrames(3);
    const auto bids = recorder.of(NotificationType::OnPlayerBid);
    ASSERT_EQ(bids.size(), 1u);
    EXPECT_EQ(bids[0]->note->intInfo(), 13);
    EXPECT_EQ(input->bid(), 13);
    EXPECT_FALSE(input->bidButtons->activeSelf());
    EXPECT_FALSE(input->backgroundDim->activeSelf());
}

TEST_F(DirectorTest, ThePauseFreezesRoutinesButNotBodiesAndTheBackKeyFollowsItsRules) {
    StartTable();
    StopTheReferee();
    runFrames(20);  // the deal is under way
    // A slot with a child counts as dealt. Cards land in frames 8, 14 and 20, so the pause comes
    // with a few cards down and most still to come.
    const int dealtBefore = static_cast<int>(std::count_if(director->CardPositions.begin(), director->CardPositions.end(),
                                                           [](GameObject* s) { return s->childCount() > 0; }));
    pointer.PressBack();
    runSeconds(1);
    EXPECT_TRUE(director->gamePause());
    EXPECT_TRUE(Routine::allRotPaused);
    GameObject* banner = director->bannerPosition->firstChild();
    ASSERT_NE(banner, nullptr) << "the pause banner slid in (a body run directly, not held)";
    EXPECT_EQ(banner->localPosition(), Vector3{});
    const int dealtDuring = static_cast<int>(std::count_if(director->CardPositions.begin(), director->CardPositions.end(),
                                                           [](GameObject* s) { return s->childCount() > 0; }));
    // In the second that has passed a running deal would have laid ten more cards; the one allowed
    // here is a card already on its way when the pause began.
    EXPECT_LE(dealtDuring, dealtBefore + 1) << "the deal (a routine) holds";
    // A taunt's timer runs directly and goes on during the pause.
    director->enemy2->ShowBitch("x");
    runSeconds(director->enemy2->bitchingFadeTime + 0.2);
    EXPECT_FALSE(director->enemy2->Bitching_Banner->activeSelf());

    pointer.PressBack();
    runFrames(2);
    EXPECT_FALSE(director->gamePause());
    EXPECT_FALSE(Routine::allRotPaused);
    EXPECT_EQ(director->bannerPosition->firstChild(), nullptr) << "the banner is parked at once";
    ASSERT_TRUE(runUntil([this] { return CardInSlot(12) != nullptr; }, 300)) << "the deal goes on";

    // Once the game is over the back key does nothing.
    StatsCenter::gameOver = true;
    pointer.PressBack();
    runFrames(2);
    EXPECT_FALSE(director->gamePause());
    // The flag is static and outlives this table, so it is put back for whatever runs next in the
    // same process.
    StatsCenter::gameOver = false;
}

TEST_F(DirectorTest, SeatViewsShowBidsTrumpsAndPlusOnes) {
    StartTable();
    StopTheReferee();
    EnemyScene& right = Enemy(1);
    // A bid of 0 is a pass and shows a word instead of a number. The banner holds text already
    // shaped for drawing, so the expected word goes through the shaper too.
    right.ShowBid(0);
    EXPECT_TRUE(right.BiddingBanner->activeSelf());
    EXPECT_EQ(SeatScene::BannerText(*right.BiddingBanner), ArabicShaper::Shape("\u062A\u0645\u0631\u064A\u0631"));
    right.ShowBid(7);
    EXPECT_EQ(SeatScene::BannerText(*right.BiddingBanner), "7");
    // Hiding must empty the text as well as switch the banner off, which is why both are checked.
    right.HideBid();
    EXPECT_FALSE(right.BiddingBanner->activeSelf());
    EXPECT_EQ(SeatScene::BannerText(*right.BiddingBanner), "");

    right.ShowTarneebAndBid(*director->TarneebSigns[2], 9);
    EXPECT_EQ(right.tarneebPosition->childCount(), 1u);
    EXPECT_EQ(SeatScene::BannerText(*right.Talbeh_Banner), "9");
    right.HideTarneebAndBid();
    // A frame runs before the children are counted, so that a removal which takes effect at the
    // end of a frame has happened.
    runFrames(1);
    EXPECT_EQ(right.tarneebPosition->childCount(), 0u);
    EXPECT_FALSE(right.Talbeh_Banner->activeSelf());

    struct Case {
        SeatScene* view;
        Vector3 offset;
    };
    for (const Case& c : {Case{director->player, {50, 5, -100}}, Case{&right, {50, -10, -100}}}) {
        const std::size_t before = engine->scene().FindObjectsOfType<FloatingText>().size();
        c.view->PluseOneSign();
        const auto signs = engine->scene().FindObjectsOfType<FloatingText>();
        ASSERT_EQ(signs.size(), before + 1);
        // The newest sign is expected last in the list. The player's sign starts 5 units above its
        // seat's position and an enemy's 10 below, both 50 to the right.
        EXPECT_EQ(signs.back()->gameObject().position(), c.view->gameObject().position() + c.offset);
    }
}

TEST_F(DirectorTest, AComputerCardFliesToItsSpotInAFifthOfASecondAndIsAnnounced) {
    StartTable();
    StopTheReferee();
    EnemyScene& top = Enemy(2);
    top.ThrowCard(*director->Spades[10]);  // s12
    GameObject* card = top.throwPosition->firstChild();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "s12");
    EXPECT_EQ(card->layer(), GameSceneSettings::kThrownLayer);
    // After one frame the card has lost its CardPick, so the human cannot take hold of a card a
    // computer seat has thrown.
    runFrames(1);
    EXPECT_EQ(card->GetComponent<CardPick>(), nullptr);
    ASSERT_TRUE(runUntil([&] { return !recorder.of(NotificationType::OnCardThrow).empty(); }, 60));
    EXPECT_EQ(card->localPosition(), Vector3{});
    EXPECT_EQ(recorder.of(NotificationType::OnCardThrow)[0]->note->objectInfo(), card);
    // 0.2 s is 12 frames, so the sum is frame 16, and anything from 14 to 18 passes. The count
    // runs from the table's start, so extra frames run before the throw would shift it.
    EXPECT_NEAR(static_cast<double>(frame()), 1 + 1 + 12 + 2, 2) << "0.2 s of flight, then two frames";
}

TEST_F(DirectorTest, TauntsShareOneTimerPerSeat) {
    StartTable();
    StopTheReferee();
    EnemyScene& left = Enemy(3);
    // With a fade time of 3 s the first taunt alone would end at 3.0 s. The second, shown at 1.0
    // s, must restart the timer and move the end to 4.0 s; the checks fall at 3.9 s, still up, and
    // 4.1 s, gone.
    left.bitchingFadeTime = 3;
    left.ShowBitch(TauntLines()[0]);
    runSeconds(1);
    left.ShowBitch(TauntLines()[1]);
    EXPECT_EQ(SeatScene::BannerText(*left.Bitching_Banner), ArabicShaper::Shape(TauntLines()[1]));
    runSeconds(2.9);
    EXPECT_TRUE(left.Bitching_Banner->activeSelf()) << "still up 2.9 s after the second";
    runSeconds(0.2);
    EXPECT_FALSE(left.Bitching_Banner->activeSelf());
}

TEST_F(DirectorTest, APlusOneRisesAndIsGoneAfterFiveSeconds) {
    StartTable();
    StopTheReferee();
    director->player->PluseOneSign();
    auto signs = engine->scene().FindObjectsOfType<FloatingText>();
    ASSERT_EQ(signs.size(), 1u);
    // The handle turns false once the object is destroyed, where a plain pointer would be left
    // dangling for the last check.
    Handle<GameObject> sign(&signs[0]->gameObject());
    const float y0 = sign->position().y;
    runSeconds(4.9);
    ASSERT_TRUE(sign);
    // 4.9 s is 294 frames, and 293 of them at 3 units make 879; the margin of 12 units is four
    // frames of rising.
    EXPECT_NEAR(sign->position().y - y0, 3 * 293, 12) << "3 units a frame at 60 frames a second";
    runSeconds(0.2);
    EXPECT_FALSE(sign);
}

}  // namespace
