// The round's review from the score banner, at the real table, headless: a round is played
// from the keyboard to its score banner, the review is opened with the banner's button and
// stepped through with its buttons and the arrow keys (or, all by keys, opened and closed by R).
// What it shows for each set (every seat's
// hand as it stood at the set's lead, the four cards of the set, the winner's frame, the
// leader's mark, the set's number) is checked against the referee's record, read here with
// the card rules alone; stepping stays put before the first set and past the last; closing
// brings back the banner as it was, the table untouched, and continue still goes on. Pictures
// of a set in the review (1280x720, 640x360) are saved when TARNEEB_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "platform/ArabicShaper.h"
#include "platform/Random.h"
#include "platform/TextMesh.h"
#include "shell/art/TableArt.h"
#include "table/FloatingText.h"
#include "table/RoundReview.h"

namespace {

/// One set as the record tells it, worked out with the card rules only.
struct ExpectedSet {
    std::array<CardList, 4> hands;  ///< at the set's lead, in the order dealt (sorted)
    int leader = 0;
    std::array<std::string, 4> cards;
    int winner = 0;
};

std::vector<ExpectedSet> SetsOf(const RoundRecord& round) {
    CardSigns trump = CardSigns::NoSign;
    std::vector<std::pair<int, std::string>> played;
    for (const RoundDecision& d : round.decisions) {
        if (d.kind == RoundDecision::Kind::Trump) trump = d.trump;
        if (d.kind == RoundDecision::Kind::Card) played.emplace_back(d.seat, d.card);
    }
    std::vector<ExpectedSet> sets;
    std::array<CardList, 4> hands = round.hands;
    for (std::size_t first = 0; first + 4 <= played.size(); first += 4) {
        ExpectedSet set;
        set.hands = hands;
        set.leader = played[first].first;
        std::array<Cards::PlayedCard, 4> inOrder{};
        for (std::size_t k = 0; k < 4; ++k) {
            const auto& [seat, card] = played[first + k];
            set.cards[static_cast<std::size_t>(seat)] = card;
            inOrder[k] = {Cards::SignOf(card), Cards::RankOf(card)};
            CardList& hand = hands[static_cast<std::size_t>(seat)];
            hand.erase(std::find(hand.begin(), hand.end(), card));
        }
        set.winner = played[first + Cards::WinnerOfSet(inOrder.data(), 4, trump)].first;
        sets.push_back(set);
    }
    return sets;
}

/// The card a picture shows: "" when it is hidden or shows no face.
std::string CardShown(const SpriteRenderer* picture) {
    if (!picture || !picture->gameObject().activeInHierarchy()) return "";
    const TableArt& art = TableArt::Get();
    for (int suit = 0; suit < 4; ++suit)
        if (picture->collection() == art.faces[static_cast<std::size_t>(suit)])
            return Cards::Make(static_cast<CardSigns>(suit), picture->spriteIndex() + 2);
    return "";
}

std::string Text(const std::string& logical) { return ArabicShaper::Shape(logical); }

class RoundReviewTest : public TableFixture {
protected:
    /// Plays the round under way from the keyboard (the human passes or bids 13, names hearts
    /// and plays the first card it may) until its score banner is at rest.
    void PlayRound() {
        const std::size_t roundsDone = recorder.of(NotificationType::OnRoundDone).size();
        std::size_t seen = recorder.entries.size();
        ASSERT_TRUE(runUntil(
            [&] {
                for (; seen < recorder.entries.size(); ++seen) {
                    switch (recorder.entries[seen].type) {
                        case NotificationType::OnInputBid: pointer.PressKey('p'); pointer.PressKey('3'); break;
                        case NotificationType::OnInputPickTarneeb: pointer.PressKey('h'); break;
                        case NotificationType::OnInputThrow:
                            pointer.PressKey(Keys::Enter);
                            pointer.PressKey(Keys::Enter);
                            break;
                        default: break;
                    }
                }
                return recorder.of(NotificationType::OnRoundDone).size() > roundsDone;
            },
            60 * 300));
        runSeconds(1);  // the banner slides in
        ASSERT_TRUE(director->roundBannerOnShow());
        review = engine->scene().Find("RoundReview")->GetComponent<RoundReview>();
        ASSERT_NE(review, nullptr);
    }
    /// Deals the known deal first, then the same cards with every seat's hand moved one seat on
    /// at each next round.
    void Start() {
        Random::InitState(7);
        CardDeck::SetDealSource([round = 0]() mutable {
            CardList deal = KnownDeal();
            std::rotate(deal.begin(), deal.begin() + 13 * (round++ % 4), deal.end());
            return std::optional<CardList>(deal);
        });
        for (NotificationType t : {NotificationType::OnInputBid, NotificationType::OnInputPickTarneeb,
                                   NotificationType::OnInputThrow, NotificationType::OnRoundDone,
                                   NotificationType::OnDistributeCards})
            recorder.listen(t);
        CaptureShotsWhenAsked();
        StartTable();
    }
    void Press(const std::string& name) {
        GameObject* button = engine->scene().Find(name);
        ASSERT_NE(button, nullptr) << name;
        const Vector3 at = Screen(button->position());
        pointer.TapAt(at.x, at.y);
        runFrames(3);
    }
    void Key(int key) {
        pointer.PressKey(key);
        runFrames(2);
    }
    void Back() {
        pointer.PressBack();
        runFrames(2);
    }

    /// What the review shows of the set on show, checked against `expected`.
    void ExpectShows(const ExpectedSet& expected, int number) {
        SCOPED_TRACE("set " + std::to_string(number));
        EXPECT_EQ(review->shownSet(), number);
        for (std::size_t seat = 0; seat < 4; ++seat) {
            CardList hand;
            for (const SpriteRenderer* picture : review->handCards[seat])
                if (std::string card = CardShown(picture); !card.empty()) hand.push_back(card);
            EXPECT_EQ(hand, expected.hands[seat]) << "seat " << seat << "'s hand";
            EXPECT_EQ(CardShown(review->setCards[seat]), expected.cards[seat]) << "seat " << seat << "'s card";
        }
        const std::size_t winner = static_cast<std::size_t>(expected.winner);
        ASSERT_TRUE(review->winnerFrame->activeInHierarchy());
        EXPECT_EQ(review->winnerFrame->parent(), &review->setCards[winner]->gameObject()) << "the winner's frame";
        ASSERT_TRUE(review->leaderMark->activeInHierarchy());
        EXPECT_EQ(review->leaderMark->localPosition(), review->leaderMarkAt[static_cast<std::size_t>(expected.leader)]);
        EXPECT_EQ(review->title->committedText(),
                  Text("\u0627\u0644\u0644\u0645\u0629 " + std::to_string(number) + " \u0645\u0646 13"));
        EXPECT_FALSE(review->winnerLine->committedText().empty());
    }

    /// Everything on the table outside the review (and the +1 signs still rising): each object's
    /// name, whether it is on, where it stands and the text it shows.
    std::string TableNow() const {
        std::ostringstream out;
        const GameObject* holder = &review->gameObject();
        engine->scene().Walk([&](GameObject& o) {
            for (const GameObject* p = &o; p; p = p->parent())
                if (p == holder || p->GetComponent<FloatingText>()) return;  // the rising +1 signs move by themselves
            const Vector3 at = o.position();
            out << o.name() << (o.activeSelf() ? " on " : " off ") << at.x << ',' << at.y << ',' << at.z;
            if (const auto* text = o.GetComponent<TextMesh>()) out << " '" << text->committedText() << '\'';
            out << '\n';
        });
        return out.str();
    }

    RoundReview* review = nullptr;
};

TEST_F(RoundReviewTest, StepsThroughEverySetAsTheRecordHasItAndStaysPutAtBothEnds) {
    Start();
    PlayRound();
    const RoundRecord round = mind->CurrentRound();
    const std::vector<ExpectedSet> sets = SetsOf(round);
    ASSERT_EQ(sets.size(), 13u);

    Press("Review");
    ASSERT_TRUE(review->open());
    EXPECT_FALSE(review->banner->activeSelf()) << "the review shows in place of the banner";
    ExpectShows(sets[0], 1);
    Shot("round-review-set1");  // every hand full: the longest rows and columns
    Press("ReviewBack");  // back from the first set: stays
    ExpectShows(sets[0], 1);
    Key(Keys::Left);
    ExpectShows(sets[0], 1);
    // Forward by the button and the right arrow in turn, one set each.
    for (int k = 2; k <= 13; ++k) {
        if (k % 2 == 0) Press("ReviewNext"); else Key(Keys::Right);
        ExpectShows(sets[static_cast<std::size_t>(k - 1)], k);
        if (k == 5) {  // as a desktop window shows it (and a phone, by Shot)
            engine->SetScreenSize(1280, 720);
            Shot("round-review-set5-1280x720");
        }
    }
    Press("ReviewNext");  // past the last set: stays
    ExpectShows(sets[12], 13);
    Key(Keys::Right);
    ExpectShows(sets[12], 13);
    Key(Keys::Left);
    ExpectShows(sets[11], 12);
    EXPECT_EQ(mind->CurrentRound(), round) << "the review changes nothing of the record";
}

TEST_F(RoundReviewTest, ClosingBringsBackTheBannerAsItWasAndContinueGoesOn) {
    enum class Close { Button, BackKey, R };
    struct Case {
        const char* how;
        bool openByKey;      ///< R, else the banner's review button
        Close close;
        bool continueByKey;  ///< else by the banner's continue button
    };
    Start();
    const std::array<Case, 4> cases = {{{"the close button", false, Close::Button, false},
                                        {"the back key", false, Close::BackKey, false},
                                        {"the back key, then continue by key", false, Close::BackKey, true},
                                        {"all by keys: R opens, R closes, Enter goes on", true, Close::R, true}}};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].how);
        PlayRound();
        const RoundRecord round = mind->CurrentRound();
        const std::string before = TableNow();
        if (c == 0) Shot("score-banner-with-review");
        const std::size_t deals = recorder.of(NotificationType::OnDistributeCards).size();

        if (cases[c].openByKey) Key('r'); else Press("Review");
        ASSERT_TRUE(review->open());
        EXPECT_EQ(review->round().sets.size(), 13u);
        EXPECT_EQ(CardShown(review->setCards[0]), SetsOf(round)[0].cards[0]) << "this round's first set";
        Key(Keys::Enter);  // the banner's main key is not the review's: the round does not go on
        Key(' ');
        EXPECT_TRUE(review->open());
        EXPECT_EQ(recorder.of(NotificationType::OnDistributeCards).size(), deals);
        if (cases[c].openByKey) Key(Keys::Right); else Press("ReviewNext");
        EXPECT_EQ(review->shownSet(), 2);
        switch (cases[c].close) {
            case Close::Button: Press("ReviewClose"); break;
            case Close::BackKey: Back(); break;
            case Close::R: Key('r'); break;
        }
        EXPECT_FALSE(review->open());
        EXPECT_EQ(review->shownSet(), 0);
        EXPECT_FALSE(review->panel->activeSelf());
        EXPECT_EQ(TableNow(), before) << "the table and the banner are as they were";
        EXPECT_EQ(mind->CurrentRound(), round);
        EXPECT_TRUE(director->roundBannerOnShow());

        if (cases[c].continueByKey) Key(Keys::Enter); else Press("NextRound");
        EXPECT_FALSE(director->roundBannerOnShow());
        EXPECT_TRUE(runUntil([&] { return recorder.of(NotificationType::OnDistributeCards).size() > deals; }, 600))
            << "continue deals the next round";
    }
}

}  // namespace

