// The keyboard at the table: each key does what the help screen says, through the same paths as
// the pointer and the buttons (the bid and suit buttons' posts, the raised card, the banners'
// main button, the last set), and only while the thing it presses is on show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "core/InputBidNotification.h"
#include "core/StatsCenter.h"
#include "core/TarneebNotification.h"
#include "input/InputHandler.h"
#include "platform/headless/OffscreenCapture.h"
#include "table/LastSetView.h"

namespace {

// Keys go in through the synthetic input device and their effect is read from the notes posted,
// the raised card and the banners or views on show. The referee is stopped once the table is up,
// so AskToBid and AskToPlay post the requests it would have made. The deal is fixed, which lets
// the cases name cards outright. Most tests run many cases on one table, so each case has to clear
// the recorder and close what it opened, or the next one starts from the wrong state; the arrow
// test plays cards and therefore reloads the table for each case.
class KeyboardPlayTest : public TableFixture {
protected:
    // The deal must be fixed before StartTable, since the table begins dealing in its first frame.
    // The input handler is fetched last, with every card laid and half a second gone by.
    KeyboardPlayTest() {
        CaptureShotsWhenAsked();
        FixDeals(KnownDeal());  // slots 0 to 12: h14 h13 h12, c14 c13 c12 c11, d14 d13 d12, s14 s13 s12
        StartTable();
        for (auto t : {NotificationType::OnSceneDistAnimDone, NotificationType::OnPlayerBid, NotificationType::OnTarneebPicked, NotificationType::OnPlayerDone,
                       NotificationType::OnGamePause})
            recorder.listen(t);
        StopTheReferee();
        EXPECT_TRUE(RunUntilDealt());
        runSeconds(0.5);
        input = engine->scene().Find("InputHandler")->GetComponent<InputHandler>();
    }
    // Keys are queued first and then worked off over the following frames, so this waits until the
    // device is idle and 0.3 s longer, letting what the last key started take hold.
    void Press(const std::vector<int>& keys) {
        for (int k : keys) pointer.PressKey(k);
        EXPECT_TRUE(runUntil([this] { return pointer.idle(); }, 100));
        runSeconds(0.3);
    }
    void AskToBid(int highest, bool canPass) {
        bus().postNotification(MakeNote<InputBidNotification>(NotificationType::OnInputBid, highest, canPass));
        runSeconds(0.3);
    }
    // The sign is the suit to follow; with NoSign every card in the hand may be played.
    void AskToPlay(CardSigns follow) {
        bus().postNotification(MakeNote(NotificationType::OnInputThrow, follow));
        runFrames(2);
    }
    /// The name of the raised card, or "" with none.
    std::string Raised() const { return input->raisedCard() ? input->raisedCard()->name() : ""; }
    // The posted bids in order, with a pass as 0.
    std::vector<int> Bids() const {
        std::vector<int> bids;
        for (const auto* e : recorder.of(NotificationType::OnPlayerBid)) bids.push_back(e->note->intInfo());
        return bids;
    }

    // Points into the current scene, so it must be fetched again after a Reload.
    InputHandler* input = nullptr;
};

TEST_F(KeyboardPlayTest, TheDigitsAndPBidWhileTheirButtonIsOnShow) {
    struct Case {
        int highest;
        bool canPass;
        int key;
        std::vector<int> posted;  // the bids posted (none: the key did nothing)
    };
    // A key is a single character, so the two-figure bids go by their last digit: 0 is 10, 1 is 11
    // and 3 is 13. The empty rows are keys whose button is not on show, such as 8 when 9 is
    // already bid, or a suit key while a bid is asked for.
    const Case cases[] = {
        {0, true, '7', {7}},   {0, true, '8', {8}},   {0, true, '9', {9}},  {0, true, '0', {10}},
        {0, true, '1', {11}},  {0, true, '3', {13}},  {0, true, 'p', {0}},  {0, true, '2', {}},  // no bid of 12
        {9, true, '8', {}},    {9, true, '0', {10}},  {12, true, '3', {13}}, {0, false, 'p', {}},  // no pass shown
        {0, true, 'h', {}},    {0, true, Keys::Enter, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("highest ") + std::to_string(c.highest) + ", key " + std::to_string(c.key));
        recorder.entries.clear();
        AskToBid(c.highest, c.canPass);
        Press({c.key});
        EXPECT_EQ(Bids(), c.posted);
        GameObject* panel = engine->scene().Find("BidButtons");
        if (!c.posted.empty() && panel) {
            EXPECT_FALSE(panel->activeSelf()) << "the bid panel stays after the bid";
        }
        // The 13 this posts comes after the case's checks and is dropped by the clear at the top
        // of the next case.
        if (c.posted.empty()) Press({'3'});  // closes the panel for the next case (13 is always on show)
    }
    recorder.entries.clear();
    Press({'7'});
    EXPECT_TRUE(Bids().empty()) << "a digit with no bid asked for bid";
}

TEST_F(KeyboardPlayTest, HDSCNameTheTrumpWhileTheSuitButtonsAreOnShow) {
    const std::pair<int, CardSigns> cases[] = {
        {'h', CardSigns::Hearts}, {'d', CardSigns::Diamonds}, {'s', CardSigns::Spades}, {'c', CardSigns::Clubs}};
    // The 9 is bid once, ahead of the loop. The handler keeps it, and each trump note below must
    // carry it as its bid.
    AskToBid(0, true);
    Press({'9'});
    for (const auto& [key, sign] : cases) {
        SCOPED_TRACE(key);
        recorder.entries.clear();
        // Pressed before any request for a trump, the key must post nothing; the same key is
        // pressed again once the suit buttons are up.
        Press({key});
        EXPECT_TRUE(recorder.of(NotificationType::OnTarneebPicked).empty()) << "no trump asked for";
        bus().postNotification(MakeNote(NotificationType::OnInputPickTarneeb));
        runSeconds(0.3);
        // The 7 goes in ahead of the suit key while the suit buttons are up. One trump note and no
        // bid afterwards show that it did nothing.
        Press({'7', key});  // a digit names no trump
        const auto picked = recorder.of(NotificationType::OnTarneebPicked);
        ASSERT_EQ(picked.size(), 1u);
        const auto& note = picked[0]->note->as<TarneebNotification>();
        EXPECT_EQ(note.sign, sign);
        EXPECT_EQ(note.bid, 9);
        EXPECT_EQ(note.playerNumber, 0);
        EXPECT_TRUE(Bids().empty());
    }
}

TEST_F(KeyboardPlayTest, TheArrowsWalkThePlayableCardsAndEnterPlaysTheHighlightedOne) {
    struct Case {
        CardSigns follow;
        std::vector<int> keys;
        const char* raised;  // after the keys
    };
    // With nothing raised, Right, Up, Enter and Space take the first playable card and Left the
    // last. With diamonds to follow the walk covers d14, d13 and d12, so a fourth Right is back at
    // d14, while Left twice goes to d12 and then d13.
    const Case cases[] = {
        {CardSigns::NoSign, {Keys::Right}, "h14"},
        {CardSigns::NoSign, {Keys::Left}, "s12"},
        {CardSigns::NoSign, {Keys::Right, Keys::Right, Keys::Right, Keys::Right}, "c14"},
        {CardSigns::NoSign, {Keys::Up}, "h14"},
        {CardSigns::NoSign, {Keys::Right, Keys::Down}, ""},
        {CardSigns::NoSign, {Keys::Enter}, "h14"},  // with none raised, Enter raises the first
        {CardSigns::Diamonds, {Keys::Right}, "d14"},
        {CardSigns::Diamonds, {Keys::Right, Keys::Right, Keys::Right, Keys::Right}, "d14"},  // round again
        {CardSigns::Diamonds, {Keys::Left, Keys::Left}, "d13"},
        {CardSigns::Clubs, {Keys::Space, Keys::Right}, "c13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("follow ") + std::to_string(int(c.follow)) + ", then " + c.raised);
        // A case ends by playing a card, so the next needs a full hand again.
        Reload();
        StopTheReferee();
        recorder.entries.clear();
        ASSERT_TRUE(RunUntilDealt());
        runSeconds(0.5);
        input = engine->scene().Find("InputHandler")->GetComponent<InputHandler>();
        // Cleared a second time, after the deal, so that the checks below see just the notes of
        // this case's own keys.
        recorder.entries.clear();
        Press({Keys::Right});
        EXPECT_EQ(Raised(), "") << "nothing is highlighted outside the human's turn";
        AskToPlay(c.follow);
        Press(c.keys);
        EXPECT_EQ(Raised(), c.raised);
        EXPECT_TRUE(recorder.of(NotificationType::OnPlayerDone).empty());
        if (c.follow == CardSigns::Diamonds && c.keys.size() == 2) Shot("keyboard-highlight");
        // The case that lowers its card again has nothing for Enter to play, so it ends here.
        if (!*c.raised) continue;
        GameObject* card = input->raisedCard();
        // Read while the card is still in the hand: the note names the slot it was played from,
        // not its rank.
        const int slot = card->GetComponent<CardPick>()->cardArrayIndex();
        Press({Keys::Enter});
        const auto done = recorder.of(NotificationType::OnPlayerDone);
        ASSERT_EQ(done.size(), 1u) << "Enter plays the highlighted card";
        EXPECT_EQ(done[0]->note->intInfo(), slot);
        EXPECT_EQ(card->parent(), SceneManager::throwPosition.get());
    }
}

TEST_F(KeyboardPlayTest, EnterAndSpacePressTheBannersMainButtonAndOnlyThatCounts) {
    for (int key : {Keys::Enter, Keys::Space}) {
        SCOPED_TRACE(key);
        director->Pause();
        runSeconds(0.6);
        ASSERT_TRUE(director->gamePause());
        // The request arrives while the pause banner is up. The 9 pressed now must be ignored
        // without using the request up, because the same key has to bid once the banner is gone.
        AskToBid(0, true);
        Press({'9', Keys::Right});
        EXPECT_TRUE(Bids().empty()) << "a bid under the pause banner";
        Press({key});
        EXPECT_FALSE(director->gamePause()) << "the key did not continue";
        Press({'9'});
        EXPECT_EQ(Bids(), std::vector<int>{9}) << "after the pause the keys play again";
        // Without this the second key's round would find the first round's 9 and take it for a bid
        // under the banner.
        recorder.entries.clear();
    }
    // After the game's end the banner's main button is a new game.
    StatsCenter::gameOver = true;
    director->NextRound();
    runSeconds(0.6);
    ASSERT_TRUE(director->gameOverBannerOnShow());
    // Kept just to compare addresses: a different SceneManager in the scene means that a new table
    // was built.
    const SceneManager* before = director;
    Press({'p', Keys::Left});
    EXPECT_EQ(engine->scene().Find("SceneManager")->GetComponent<SceneManager>(), before);
    Press({Keys::Enter});
    runFrames(2);
    EXPECT_FALSE(StatsCenter::gameOver) << "no new game was started";
    EXPECT_NE(engine->scene().Find("SceneManager")->GetComponent<SceneManager>(), before);
}

TEST_F(KeyboardPlayTest, LOpensAndClosesTheLastSetAndAnyOtherKeyClosesIt) {
    LastSetView* last = director->lastSet;
    Press({'l'});
    EXPECT_FALSE(last->shown()) << "no set closed yet";
    last->Remember({director->Hearts[0], director->Hearts[1], director->Hearts[2], director->Hearts[3]}, 1);
    runFrames(1);
    // The last row shows that x really closes the view: the second l then opens it again, whereas
    // with the view still open it would have closed it.
    const std::pair<std::vector<int>, bool> cases[] = {
        {{'l'}, true}, {{'l', 'l'}, false}, {{'l', Keys::Right}, false}, {{'l', 'x', 'l'}, true}};
    for (const auto& [keys, shown] : cases) {
        SCOPED_TRACE(keys.size());
        Press(keys);
        EXPECT_EQ(last->shown(), shown);
        // Each row must start with the view closed, whatever the row before left.
        last->Hide();
        runFrames(1);
    }
}

TEST_F(KeyboardPlayTest, IAndTheQuestionMarkAskForAHint) {
    int asked = 0;
    input->hint = [&asked] { ++asked; };
    Press({'i', '?', 'j'});
    // Three keys and two calls: j asks for nothing.
    EXPECT_EQ(asked, 2);
}

}  // namespace
