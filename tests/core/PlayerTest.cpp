// The human seat: the suit it asks the human to follow, its played-card bookkeeping, and its
// bid travelling through the bus.
#include <gtest/gtest.h>

#include "core/HandNotification.h"
#include "core/InputBidNotification.h"
#include "core/Player.h"
#include "core/PlayedCardsRecord.h"
#include "tests/support/EngineFixture.h"

namespace {

// The human seat is driven two ways: the tests call its methods directly, or post OnPlayerBid on
// the bus as the screen's answer. The recorder keeps what the seat posts in return. OnPlayerBid is
// not recorded, because it is the tests' own input.
class PlayerTest : public EngineFixture {
protected:
    PlayerTest() {
        for (auto t : {NotificationType::OnInputThrow, NotificationType::OnDistributeCards, NotificationType::OnInputBid,
                       NotificationType::OnInputPickTarneeb, NotificationType::OnBid})
            recorder.listen(t);
    }
    // This body runs before the members and the base fixture are destroyed, so the seat leaves the
    // bus while both still exist.
    ~PlayerTest() override { player.RemoveAllListners(); }

    Player player{0};
};

TEST_F(PlayerTest, SetHandSortsAndAnnouncesANewArray) {
    player.SetHand({"s2", "h10", "c14", "h3", "d11", "h14", "s5", "d2", "c3", "c9", "h7", "d7", "s13"});
    const auto notes = recorder.of(NotificationType::OnDistributeCards);
    ASSERT_EQ(notes.size(), 1u);
    const CardList& announced = notes[0]->note->as<HandNotification>().hand;
    EXPECT_EQ(announced, player.Hand());
    // Equal contents at a different address: a card thrown later changes the seat's hand, but not
    // the list a listener was given.
    EXPECT_NE(&announced, &player.Hand());
    EXPECT_EQ(player.Hand().front(), "h14");
    EXPECT_EQ(player.Hearts(), (CardList{"h14", "h10", "h7", "h3"}));
}

TEST_F(PlayerTest, PlayAsksToFollowTheLedSuitOnlyWhenTheHumanHoldsIt) {
    struct Case {
        CardList hand;
        CardSigns led;
        CardSigns asked;
    };
    // In the first case hearts are led and the hand has none, so the request carries NoSign,
    // meaning any card may be played. With h9 in hand the same lead asks for Hearts. When nothing
    // is led there is nothing to follow.
    for (const Case& c : {Case{{"s2", "c5"}, CardSigns::Hearts, CardSigns::NoSign},
                          Case{{"h9", "c5"}, CardSigns::Hearts, CardSigns::Hearts},
                          Case{{"h9", "c5"}, CardSigns::NoSign, CardSigns::NoSign},
                          Case{{"d3"}, CardSigns::Diamonds, CardSigns::Diamonds}}) {
        // Each case posts one OnInputThrow; without clearing, the second case would already count
        // two.
        recorder.entries.clear();
        player.SetHand(c.hand);
        player.Play(c.led, 1);
        const auto asked = recorder.of(NotificationType::OnInputThrow);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]->note->signInfo(), c.asked);
    }
}

TEST_F(PlayerTest, ThrowCardRecordsTheCardAndTakesItOutOfTheHand) {
    player.SetHand({"d11", "d4", "s3"});
    player.ThrowCard("d11");
    EXPECT_EQ(player.CurrentThrownCardSign(), CardSigns::Diamonds);
    EXPECT_EQ(player.CurrentThrownCardNumber(), 11);
    EXPECT_EQ(player.Diamonds(), (CardList{"d4"}));
    EXPECT_EQ(player.Hand(), (CardList{"d4", "s3"}));
    player.ThrowCard("h12");  // not held: still recorded
    EXPECT_EQ(player.CurrentThrownCardSign(), CardSigns::Hearts);
    EXPECT_EQ(player.CurrentThrownCardNumber(), 12);
    EXPECT_EQ(player.Hand().size(), 2u);
}

TEST_F(PlayerTest, ResetSetMovesTheCardToPreviousAndIntoTheSharedRecord) {
    player.SetHand({"s14", "h2"});
    player.ThrowCard("s14");
    player.ResetSet();
    EXPECT_EQ(player.PreviousThrownCardSign(), CardSigns::Spades);
    EXPECT_EQ(player.PreviousThrownCardNumber(), 14);
    EXPECT_EQ(player.CurrentThrownCardSign(), CardSigns::NoSign);
    EXPECT_EQ(player.CurrentThrownCardNumber(), 0);
    // The record is static and shared by the seats, so this exact match also needs it to be empty
    // when the test begins.
    EXPECT_EQ(PlayedCardsRecord::cards, (CardList{"s14"}));
}

TEST_F(PlayerTest, ResetRoundClearsTheRoundButKeepsTheBidWinnerMark) {
    player.SetIsBidWinner(true);
    player.SetNumberOfWonSets(4);
    bus().postNotification(MakeNote(NotificationType::OnPlayerBid, 9));
    player.ThrowCard("c5");
    // Moves c5 into the previous-card fields first. Without this step the NoSign and 0 checked
    // below would hold even if ResetRound left those fields alone.
    player.ResetSet();
    player.ResetRound();
    EXPECT_TRUE(player.IsBidWinner());
    EXPECT_EQ(player.NumberOfWonSets(), 0);
    EXPECT_EQ(player.CurrentBid(), 0);
    EXPECT_EQ(player.PreviousThrownCardSign(), CardSigns::NoSign);
    EXPECT_EQ(player.PreviousThrownCardNumber(), 0);
}

TEST_F(PlayerTest, TheBidIsStoredBeforeOnBidIsPosted) {
    struct Reader {
        Player* seat = nullptr;
        std::vector<int> seen;
        // Packs both values into one number at the moment OnBid arrives. A bid of 8 stored in time
        // gives 8 * 100 + 8 = 808; stored too late it would give 8. For the pass that follows, a
        // stale 8 would show as 800.
        void On(const Notification& note) { seen.push_back(seat->CurrentBid() * 100 + note.intInfo()); }
    } reader{&player, {}};
    bus().addListener(OnNotificationDelegate::of<&Reader::On>(&reader), NotificationType::OnBid);
    bus().postNotification(MakeNote(NotificationType::OnPlayerBid, 8));
    bus().postNotification(MakeNote(NotificationType::OnPlayerBid, 0));  // a pass still answers
    EXPECT_EQ(reader.seen, (std::vector<int>{808, 0}));
    // The delegate holds the address of a local, so it has to leave the bus before the test
    // returns.
    bus().removeListener(OnNotificationDelegate::of<&Reader::On>(&reader), NotificationType::OnBid);
}

TEST_F(PlayerTest, RequestsBecomeInputNotifications) {
    player.Bid(8, false);
    player.PickTarneeb();
    const auto bid = recorder.of(NotificationType::OnInputBid);
    ASSERT_EQ(bid.size(), 1u);
    EXPECT_EQ(bid[0]->note->as<InputBidNotification>().highestBid, 8);
    EXPECT_FALSE(bid[0]->note->as<InputBidNotification>().canPass);
    EXPECT_EQ(recorder.of(NotificationType::OnInputPickTarneeb).size(), 1u);
}

TEST_F(PlayerTest, RemoveAllListnersStopsListeningForTheHumansBid) {
    player.RemoveAllListners();
    bus().postNotification(MakeNote(NotificationType::OnPlayerBid, 9));
    EXPECT_EQ(player.CurrentBid(), 0);
    EXPECT_TRUE(recorder.of(NotificationType::OnBid).empty());
    // The fixture's destructor calls RemoveAllListners a second time; adding the listener back
    // gives that call one to remove.
    bus().addListener(OnNotificationDelegate::of<&Player::OnPlayerBid>(&player), NotificationType::OnPlayerBid);
}

}  // namespace
