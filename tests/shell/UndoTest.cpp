// Undo at the table: while the human's card lies in the set in progress, the undo button (and
// the keyboard's Z and Backspace) brings the table back to the moment before the card: the
// referee's record is the record before the card, the hand on screen, the cards on the table,
// every seat's cards and whose turn it is are as they were, and the game goes on normally with
// another card. Undo is not offered before the human has played in the set, once the set has
// closed, while a banner waits or while a record is played back; a computer seat thinking aside
// does not keep it back, and its thought never reaches the table undone. A game in which undo
// was used is a practice game in its save.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/MenuGlobalData.h"
#include "core/StatsCenter.h"
#include "flow/Enemy.h"
#include "flow/RoundReplay.h"
#include "platform/Button.h"
#include "platform/FrameRenderer.h"
#include "platform/InputState.h"
#include "shell/GameSave.h"
#include "shell/GameSaver.h"
#include "shell/GameStore.h"
#include "shell/HintControl.h"
#include "shell/UndoControl.h"
#include "table/HandCaption.h"
#include "table/TurnMarker.h"
#include "tests/support/TempFolder.h"
#include "tests/table/TableFixture.h"

namespace {

using Turn = HintControl::Turn;

/// Seat 0 holds ten low hearts and three low diamonds; seat 3 the top cards of every suit, so
/// that it wins the bidding and most sets and the human seldom leads. Seats 1, 2, 3 and 0 are
/// dealt in that order.
CardList WeakHumanDeal() {
    const CardList known = KnownDeal();  // seat 1's, 2's and 3's blocks, then the top cards
    CardList deal;
    for (std::size_t block : {1u, 2u, 3u, 0u})
        deal.insert(deal.end(), known.begin() + static_cast<long>(block * 13),
                    known.begin() + static_cast<long>(block * 13 + 13));
    return deal;
}

/// What the table shows and the referee holds, for a comparison before and after an undo.
struct TableNow {
    GameRecord record;
    std::vector<std::string> handOnScreen;  ///< the cards in the human's slots, slot by slot
    std::array<std::string, 4> onTable;     ///< the card at each seat's throw spot, or ""
    std::array<CardList, 4> hands;          ///< every seat's cards as the seats hold them
    int toAct = -1;                         ///< the referee's current player
    int marker = -1;                        ///< the seat the turn marker shows
    Vector3 markerAt;                       ///< where the marker is drawn
    std::array<int, 2> roundScore{};        ///< the sets each side won this round
    std::string caption;                    ///< the line above the hand
};

class UndoTest : public TableFixture {
protected:
    UndoTest() {
        CaptureShotsWhenAsked();
        GameStore::Current().Open(folder.path());
        FixDeals(WeakHumanDeal());
    }
    ~UndoTest() override {
        GameMind::resume.reset();
        SceneManager::resumeOpponents.reset();
        Enemy::expertSettings = {};
        Enemy::thinkAside = true;
        GameStore::Current().Open({});
    }

    void Start() {
        StartTable();
        Find();
    }
    /// After an undo: the scene loaded anew and its first frame on show run.
    void Undone() {
        runFrames(2);
        Find();
    }
    /// The scene's controls, again after the scene was loaded anew.
    void Find() {
        director = engine->scene().Find("SceneManager")->GetComponent<SceneManager>();
        mind = engine->scene().Find("GameMind")->GetComponent<GameMind>();
        camera = engine->scene().Find("TableCamera")->GetComponent<Camera>();
        undo = engine->scene().Find("Undo")->GetComponent<UndoControl>();
        hint = engine->scene().Find("Hint")->GetComponent<HintControl>();
    }

    TableNow Now() const {
        TableNow now;
        now.record = mind->Record();
        for (GameObject* slot : director->CardPositions)
            if (GameObject* card = slot->firstChild()) now.handOnScreen.push_back(card->name());
        for (std::size_t seat = 0; seat < 4; ++seat) {
            GameObject* card = director->throwPos[seat]->firstChild();
            now.onTable[seat] = card ? card->name() : "";
            now.hands[seat] = mind->Participant(static_cast<int>(seat))->Hand();
        }
        now.toAct = mind->CurrentPlayer() ? mind->CurrentPlayer()->PlayerNumber() : -1;
        now.marker = director->turnMarker->seat();
        now.markerAt = director->turnMarker->gameObject().position();
        now.roundScore = {StatsCenter::usRoundScore, StatsCenter::themRoundScore};
        now.caption = engine->scene().Find("HandCaption")->GetComponent<HandCaption>()->shownText();
        return now;
    }
    void ExpectSameTable(const TableNow& a, const TableNow& b) const {
        EXPECT_EQ(a.record, b.record) << "the referee's record";
        EXPECT_EQ(a.handOnScreen, b.handOnScreen) << "the hand on screen";
        EXPECT_EQ(a.onTable, b.onTable) << "the cards on the table";
        EXPECT_EQ(a.hands, b.hands) << "the seats' cards";
        EXPECT_EQ(a.toAct, b.toAct) << "whose turn";
        EXPECT_EQ(a.marker, b.marker) << "the turn marker";
        EXPECT_EQ(a.markerAt, b.markerAt) << "the turn marker, at rest at its seat";
        EXPECT_EQ(a.roundScore, b.roundScore) << "the sets won";
        EXPECT_EQ(a.caption, b.caption) << "the line above the hand";
    }

    RoundState State() const {
        const RoundRecord& round = mind->CurrentRound();
        std::optional<RoundState> state = RoundReplay::StateAfter(round, round.decisions.size());
        EXPECT_TRUE(state);
        return state.value_or(RoundState{});
    }
    std::size_t Decisions() const { return mind->CurrentRound().decisions.size(); }
    bool ButtonOnShow() const { return undo->button->activeInHierarchy(); }

    /// The human's playable cards in the hand on screen, slot by slot.
    std::vector<CardPick*> Playable() const {
        std::vector<CardPick*> cards;
        for (GameObject* slot : director->CardPositions)
            if (GameObject* card = slot->firstChild())
                if (auto* pick = card->GetComponent<CardPick>(); pick && pick->playable()) cards.push_back(pick);
        return cards;
    }

    /// With Expert seats thinking on their workers in real time, each frame gives them a moment.
    void Pace() const {
        if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    /// Answers the human's turns (a pass where the bidding allows one, else the lowest bid on
    /// offer; hearts for the trump; the first playable card) and goes on after each round, until
    /// the human is to play a card and `stop` holds for the table then. False when that turn
    /// does not come in the game.
    bool PlayUntilHumansCard(const std::function<bool(const RoundState&)>& stop) {
        for (int turns = 0; turns < 200; ++turns) {
            if (!runUntil([this] { return Pace(), hint->turn() != Turn::None || director->roundBannerOnShow() ||
                                                  director->gameOverBannerOnShow(); },
                          6000))
                return false;
            if (director->gameOverBannerOnShow()) return false;
            if (director->roundBannerOnShow()) {
                director->NextRound();
                runFrames(5);
                continue;
            }
            const Turn turn = hint->turn();
            if (turn == Turn::Card) {
                // The table settles: the cards playable, the turn marker at the human.
                runUntil([this] {
                    return !Playable().empty() && director->turnMarker->seat() == 0 &&
                           director->turnMarker->gameObject().localPosition() == Vector3{};
                }, 60);
                if (stop(State())) return true;
                if (Playable().empty() || !Playable().front()->Play()) return false;
            } else {
                const char* const bids[] = {"BidPass", "Bid7", "Bid8", "Bid9", "Bid10", "Bid11", "Bid13", "HeartsButton"};
                for (const char* name : bids) {
                    GameObject* b = engine->scene().Find(name);
                    if ((turn == Turn::Trump) != (std::string(name) == "HeartsButton")) continue;
                    if (b && b->activeInHierarchy()) {
                        b->GetComponent<Button>()->Press();
                        break;
                    }
                }
            }
            if (!runUntil([this, turn] { return Pace(), hint->turn() != turn; }, 6000)) return false;
        }
        return false;
    }
    /// A card turn of the human's after the first closed set, with one card on the table (the
    /// human plays second: two computer cards follow) and at least two cards the human may play.
    bool PlaySecondWithAChoice() {
        return PlayUntilHumansCard([this](const RoundState& s) {
            return !s.sets.empty() && s.table.size() == 1 && Playable().size() >= 2;
        });
    }

    /// Plays `card` and runs until it and one computer card after it are in the record: the
    /// set stays open (the human played second).
    bool PlayAndOneMore(CardPick& card) {
        const std::size_t before = Decisions();
        if (!card.Play()) return false;
        return runUntil([&] { return Decisions() >= before + 2; }, 600);
    }


    GameSave SavedGame() const {
        FileProblem problem;
        GameSave save = GameSave::FromJson(folder.Get(GameStore::kGameFile), problem);
        EXPECT_EQ(problem.kind, FileProblem::Kind::None) << problem.detail;
        return save;
    }

    TempFolder folder;
    bool realTime = false;
    UndoControl* undo = nullptr;
    HintControl* hint = nullptr;
};

// The card taken back: the first frames after the press already show the table before the
// card, the same in every respect as before it was played, and the save says practice. Then
// another card goes on normally: the computer seats answer it and the set closes.
TEST_F(UndoTest, UndoBringsBackTheTableBeforeTheCardAndAnotherCardGoesOn) {
    Start();
    ASSERT_TRUE(PlaySecondWithAChoice()) << "no turn in which the human plays second with a choice";
    const TableNow before = Now();
    EXPECT_FALSE(undo->offered()) << "the human has not played in this set";
    EXPECT_FALSE(SavedGame().practice) << "no undo yet";
    ASSERT_EQ(before.onTable[0], "");
    ASSERT_NE(std::count(before.onTable.begin(), before.onTable.end(), std::string()), 4) << "a card was led";

    const std::string first = Playable().front()->gameObject().name();
    const std::string other = Playable().back()->gameObject().name();
    ASSERT_TRUE(PlayAndOneMore(*Playable().front()));
    ASSERT_TRUE(runUntil([this] { return ButtonOnShow(); }, 10)) << "the human's card lies in the open set";
    EXPECT_TRUE(undo->offered());
    EXPECT_EQ(director->throwPos[0]->firstChild()->name(), first);
    EXPECT_FALSE(hint->button->activeInHierarchy())
        << "the hint, whose corner undo takes, is on show only during the human's turn";
    const auto shotAt1280 = [this](const std::string& name) {  // and at 640x360
        const int w = engine->screenWidth(), h = engine->screenHeight();
        engine->SetScreenSize(1280, 720);
        Shot(name);
        engine->SetScreenSize(w, h);
    };
    shotAt1280("undo-offered");

    // The first frame drawn after the press already shows the table before the card: never the
    // table being built, nor the undone record on its way back.
    struct FirstFrame : FrameRenderer {
        std::function<void()> drawn;
        void DrawFrame(const Scene&) override {
            if (drawn) drawn();
        }
    } firstFrame;
    std::optional<TableNow> shown;
    const Handle<GameObject> oldTable(&undo->gameObject());
    firstFrame.drawn = [&] {
        if (oldTable.get() || shown) return;  // a frame of the table the card was played at
        Find();
        shown = Now();
    };
    engine->SetRenderer(&firstFrame);
    Tap("UndoButton");
    Undone();
    engine->SetRenderer(nullptr);
    ASSERT_TRUE(shown) << "no frame was drawn after the undo";
    ExpectSameTable(*shown, before);
    ExpectSameTable(Now(), before);
    shotAt1280("undo-after");
    EXPECT_FALSE(mind->PlayingBack());
    EXPECT_EQ(hint->turn(), Turn::Card) << "the human's turn again";
    EXPECT_FALSE(ButtonOnShow()) << "nothing to undo before the card";
    ASSERT_NE(GameSaver::Current(), nullptr);
    EXPECT_TRUE(GameSaver::Current()->practice());
    EXPECT_TRUE(SavedGame().practice) << "the save says practice from the undo on";
    EXPECT_EQ(SavedGame().game, before.record) << "the save holds the game without the card";

    // Another card: played, answered by the computer seats, the set closes and the game goes on.
    CardPick* another = nullptr;
    for (CardPick* c : Playable())
        if (c->gameObject().name() == other) another = c;
    ASSERT_NE(another, nullptr);
    const std::size_t sets = State().sets.size();
    ASSERT_TRUE(another->Play());
    ASSERT_TRUE(runUntil([&] { return State().sets.size() > sets; }, 900)) << "the set did not close";
    const std::size_t taken = Decisions();
    ASSERT_GT(taken, before.record.rounds.back().decisions.size());
    const RoundDecision played = mind->CurrentRound().decisions[before.record.rounds.back().decisions.size()];
    EXPECT_EQ(played.seat, 0);
    EXPECT_EQ(played.card, other);
    std::string why;
    EXPECT_TRUE(RoundReplay::Check(mind->Record(), &why)) << why;
    EXPECT_TRUE(SavedGame().practice) << "still a practice game";
    EXPECT_EQ(SavedGame().game, mind->Record()) << "the game is saved as it goes on";
    EXPECT_TRUE(runUntil([&] { return Decisions() > taken || hint->turn() != Turn::None; }, 900))
        << "the game stands still after the set";
    EXPECT_EQ(logs.errors, std::vector<std::string>{}) << "the undone game played back cleanly";
}

// The keyboard's undo keys take the card back as the button does; the same card played again
// after the undo is answered as it was the first time (the shared generator stood where it did).
TEST_F(UndoTest, EachUndoKeyTakesTheCardBackAndTheSameCardPlaysOutTheSame) {
    Start();
    ASSERT_TRUE(PlaySecondWithAChoice());
    const TableNow before = Now();
    const std::string card = Playable().front()->gameObject().name();
    std::optional<GameRecord> firstTime;
    for (const int key : {int(Keys::Backspace), int('z')}) {
        SCOPED_TRACE(key);
        CardPick* pick = nullptr;
        for (CardPick* c : Playable())
            if (c->gameObject().name() == card) pick = c;
        ASSERT_NE(pick, nullptr);
        ASSERT_TRUE(PlayAndOneMore(*pick));
        ASSERT_TRUE(undo->offered());
        const GameRecord played = mind->Record();
        GameRecord upToTheAnswer = played;
        upToTheAnswer.rounds.back().decisions.resize(before.record.rounds.back().decisions.size() + 2);
        if (firstTime)
            EXPECT_EQ(upToTheAnswer, *firstTime) << "the computer seat answered the same card otherwise";
        else
            firstTime = upToTheAnswer;
        pointer.PressKey(key);
        runFrames(1);
        Undone();
        ExpectSameTable(Now(), before);
        EXPECT_TRUE(SavedGame().practice);
    }
}

// Undo is not offered (the button hidden, the control and the keys doing nothing) in the
// bidding, at the human's card before it is played, once the set with the human's card has
// closed, and while the pause banner is up; with the pause over it is offered again.
TEST_F(UndoTest, UndoIsNotOfferedOutsideTheOpenSetWithTheHumansCard) {
    Start();
    const auto nothingHappens = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(undo->offered());
        const GameMind* before = mind;
        const std::size_t decisions = Decisions();
        EXPECT_FALSE(undo->Undo());
        runFrames(1);  // the button follows at the frame's update
        EXPECT_FALSE(ButtonOnShow()) << "the button is hidden";
        pointer.PressKey(Keys::Backspace);
        runFrames(3);
        EXPECT_EQ(engine->scene().Find("GameMind")->GetComponent<GameMind>(), before) << "the table was loaded again";
        EXPECT_GE(Decisions(), decisions) << "a decision was taken back";
        EXPECT_FALSE(GameSaver::Current()->practice()) << "nothing was undone";
    };
    ASSERT_TRUE(runUntil([this] { return hint->turn() == Turn::Bid; }, 3000));
    nothingHappens("in the bidding");

    ASSERT_TRUE(PlaySecondWithAChoice());
    nothingHappens("at the human's card, before it is played");

    ASSERT_TRUE(PlayAndOneMore(*Playable().front()));
    ASSERT_TRUE(runUntil([this] { return ButtonOnShow(); }, 10));
    director->Pause();
    ASSERT_TRUE(runUntil([this] { return director->gamePause(); }, 30));
    nothingHappens("while paused");
    director->NextRound();
    ASSERT_TRUE(runUntil([this] { return !director->gamePause(); }, 30));
    EXPECT_TRUE(runUntil([this] { return ButtonOnShow(); }, 10)) << "offered again after the pause";

    const std::size_t sets = State().sets.size();
    ASSERT_TRUE(runUntil([&] { return State().sets.size() > sets; }, 900));
    nothingHappens("once the set has closed");
}

// While the undone game is played back (undrawn, before its first frame on show) undo is never
// offered: a press then could only take back a card of the playback.
TEST_F(UndoTest, UndoIsNotOfferedWhileTheRecordIsPlayedBack) {
    Start();
    ASSERT_TRUE(PlaySecondWithAChoice());
    ASSERT_TRUE(PlayAndOneMore(*Playable().front()));
    ASSERT_TRUE(undo->Undo());
    runFrames(1);  // the table is built again; its record is played back from the next frame on

    // A watcher on the new table, there before the playback's first frame.
    struct Watch : Behaviour<Watch> {
        UndoControl* undo = nullptr;
        GameMind* mind = nullptr;
        int framesPlayingBack = 0, offered = 0;
        void Update() override {
            if (!mind->PlayingBack()) return;
            ++framesPlayingBack;
            offered += undo->offered() || undo->button->activeSelf() || undo->Undo();
        }
    };
    Find();
    ASSERT_TRUE(mind->PlayingBack());
    auto& watch = engine->scene().CreateObject("PlaybackWatch").AddComponent<Watch>();
    watch.undo = undo;
    watch.mind = mind;
    runFrames(2);
    EXPECT_GT(watch.framesPlayingBack, 0);
    EXPECT_EQ(watch.offered, 0);
    EXPECT_FALSE(mind->PlayingBack());
    EXPECT_EQ(hint->turn(), Turn::Card);
}

#if TARNEEB_EXPERT
// Expert seats think aside on a worker; undo pressed while the seat after the human is thinking
// about its card leaves the scene with the thought unfinished: the table comes back before the
// human's card and no computer card is played into it while the human has not played.
TEST_F(UndoTest, UndoWhileAComputerSeatThinksLeavesItsThoughtBehind) {
    ExpertSettings light;
    light.worldsFirstSet = 2;
    light.worldsBid = 2;
    light.worldsTrump = 2;
    Enemy::expertSettings = light;
    MenuGlobalData::difficaulty = 4;
    Enemy::thinkAside = true;
    realTime = true;
    Start();
    ASSERT_TRUE(PlayUntilHumansCard([](const RoundState& s) { return s.table.size() <= 1; }));
    const TableNow before = Now();
    const auto thinking = [this] {
        for (int seat = 1; seat < 4; ++seat)
            if (auto* enemy = dynamic_cast<Enemy*>(mind->Participant(seat)); enemy && enemy->Thinking()) return true;
        return false;
    };
    ASSERT_TRUE(Playable().front()->Play());
    ASSERT_TRUE(runUntil([&] { return Pace(), undo->offered() && thinking(); }, 600))
        << "no frame with the human's card down and a seat thinking";
    ASSERT_TRUE(undo->Undo());
    Undone();
    ExpectSameTable(Now(), before);
    // The human thinks a while: the old thought never lands.
    for (int i = 0; i < 30; ++i) {
        runFrames(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(mind->Record(), before.record);
    EXPECT_EQ(hint->turn(), Turn::Card);
}
#endif

}  // namespace
