// The state of the game on show: each seat's contract badge beside its own avatar, every bid of
// the bidding with the standing highest framed (the human's included), the turn marker, the
// partner's plaque, the score board with the game points and the game-over banner's final score,
// the last closed set, and the pause banner over a table dimmed from edge to edge. Pictures of
// these moments are saved when TARNEEB_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "core/EnemyBidNotification.h"
#include "core/StatsCenter.h"
#include "core/TarneebNotification.h"
#include "platform/ArabicShaper.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/headless/OffscreenCapture.h"
#include "table/FloatingText.h"
#include "table/GameOverBanner.h"
#include "table/LastSetView.h"
#include "table/TurnMarker.h"

namespace {

/// An axis-aligned rectangle of the table, world units.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Rect Union(const Rect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    /// The gap between two rectangles that do not overlap (0 when they touch or overlap).
    float GapTo(const Rect& o) const {
        const float dx = std::max({0.f, o.x0 - x1, x0 - o.x1}), dy = std::max({0.f, o.y0 - y1, y0 - o.y1});
        return std::max(dx, dy);
    }
};

/// "(x, y)", built by appending (a sum of short strings trips a false warning of the optimiser).
std::string Point(float x, float y) {
    std::string out(1, '(');
    out += std::to_string(int(x));
    out += ", ";
    out += std::to_string(int(y));
    out += ')';
    return out;
}

std::string Describe(const Rect& r) {
    std::string out = Point(r.x0, r.y0);
    out += '-';
    out += Point(r.x1, r.y1);
    return out;
}

/// The bounds of what an object's sprite covers, turned as the object is.
Rect Bounds(const GameObject& o) {
    const SpriteRenderer* sprite = o.GetComponent<SpriteRenderer>();
    const float w = sprite ? sprite->width() / 2 : 0, h = sprite ? sprite->height() / 2 : 0;
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector3 corner : {Vector3{-w, -h, 0}, Vector3{w, -h, 0}, Vector3{-w, h, 0}, Vector3{w, h, 0}}) {
        const Vector3 p = o.TransformPoint(corner);
        r = r.Union({p.x, p.y, p.x, p.y});
    }
    return r;
}

/// Every sprite at or below `o`, as bounds.
void AllBounds(const GameObject& o, std::vector<Rect>& out) {
    if (o.GetComponent<SpriteRenderer>()) out.push_back(Bounds(o));
    for (std::size_t i = 0; i < o.childCount(); ++i) AllBounds(o.child(i), out);
}

class TableStateTest : public TableFixture {
protected:
    TableStateTest() {
        recorder.listen(NotificationType::OnInputBid);
        recorder.listen(NotificationType::OnCardThrow);
    }

    SeatScene& View(int seat) const {
        switch (seat) {
            case 0: return *director->player;
            case 1: return *director->enemy1;
            case 2: return *director->enemy2;
            default: return *director->enemy3;
        }
    }
    const GameObject& AvatarOf(int seat) const {
        const GameObject& view = View(seat).gameObject();
        for (std::size_t i = 0; i < view.childCount(); ++i)
            if (view.child(i).name().rfind("Avatar", 0) == 0) return view.child(i);
        ADD_FAILURE() << "seat " << seat << " has no avatar";
        return view;
    }
    const GameObject& TemplateOf(const std::string& card) const {
        const auto i = static_cast<std::size_t>(Cards::RankOf(card) - 2);
        switch (Cards::SignOf(card)) {
            case CardSigns::Hearts: return *director->Hearts[i];
            case CardSigns::Diamonds: return *director->Diamonds[i];
            case CardSigns::Spades: return *director->Spades[i];
            default: return *director->Clubs[i];
        }
    }
    Rect ScoreBoard() const { return Bounds(*engine->scene().Find("RoundScore")); }
    std::string Text(const char* name) const {
        const GameObject* o = engine->scene().Find(name);
        const TextMesh* t = o ? o->GetComponent<TextMesh>() : nullptr;
        return t ? t->committedText() : "(no " + std::string(name) + ")";
    }
    void Post(NotificationPtr note) { bus().postNotification(std::move(note)); }
    void TapWorld(Vector3 world) {
        const Vector3 at = Screen(world);
        pointer.TapAt(at.x, at.y);
        runFrames(3);
    }
    /// Saves the picture on show as NAME.png in TARNEEB_SHOTS_DIR, if it is set.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("TARNEEB_SHOTS_DIR");
        if (!dir || !*dir) return;
        OffscreenCapture capture(*engine);
        capture.DrawNow(engine->scene());
        capture.SavePng(std::string(dir) + "/" + name + ".png");
    }
    /// The table as dealt, with no referee: the fans and the hand lie where they stay.
    void DealtTable() {
        StartTable();
        StopTheReferee();
        runSeconds(3);
    }
};

// ---------------------------------------------------------------- the contract badge

TEST_F(TableStateTest, EachDeclarersContractSitsBesideItsOwnAvatarAndCoversNoOtherSeat) {
    DealtTable();
    std::vector<Rect> hand;
    for (GameObject* slot : director->CardPositions)
        if (slot->firstChild()) hand.push_back(Bounds(*slot->firstChild()));
    ASSERT_EQ(hand.size(), 13u);
    for (int declarer = 0; declarer < 4; ++declarer) {
        SCOPED_TRACE("declarer seat " + std::to_string(declarer));
        Post(MakeNote<TarneebNotification>(NotificationType::OnTarneebPicked, CardSigns::Spades, 9, declarer));
        runFrames(1);
        SeatScene& view = View(declarer);
        ASSERT_EQ(view.tarneebPosition->childCount(), 1u);
        ASSERT_TRUE(view.Talbeh_Banner->activeInHierarchy());
        const Rect sign = Bounds(*view.tarneebPosition->firstChild()), bid = Bounds(*view.Talbeh_Banner);
        const Rect badge = sign.Union(bid);
        if (std::getenv("TARNEEB_SHOTS_DIR")) Shot("contract-seat" + std::to_string(declarer));

        EXPECT_LE(badge.GapTo(Bounds(AvatarOf(declarer))), 30) << "beside its own avatar: " << Describe(badge);
        EXPECT_FALSE(badge.Overlaps(ScoreBoard())) << Describe(badge);
        for (const Rect& card : hand) EXPECT_FALSE(badge.Overlaps(card)) << "a card of the hand " << Describe(card);
        for (int other = 0; other < 4; ++other) {
            if (other == declarer) continue;
            SCOPED_TRACE("other seat " + std::to_string(other));
            for (const Rect& part : {sign, bid}) {
                EXPECT_FALSE(part.Overlaps(Bounds(AvatarOf(other))))
                    << Describe(part) << " covers the avatar " << Describe(Bounds(AvatarOf(other)));
                EXPECT_FALSE(part.Overlaps(Bounds(*View(other).BiddingBanner)))
                    << Describe(part) << " covers the bid banner " << Describe(Bounds(*View(other).BiddingBanner));
            }
            if (other == 0) continue;  // the human's cards are the hand
            std::vector<Rect> fan;
            AllBounds(*View(other).gameObject().FindChild("EnemyCards"), fan);
            ASSERT_FALSE(fan.empty());
            for (const Rect& card : fan) EXPECT_FALSE(badge.Overlaps(card)) << "a card of the fan " << Describe(card);
        }
        view.HideTarneebAndBid();
        runFrames(1);
    }
}

// ---------------------------------------------------------------- the bidding

TEST_F(TableStateTest, EveryBidStaysOnShowAndTheStandingHighestIsFramed) {
    DealtTable();
    const std::string pass = ArabicShaper::Shape("\u062A\u0645\u0631\u064A\u0631");
    struct Step {
        int seat, bid;
        int highestSeat;  ///< -1: no bid yet but passes
    };
    // A pass frames nothing; each higher bid takes the frame; the human's bid counts like any other.
    const Step steps[] = {{1, 0, -1}, {2, 7, 2}, {3, 0, 2}, {0, 8, 0}, {1, 9, 1}, {2, 0, 1}, {0, 10, 0}, {1, 0, 0}};
    std::array<std::string, 4> shown{};
    for (const Step& step : steps) {
        SCOPED_TRACE("seat " + std::to_string(step.seat) + " bids " + std::to_string(step.bid));
        if (step.seat == 0)
            Post(MakeNote(NotificationType::OnPlayerBid, step.bid));
        else
            Post(MakeNote<EnemyBidNotification>(NotificationType::OnSceneShowBid, step.bid, step.seat));
        shown[static_cast<std::size_t>(step.seat)] = step.bid < 1 ? pass : std::to_string(step.bid);
        for (int s = 0; s < 4; ++s) {
            const auto k = static_cast<std::size_t>(s);
            EXPECT_EQ(View(s).BiddingBanner->activeSelf(), !shown[k].empty()) << "seat " << s;
            EXPECT_EQ(SeatScene::BannerText(*View(s).BiddingBanner), shown[k]) << "seat " << s;
            EXPECT_EQ(View(s).highestBidMarked(), s == step.highestSeat) << "seat " << s;
        }
        EXPECT_EQ(director->highestBidSeat(), step.highestSeat);
    }
    runFrames(1);
    Shot("bidding");

    Post(MakeNote(NotificationType::OnPhasePickingTarneeb));
    for (int s = 0; s < 4; ++s) {
        EXPECT_FALSE(View(s).BiddingBanner->activeSelf()) << "seat " << s;
        EXPECT_FALSE(View(s).highestBidMarked()) << "seat " << s;
    }
    EXPECT_EQ(director->highestBidSeat(), -1);
}

TEST_F(TableStateTest, TheHumansBidFromTheButtonsShowsAtTheHumansSeat) {
    StartTable();
    ASSERT_TRUE(runUntil([this] { return !recorder.of(NotificationType::OnInputBid).empty(); }, 3000));
    runSeconds(1);  // the buttons grow in
    GameObject* thirteen = engine->scene().Find("Bid13");
    ASSERT_NE(thirteen, nullptr) << "13 can always be bid";
    TapWorld(thirteen->position());
    EXPECT_TRUE(director->player->BiddingBanner->activeSelf());
    EXPECT_EQ(SeatScene::BannerText(*director->player->BiddingBanner), "13");
    EXPECT_EQ(director->highestBidSeat(), 0);
    EXPECT_TRUE(director->player->highestBidMarked());
}

// ---------------------------------------------------------------- whose turn, the partner

TEST_F(TableStateTest, TheTurnMarkerMovesToTheSeatWhoseTurnItIs) {
    DealtTable();
    TurnMarker& marker = *director->turnMarker;
    struct Case {
        int seat;
        bool shown;
    };
    for (const Case& c : {Case{2, true}, Case{0, true}, Case{3, true}, Case{1, true}, Case{7, false}, Case{2, true}}) {
        SCOPED_TRACE("seat " + std::to_string(c.seat));
        Post(MakeNote(NotificationType::OnChangeCurrentPlayer, c.seat));
        runSeconds(0.5);
        ASSERT_EQ(marker.gameObject().activeInHierarchy(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(marker.seat(), c.seat);
        Shot("turn-seat" + std::to_string(c.seat));
        const Vector3 at = marker.gameObject().position(), avatar = AvatarOf(c.seat).position();
        EXPECT_NEAR(at.x, avatar.x, 0.01) << "round the avatar";
        EXPECT_NEAR(at.y, avatar.y, 0.01) << "round the avatar";
        // Its chevron points at the seat from where the seat has room: clear of every avatar.
        const Rect chevron = Bounds(*marker.gameObject().FindChild("TurnChevron"));
        const float cx = (chevron.x0 + chevron.x1) / 2 - avatar.x, cy = (chevron.y0 + chevron.y1) / 2 - avatar.y;
        switch (c.seat) {
            case 0: EXPECT_LT(cy, -100) << "below the human"; break;
            case 2: EXPECT_LT(cx, -100) << "left of the partner"; break;
            default: EXPECT_GT(cy, 100) << "above a side seat"; break;
        }
        for (int s = 0; s < 4; ++s) EXPECT_FALSE(chevron.Overlaps(Bounds(AvatarOf(s)))) << "avatar " << s;
        EXPECT_FALSE(chevron.Overlaps(ScoreBoard()));
    }
    // The partner's plaque is on the partner's seat and nowhere else.
    const GameObject* plaque = engine->scene().Find("PartnerPlaque");
    ASSERT_NE(plaque, nullptr);
    EXPECT_EQ(plaque->parent(), &View(2).gameObject());
    EXPECT_EQ(Text("PartnerLabel"), ArabicShaper::Shape("\u0634\u0631\u064A\u0643\u0643"));
    for (int s : {0, 1, 3}) EXPECT_FALSE(Bounds(*plaque).Overlaps(Bounds(AvatarOf(s)))) << "seat " << s;
}

// ---------------------------------------------------------------- the score

TEST_F(TableStateTest, TheScoreBoardShowsTheSetsAndTheGamePointsAndNoPlusOneRisesOverIt) {
    DealtTable();
    EXPECT_EQ(Text("GameScoreUs"), "0");
    EXPECT_EQ(Text("GameScoreThem"), "0");
    StatsCenter::usRoundScore = 3;
    StatsCenter::themRoundScore = 5;
    Post(MakeNote(NotificationType::OnSetDone, 7));  // no winner: the counts still update
    EXPECT_EQ(Text("RoundScoreUs"), "3");
    EXPECT_EQ(Text("RoundScoreThem"), "5");
    StatsCenter::usOverallScore = 12;
    StatsCenter::themOverallScore = -7;
    Post(MakeNote(NotificationType::OnRoundDone));
    EXPECT_EQ(Text("GameScoreUs"), "12");
    EXPECT_EQ(Text("GameScoreThem"), "-7");
    runSeconds(1);
    ASSERT_NE(engine->scene().Find("NextRound"), nullptr);
    EXPECT_EQ(engine->scene().Find("NextRound")->parent(), director->bannerPosition->firstChild())
        << "the score banner's continue control is the one found by its name";
    director->NextRound();  // a new round: the sets go back to 0, the game points stay
    EXPECT_EQ(Text("RoundScoreUs"), "0");
    EXPECT_EQ(Text("GameScoreUs"), "12");

    // The board lies clear of the hand; each seat's +1 sign rises from the seat and has faded
    // out about 450 units higher.
    const Rect board = ScoreBoard();
    for (GameObject* slot : director->CardPositions) {
        if (slot->firstChild()) {
            EXPECT_FALSE(Bounds(*slot->firstChild()).Overlaps(board)) << slot->name();
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        View(seat).PluseOneSign();
        const auto signs = engine->scene().FindObjectsOfType<FloatingText>();
        ASSERT_FALSE(signs.empty());
        Rect path = Bounds(signs.back()->gameObject());
        path.y1 += 450;
        EXPECT_FALSE(path.Overlaps(board)) << "seat " << seat << "'s +1 rises over the score board " << Describe(path);
    }
}

TEST_F(TableStateTest, TheGameOverBannerShowsBothSidesFinalScore) {
    DealtTable();
    StatsCenter::usOverallScore = 38;
    StatsCenter::themOverallScore = 54;
    StatsCenter::gameOver = true;
    Post(MakeNote(NotificationType::OnRoundDone));
    runSeconds(1);
    director->NextRound();
    runSeconds(1);
    GameObject* over = director->gameOverBannerPosition->firstChild();
    ASSERT_NE(over, nullptr);
    const auto* banner = over->GetComponent<GameOverBanner>();
    EXPECT_TRUE(banner->themBanner->activeSelf());
    EXPECT_EQ(banner->usFinalScore->committedText(), "38");
    EXPECT_EQ(banner->themFinalScore->committedText(), "54");
    Shot("game-over");
}

// ---------------------------------------------------------------- the last set

TEST_F(TableStateTest, TheLastSetCanBeReadByATapOrAHoldWithoutTouchingTheTable) {
    DealtTable();
    LastSetView& view = *director->lastSet;
    EXPECT_FALSE(view.available()) << "no set closed yet";

    // A set: the human's ace of hearts, then s12, d3 and c7 from the computer seats.
    GameObject& human = GameObject::Instantiate(*director->Hearts[12]);
    human.SetName("h14");
    human.SetParent(director->throwPos[0], false);
    human.SetLocalPosition({});
    director->enemy1->ThrowCard(*director->Spades[10]);
    director->enemy2->ThrowCard(*director->Diamonds[1]);
    director->enemy3->ThrowCard(*director->Clubs[5]);
    runSeconds(0.5);
    Post(MakeNote(NotificationType::OnSetDone, 2));
    EXPECT_TRUE(view.available());
    EXPECT_FALSE(view.shown());
    EXPECT_EQ(view.cards(), (std::array<std::string, 4>{"h14", "s12", "d3", "c7"}));
    EXPECT_EQ(view.winner(), 2);
    runSeconds(1);  // the set is gathered to its winner

    const Vector3 control = view.gameObject().position();
    TapWorld(control);
    ASSERT_TRUE(view.shown()) << "a tap opens it";
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const SpriteRenderer* face = TemplateOf(view.cards()[seat]).GetComponent<SpriteRenderer>();
        EXPECT_EQ(view.cardPictures[seat]->collection(), face->collection()) << "seat " << seat;
        EXPECT_EQ(view.cardPictures[seat]->spriteIndex(), face->spriteIndex()) << "seat " << seat;
    }
    EXPECT_EQ(view.winnerFrame->parent(), &view.cardPictures[2]->gameObject()) << "the winner is framed";
    EXPECT_TRUE(view.winnerFrame->activeInHierarchy());
    Shot("last-set");
    runSeconds(2);
    EXPECT_TRUE(view.shown()) << "until the next tap";
    TapWorld({-300, -150, 0});
    EXPECT_FALSE(view.shown()) << "the next tap, anywhere, closes it";

    // Held: on show while held, gone when let go.
    const Vector3 at = Screen(control);
    pointer.Down(at.x, at.y);
    runFrames(2);
    EXPECT_TRUE(view.shown());
    runSeconds(1);
    EXPECT_TRUE(view.shown());
    pointer.Up();
    runFrames(2);
    EXPECT_FALSE(view.shown());

    // Opened while the next set is in play, it leaves the cards on the table alone.
    director->enemy3->ThrowCard(*director->Hearts[0]);
    ASSERT_TRUE(runUntil([this] { return recorder.of(NotificationType::OnCardThrow).size() == 4; }, 120));
    GameObject* lying = director->throwPos[3]->firstChild();
    ASSERT_NE(lying, nullptr);
    const Vector3 where = lying->position();
    TapWorld(control);
    EXPECT_TRUE(view.shown());
    EXPECT_EQ(director->throwPos[3]->firstChild(), lying);
    EXPECT_EQ(lying->name(), "h2");
    EXPECT_EQ(lying->position(), where);
    EXPECT_EQ(view.cards()[3], "c7") << "it still shows the last closed set";

    // The round's end takes the control and the view away.
    Post(MakeNote(NotificationType::OnRoundDone));
    EXPECT_FALSE(view.shown());
    EXPECT_FALSE(view.available());
}

// ---------------------------------------------------------------- the pause

TEST_F(TableStateTest, ThePauseBannerSaysSoOverATableDimmedFromEdgeToEdgeAndATapGoesOn) {
    DealtTable();
    OffscreenCapture capture(*engine);
    capture.DrawNow(engine->scene());
    const int w = capture.width(), h = capture.height();
    auto luma = [](std::uint32_t c) {
        return 0.3f * float((c >> 24) & 255) + 0.59f * float((c >> 16) & 255) + 0.11f * float((c >> 8) & 255);
    };
    // The brightest the table was near each point (a card's edge may fall a pixel apart).
    std::vector<float> before;
    for (int y = 2; y < h; y += 24)
        for (int x = 2; x < w; x += 24) {
            float most = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) most = std::max(most, luma(capture.PixelAt(x + dx, y + dy)));
            before.push_back(most);
        }

    pointer.PressBack();
    runSeconds(1);
    ASSERT_TRUE(director->gamePause());
    GameObject* banner = director->bannerPosition->firstChild();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->name(), "PauseBanner");
    EXPECT_EQ(Text("PauseTitle"), ArabicShaper::Shape("\u0627\u0644\u0644\u0639\u0628\u0629 \u0645\u062A\u0648\u0642\u0641\u0629"));
    EXPECT_NE(director->scoreBanner->firstChild(), nullptr) << "the score banner stays parked";
    // Whoever looks for the continue control by its name finds the one on show.
    ASSERT_NE(engine->scene().Find("NextRound"), nullptr);
    EXPECT_EQ(engine->scene().Find("NextRound")->parent(), banner);

    // Outside the banner every point of the picture is darker than before: nothing sticks out.
    capture.DrawNow(engine->scene());
    if (const char* dir = std::getenv("TARNEEB_SHOTS_DIR")) capture.SavePng(std::string(dir) + "/pause.png");
    const Rect panel = Bounds(*banner);
    const Vector3 lo = Screen({panel.x0, panel.y1, 0}), hi = Screen({panel.x1, panel.y0, 0});
    std::size_t i = 0, brighter = 0;
    std::string first;
    for (int y = 2; y < h; y += 24)
        for (int x = 2; x < w; x += 24, ++i) {
            if (float(x) >= lo.x && float(x) <= hi.x && float(y) >= lo.y && float(y) <= hi.y) continue;
            const float now = luma(capture.PixelAt(x, y));
            if (now > before[i] * 0.5f + 4 && !brighter++)
                first = Point(float(x), float(y)) + ": " + std::to_string(int(before[i])) + " then " +
                        std::to_string(int(now));
        }
    EXPECT_EQ(brighter, 0u) << "points not dimmed, the first at " << first;

    TapWorld({-500, -300, 0});  // a tap on the table, away from the banner's buttons
    EXPECT_FALSE(director->gamePause());
    EXPECT_FALSE(Routine::allRotPaused);
    EXPECT_EQ(director->bannerPosition->firstChild(), nullptr);
    EXPECT_FALSE(banner->activeSelf()) << "parked and hidden";
    EXPECT_FALSE(director->pauseBlock->activeSelf());
}

}  // namespace
