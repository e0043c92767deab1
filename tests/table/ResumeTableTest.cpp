// A saved game resumed at the real table, headless: the record kept while the human thought,
// while the human's card was on its way, and while the score banner showed. The first frame
// after the resume shows the table as the uninterrupted game showed it at that point (the
// human's hand, the cards on the table, the bids, the contract, the score board, the turn), the
// human's turn comes back as the human's turn, the opponents are the same, and the round played
// on from there is the round the uninterrupted game played.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TableFixture.h"
#include "core/CardDeck.h"
#include "core/MenuGlobalData.h"
#include "flow/GameMind.h"
#include "flow/RoundReplay.h"
#include "input/InputHandler.h"
#include "platform/FrameRenderer.h"
#include "platform/TextMesh.h"
#include "table/SeatScene.h"

namespace {

/// What the player sees of the game's state.
struct TableView {
    std::vector<std::string> hand;        ///< the human's slots, left to right ("" for an empty one)
    std::array<std::string, 4> onTable;   ///< each seat's card on its spot
    std::array<std::string, 4> bids;      ///< each seat's bid on show ("" for none)
    std::array<bool, 4> highest{};        ///< the standing highest bid's frame
    std::array<std::string, 4> contract;  ///< the contract beside the declarer ("" elsewhere)
    std::array<std::string, 4> scores;    ///< the board: sets this round, game points (us, them)
    int turn = -1;                        ///< the seat the turn marker marks
    bool humanBids = false, humanNamesTrump = false;
    int playable = 0;                     ///< the human's cards that may be played now
    bool scoreBanner = false;
    std::string dealNumber;

    friend bool operator==(const TableView&, const TableView&) = default;
};

void PrintTo(const TableView& v, std::ostream* out) {
    *out << "hand";
    for (const std::string& c : v.hand) *out << ' ' << (c.empty() ? "-" : c);
    *out << "; table";
    for (const std::string& c : v.onTable) *out << ' ' << (c.empty() ? "-" : c);
    *out << "; bids";
    for (std::size_t s = 0; s < 4; ++s) *out << ' ' << (v.bids[s].empty() ? "-" : v.bids[s]) << (v.highest[s] ? "*" : "");
    *out << "; contract";
    for (const std::string& c : v.contract) *out << ' ' << (c.empty() ? "-" : c);
    *out << "; scores";
    for (const std::string& c : v.scores) *out << ' ' << c;
    *out << "; turn " << v.turn << (v.humanBids ? " bidding" : "") << (v.humanNamesTrump ? " naming" : "") << " playable "
         << v.playable << (v.scoreBanner ? " banner" : "") << " deal " << v.dealNumber;
}

class ResumeAtTheTable : public TableFixture {
protected:
    ResumeAtTheTable() {
        MenuGlobalData::difficaulty = 1;  // Hard: the computer seats answer within the call
        CardDeck::SetSeedSource([this] { return 0x5EED0000u + nextRound_++; });
    }
    ~ResumeAtTheTable() override {
        GameMind::resume.reset();
        SceneManager::resumeOpponents.reset();
        CardDeck::SetSeedSource({});
    }

    InputHandler& Input() const {
        return *engine->scene().Find("InputHandler")->GetComponent<InputHandler>();
    }
    std::vector<CardPick*> Playable() const {
        std::vector<CardPick*> cards;
        for (std::size_t i = 0; i < director->CardPositions.size(); ++i)
            if (CardPick* pick = PickInSlot(i); pick && pick->playable() && pick->AtRest()) cards.push_back(pick);
        return cards;
    }
    bool HumansTurn() const {
        const InputHandler& in = Input();
        return in.bidButtons->activeSelf() || in.TarneebButtons->activeSelf() || !Playable().empty();
    }

    TableView View() const {
        TableView v;
        for (std::size_t i = 0; i < director->CardPositions.size(); ++i) {
            const GameObject* c = CardInSlot(i);
            v.hand.push_back(c ? c->name() : "");
        }
        const std::array<SeatScene*, 4> seats = {director->player, director->enemy1, director->enemy2, director->enemy3};
        for (std::size_t s = 0; s < 4; ++s) {
            const GameObject* card = director->throwPos[s]->firstChild();
            v.onTable[s] = card ? card->name() : "";
            if (seats[s]->BiddingBanner->activeSelf()) v.bids[s] = SeatScene::BannerText(*seats[s]->BiddingBanner);
            v.highest[s] = seats[s]->highestBidMarked();
            if (seats[s]->Talbeh_Banner->activeSelf()) {
                const GameObject* sign = seats[s]->tarneebPosition->firstChild();
                v.contract[s] = SeatScene::BannerText(*seats[s]->Talbeh_Banner) + " " + (sign ? sign->name() : "?");
            }
        }
        v.scores = {director->roundScoreUs->text(), director->roundScoreThem->text(), director->gameScoreUs->text(),
                    director->gameScoreThem->text()};
        v.turn = director->turnMarker ? director->turnMarker->seat() : -1;
        v.humanBids = Input().bidButtons->activeSelf();
        v.humanNamesTrump = Input().TarneebButtons->activeSelf();
        v.playable = static_cast<int>(Playable().size());
        v.scoreBanner = director->roundBannerOnShow();
        if (const GameObject* n = engine->scene().Find("DealNumber"))
            if (const TextMesh* t = n->GetComponent<TextMesh>()) v.dealNumber = t->text();
        return v;
    }

    /// The human of these tests: bids 7 while it may, else passes (13 when it must bid), names
    /// the suit of its first card, plays its first playable card; each after `kThink` frames of
    /// its turn.
    static constexpr int kThink = 30;
    /// Runs one frame of the scripted human; true in the frame it answered.
    bool Think() {
        if (!HumansTurn()) {
            thinking_ = 0;
            return false;
        }
        if (++thinking_ < kThink) return false;
        thinking_ = 0;
        InputHandler& in = Input();
        if (in.bidButtons->activeSelf()) {
            in.InvokeOperation(in.bidButton7->activeSelf() ? "Bid7" : in.bidButtonPass->activeSelf() ? "BidPass" : "Bid13");
        } else if (in.TarneebButtons->activeSelf()) {
            const GameObject* first = CardInSlot(0);
            const char suit = first ? first->name()[0] : 'h';
            in.InvokeOperation(suit == 'd' ? "DiamondsButton" : suit == 's' ? "SpadesButton" : suit == 'c' ? "ClubsButton" : "HeartsButton");
        } else {
            Playable().front()->Play();
        }
        return true;
    }

    bool BannerAtRest() const {
        const GameObject* banner = director->bannerPosition->firstChild();
        return banner && banner->localPosition() == Vector3{};
    }

    /// Plays on with the scripted human until the round's score banner is at rest; false if it
    /// never comes. `each` runs before the human's answer of every frame.
    bool PlayToTheBanner(const std::function<void()>& each = {}) {
        return runUntil(
            [&] {
                saved = mind->Record();  // what the save holds: the record after the last decision
                if (each) each();
                Think();
                return BannerAtRest();
            },
            40000);
    }

    void Resume(const GameRecord& record, const std::array<int, 3>& opponents) {
        GameMind::resume = record;
        SceneManager::resumeOpponents = opponents;
        nextRound_ = record.rounds.size();
        thinking_ = 0;
        Reload();
    }

    /// Resumes `record` as Resume does and runs frames until one is drawn (at most two: the
    /// frame that builds the table and the next); the table as that first drawn frame showed it.
    TableView ResumeAndTakeTheFirstDrawnFrame(const GameRecord& record, const std::array<int, 3>& opponents) {
        struct FirstFrame : FrameRenderer {
            std::function<void()> drawn;
            void DrawFrame(const Scene&) override {
                if (drawn) std::exchange(drawn, nullptr)();
            }
        } first;
        std::optional<TableView> shown;
        first.drawn = [&] {
            director = engine->scene().Find("SceneManager")->GetComponent<SceneManager>();
            shown = View();
        };
        engine->SetRenderer(&first);
        Resume(record, opponents);
        if (!shown) runFrames(1);
        engine->SetRenderer(nullptr);
        EXPECT_TRUE(shown) << "no frame was drawn";
        return shown.value_or(TableView{});
    }

    GameRecord saved;
    std::uint64_t nextRound_ = 0;
    int thinking_ = 0;
};

TEST_F(ResumeAtTheTable, ComesBackAtThePointTheSaveWasMadeAndPlaysTheSameRoundOn) {
    StartTable();
    const std::array<int, 3> opponents = director->opponents();

    // The uninterrupted round: the table at every turn of the human, just before it answers;
    // the record while the human's second and fifth cards fly; the record and the table at the
    // score banner.
    struct Moment {
        std::string what;
        GameRecord record;
        TableView view;  ///< the table once the game waits for the human again after it
    };
    std::vector<Moment> moments;
    std::vector<std::pair<std::size_t, TableView>> turns;  // decisions taken -> the table at the human's turn
    int humanCards = 0;
    bool flying = false;
    ASSERT_TRUE(PlayToTheBanner([&] {
        if (HumansTurn() && thinking_ == kThink - 1) turns.emplace_back(saved.rounds.back().decisions.size(), View());
        bool inFlight = false;
        for (std::size_t s = 0; s < 13; ++s)
            if (CardPick* p = PickInSlot(s); p && p->beingThrown()) inFlight = true;
        if (GameObject* spot = director->throwPos[0]->firstChild())
            if (CardPick* p = spot->GetComponent<CardPick>(); p && p->beingThrown()) inFlight = true;
        if (inFlight && !flying && (++humanCards == 2 || humanCards == 5))
            moments.push_back({"a card of the human's in flight", saved, {}});
        flying = inFlight;
    }));
    const GameRecord round = saved;
    const TableView atBanner = View();
    ASSERT_EQ(round.rounds.size(), 1u);
    const std::optional<RoundState> end = RoundReplay::StateAfter(round.rounds[0], round.rounds[0].decisions.size());
    ASSERT_TRUE(end && end->phase == RoundState::Phase::Done) << "a whole round";
    ASSERT_EQ(moments.size(), 2u);
    // The human's turns: the first bid and a card late in the round, as saves made while it thought.
    ASSERT_GE(turns.size(), 4u);
    for (std::size_t t : {std::size_t{0}, turns.size() - 2}) {
        GameRecord cut = round;
        cut.rounds[0].decisions.resize(turns[t].first);
        moments.push_back({"the human's turn after decision " + std::to_string(turns[t].first), cut, {}});
    }
    for (Moment& m : moments) {
        const std::size_t k = m.record.rounds[0].decisions.size();
        for (const auto& [taken, view] : turns)
            if (taken == k) m.view = view;
    }
    moments.push_back({"the score banner", round, atBanner});

    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        logs.clear();
        // The first frame drawn after the load already shows the resumed table: its hands, the
        // cards on the table, the bids and the contract, the scores; never the table before the
        // record was played back (a new deal, empty spots).
        const TableView first = ResumeAndTakeTheFirstDrawnFrame(m.record, opponents);
        EXPECT_EQ(first.hand, m.view.hand);
        EXPECT_EQ(first.onTable, m.view.onTable);
        EXPECT_EQ(first.bids, m.view.bids);
        EXPECT_EQ(first.contract, m.view.contract);
        EXPECT_EQ(first.scores, m.view.scores);
        EXPECT_EQ(first.scoreBanner, m.view.scoreBanner);
        EXPECT_EQ(director->opponents(), opponents);
        if (m.view.scoreBanner) {
            EXPECT_TRUE(BannerAtRest());
            EXPECT_EQ(View(), m.view);
        } else {
            ASSERT_TRUE(HumansTurn()) << "the human's turn comes back as the human's turn";
            // The table as it stood when the human had thought as long in the uninterrupted game.
            runFrames(kThink - 2);
            thinking_ = kThink - 1;
            EXPECT_EQ(View(), m.view);
            ASSERT_TRUE(PlayToTheBanner());
        }
        EXPECT_EQ(mind->Record(), round);
        EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    }
}

}  // namespace
