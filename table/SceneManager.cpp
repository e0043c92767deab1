/*
 * Turns the game's notifications into what the table shows and plays, and answers several with a
 * delayed notification that lets the game go on: a finished deal with OnSceneDistAnimDone, a shown
 * bid with OnBid, a closed set with OnStartPlaying. After a round the score banner stays until
 * NextRound() posts OnStartNewRound or brings the game over banner. Parentage serves as state:
 * handlers find cards and banners as the firstChild() of hand slots, throw spots and banner
 * places, so moving one means reparenting it. The scores and the pause flag are static and are
 * reset in OnDestroy().
 */
#include "SceneManager.h"

#include <algorithm>
#include <utility>

#include "CardPick.h"
#include "GameOverBanner.h"
#include "ScoreBanner.h"
#include "Slide.h"
#include "TablePace.h"
#include "core/EnemyBidNotification.h"
#include "core/EnemyHandNotification.h"
#include "core/EnemyPlayNotification.h"
#include "core/HandNotification.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"
#include "core/StatsCenter.h"
#include "core/TarneebNotification.h"
#include "core/WaitAndFireMsg.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

namespace {
// Sizes the text for the longer of `rowCharacters` and the value itself. With the default of 2,
// "0" and "10" get the same size, while a value of three characters gets the size for 3. A text
// the scene left unset is skipped.
void SetScoreText(TextMesh* text, const std::string& value, std::size_t rowCharacters = 2) {
    if (!text) return;
    text->fontSize = SceneManager::ScoreFontSize(std::max(rowCharacters, value.size()));
    text->SetText(value);
    text->Commit();
}
}  // namespace

// One list serves both for adding and for removing, so a handler entered here is also taken off in
// OnDestroy(). A handler added elsewhere would need its own removal, or the center could call into
// a destroyed scene.
void SceneManager::Listeners(bool add) {
    NotificationCenter::Listen<&SceneManager::OnCardsDistributed>(this, NotificationType::OnDistributeCards, add);
    NotificationCenter::Listen<&SceneManager::OnEnemyCardDistributed>(this, NotificationType::OnDistributeEnemyCards, add);
    NotificationCenter::Listen<&SceneManager::OnBiddingPhase>(this, NotificationType::OnPhaseBidding, add);
    NotificationCenter::Listen<&SceneManager::OnSceneShowBid>(this, NotificationType::OnSceneShowBid, add);
    NotificationCenter::Listen<&SceneManager::OnPickingTarneebPhase>(this, NotificationType::OnPhasePickingTarneeb, add);
    NotificationCenter::Listen<&SceneManager::OnTarneebPicked>(this, NotificationType::OnTarneebPicked, add);
    NotificationCenter::Listen<&SceneManager::OnPlayingPhase>(this, NotificationType::OnPhaseBeginRound, add);
    NotificationCenter::Listen<&SceneManager::OnPlayerPlaying>(this, NotificationType::OnInputThrow, add);
    NotificationCenter::Listen<&SceneManager::OnPlayerPlayed>(this, NotificationType::OnPlayerDone, add);
    NotificationCenter::Listen<&SceneManager::OnEnemyPlay>(this, NotificationType::OnEnemyPlay, add);
    NotificationCenter::Listen<&SceneManager::OnSetDone>(this, NotificationType::OnSetDone, add);
    NotificationCenter::Listen<&SceneManager::OnRoundDone>(this, NotificationType::OnRoundDone, add);
    NotificationCenter::Listen<&SceneManager::OnGamePause>(this, NotificationType::OnGamePause, add);
    NotificationCenter::Listen<&SceneManager::OnPlayerChanged>(this, NotificationType::OnChangeCurrentPlayer, add);
    NotificationCenter::Listen<&SceneManager::OnHumanBid>(this, NotificationType::OnPlayerBid, add);
}

// Seat 0 is the human and 1 to 3 the others. A number outside that range gives null, which the
// handlers taking a seat from a notification test for.
SeatScene* SceneManager::View(int seat) const {
    switch (seat) {
        case 0: return player;
        case 1: return enemy1;
        case 2: return enemy2;
        case 3: return enemy3;
        default: return nullptr;
    }
}

// Gives null for seat 0 as well, so a handler that goes through here leaves the human's view
// alone.
EnemyScene* SceneManager::EnemyView(int seat) const {
    switch (seat) {
        case 1: return enemy1;
        case 2: return enemy2;
        case 3: return enemy3;
        default: return nullptr;
    }
}

// The suit arrays start at rank 2: rank 2 is index 0 and rank 14 is index 12. The range test has
// to come before the subtraction is cast to unsigned. Null means the string names no card with a
// template, and callers must check for it.
const GameObject* SceneManager::CardTemplate(const std::string& card) const {
    const int rank = Cards::RankOf(card);
    if (rank < 2 || rank > 14) return nullptr;
    const std::size_t i = static_cast<std::size_t>(rank - 2);
    switch (Cards::SignOf(card)) {
        case CardSigns::Clubs: return Clubs[i];
        case CardSigns::Diamonds: return Diamonds[i];
        case CardSigns::Hearts: return Hearts[i];
        case CardSigns::Spades: return Spades[i];
        default: return nullptr;
    }
}

void SceneManager::Fire(NotificationPtr note, float waitTime) { FireAfter(std::move(note), waitTime); }

// ---------------------------------------------------------------- the scene object's life

void SceneManager::Awake() {
    RegisterOperation("Pause", [this] { Pause(); });
    RegisterOperation("NextRound", [this] { NextRound(); });
    RegisterOperation("NewGame", [this] { NewGame(); });

    Debug::Log("NEW GAME");
    const int place = MenuGlobalData::place;
    if (place >= 1 && place <= 4) {
        if (auto* sprite = backGround ? backGround->GetComponent<SpriteRenderer>() : nullptr)
            sprite->SetSpriteIndex(place - 1);
        if (const GameObject* table = Cameras3D[static_cast<std::size_t>(place - 1)]) {
            GameObject& copy = GameObject::Instantiate(*table);
            copy.SetParent(gameObject().firstChild() ? gameObject().firstChild() : &gameObject(), true);
        }
    }

    const std::size_t mine = static_cast<std::size_t>(MenuGlobalData::avatar);
    // Taken out as it is read, so the resumed seating serves this start alone and a later one
    // draws afresh unless it is set again.
    const std::optional<std::array<int, 3>> given = std::exchange(resumeOpponents, std::nullopt);
    if (given && FitOpponents(*given, mine)) {
        opponents_ = *given;
    } else {
        if (given) Debug::LogError("SceneManager: the resumed game's opponents do not fit this table; drawn anew");
        // One from each third of the others, drawn in seat order.
        std::vector<std::size_t> others;
        for (std::size_t i = 0; i < Avatars.size(); ++i)
            if (i != mine) others.push_back(i);
        // The three ranges do not overlap, so no avatar is drawn twice. They index `others`, not
        // Avatars: with the human on avatar 4, `others` is 0 1 2 3 5 6 7 8 9, and a draw of 5
        // gives avatar 6. At least nine others are needed, or at() may throw.
        const int drawn[3] = {Random::Int(0, 2), Random::Int(3, 5), Random::Int(6, 8)};
        for (std::size_t s = 0; s < 3; ++s)
            opponents_[s] = static_cast<int>(others.at(static_cast<std::size_t>(drawn[s])));
    }
    const GameObject* chosen[3] = {Avatars.at(static_cast<std::size_t>(opponents_[0])),
                                   Avatars.at(static_cast<std::size_t>(opponents_[1])),
                                   Avatars.at(static_cast<std::size_t>(opponents_[2]))};
    player->Avatar(*Avatars.at(mine));
    enemy1->Avatar(*chosen[0]);
    enemy2->Avatar(*chosen[1]);
    enemy3->Avatar(*chosen[2]);

    std::array<std::string, 2>* lines[3] = {&enemy1Bitches, &enemy2Bitches, &enemy3Bitches};
    std::size_t k[3];
    for (int s = 0; s < 3; ++s) {
        k[s] = 2 * static_cast<std::size_t>(std::stoi(chosen[s]->tag()));
        Debug::Log("AVA : " + std::to_string(k[s]));
    }
    for (int s = 0; s < 3; ++s) *lines[s] = {bitches.at(k[s]), bitches.at(k[s] + 1)};

    SetScoreText(roundScoreThem, "0");
    SetScoreText(roundScoreUs, "0");
    ShowGameScore();
}

// True if the three are existing avatars, none of them the human's and no two alike. Each is
// compared with the ones before it, which covers every pair: {2, 5, 2} fails at the third, against
// the first.
bool SceneManager::FitOpponents(const std::array<int, 3>& chosen, std::size_t mine) const {
    for (std::size_t s = 0; s < 3; ++s) {
        const int a = chosen[s];
        if (a < 0 || static_cast<std::size_t>(a) >= Avatars.size() || static_cast<std::size_t>(a) == mine) return false;
        for (std::size_t t = 0; t < s; ++t)
            if (chosen[t] == a) return false;
    }
    return true;
}

void SceneManager::OnEnable() {
    // The flag is shared by the routines and outlives a scene, so a table must not start with it
    // still raised from an earlier pause.
    Routine::allRotPaused = false;
    Listeners(true);
}

void SceneManager::Start() {
    throwPosition = throwPos[0];
    audioSource_ = gameObject().GetComponent<AudioSource>();
}

void SceneManager::Update() {
    // During a pause the back key goes on with the game, otherwise it pauses. While the score
    // banner is up after a round, Pause() changes nothing, because OnGamePause() finds the
    // banner's parking place empty.
    if (!Engine::current().input().backReleased || StatsCenter::gameOver) return;
    if (gamePause_)
        NextRound();
    else
        Pause();
}

void SceneManager::OnDestroy() {
    Routine::allRotPaused = false;
    // These would otherwise carry over to the next table. A gameOver left true would make Update()
    // ignore the back key and NextRound() end the game instead of starting a round.
    StatsCenter::themOverallScore = StatsCenter::themRoundScore = 0;
    StatsCenter::usOverallScore = StatsCenter::usRoundScore = 0;
    StatsCenter::gameOver = false;
    Listeners(false);
}

// ---------------------------------------------------------------- the deal and the bidding

void SceneManager::OnCardsDistributed(const Notification& note) {
    const CardList& hand = note.as<HandNotification>().hand;
    ClearBids();
    if (lastSet) lastSet->Forget();
    GameObject* slot0 = CardPositions.at(0);
    // Handles, not plain pointers, because DistCards() works over many frames and a card may be
    // gone by its turn; get() then gives null and the card is passed over.
    std::vector<Handle<GameObject>> cards;
    for (const std::string& card : hand) {
        const GameObject* prefab = CardTemplate(card);
        if (!prefab) {
            Debug::LogError("SceneManager: no card template for \"" + card + "\"");
            continue;
        }
        cards.emplace_back(&GameObject::Instantiate(*prefab, slot0->position(), slot0->rotation()));
    }
    Routine::make(DistCards(std::move(cards)))->Start();
}

// Moves the cards from slot 0 to their slots one at a time, with a short wait before each. The
// vector is taken by value so that it lives in the coroutine's own frame; a reference would dangle
// once OnCardsDistributed() has returned.
Body SceneManager::DistCards(std::vector<Handle<GameObject>> cardObject) {
    for (std::size_t i = 0; i < cardObject.size(); ++i) {
        co_yield WaitForSeconds{TablePace::current.Flight(0.1f)};
        GameObject* card = cardObject[i].get();
        if (!card || i >= CardPositions.size()) continue;
        if (audioSource_) audioSource_->PlayOneShot(cardDistSound);
        // Cuts a suffix such as "(Clone)" from the name; a name without a bracket stays whole, as
        // find() then gives npos. OnSetDone() looks templates up by a card's name, so the name has
        // to be the bare card string.
        card->SetName(card->name().substr(0, card->name().find('(')));
        card->SetParent(CardPositions[i], true);
        if (CardPick* pick = card->GetComponent<CardPick>()) pick->Init(static_cast<int>(i), true);
    }
    Fire(MakeNote(NotificationType::OnSceneDistAnimDone), TablePace::current.Wait(1.0f));
}

void SceneManager::OnEnemyCardDistributed(const Notification& note) {
    const auto& hand = note.as<EnemyHandNotification>();
    if (EnemyScene* view = EnemyView(hand.enemyNumber)) view->hand = hand.enemyHand;
}

void SceneManager::OnBiddingPhase(const Notification&) {}

void SceneManager::OnPlayerChanged(const Notification& note) {
    // All four go off before one goes on, so no two seats glow together. A number that is no seat
    // leaves all of them dark.
    for (SeatScene* view : {static_cast<SeatScene*>(player), static_cast<SeatScene*>(enemy1),
                            static_cast<SeatScene*>(enemy2), static_cast<SeatScene*>(enemy3)})
        view->TurnOff();
    if (SeatScene* view = View(note.intInfo())) view->TurnOn();
    if (turnMarker) turnMarker->MoveTo(note.intInfo());
}

void SceneManager::OnSceneShowBid(const Notification& note) {
    const auto& bid = note.as<EnemyBidNotification>();
    if (EnemyScene* view = EnemyView(bid.enemyNumber)) {
        view->ShowBid(bid.enemyBid);
        NoteBid(bid.enemyNumber, bid.enemyBid);
    }
    // Posted even when no view was found for the number, so that the bidding does not stall; the
    // wait leaves the bid on show first.
    Fire(MakeNote(NotificationType::OnBid), TablePace::current.Wait(biddingInterval));
}

void SceneManager::OnHumanBid(const Notification& note) {
    // The human's answer reaches the referee through the human seat; the table only shows it.
    player->ShowBid(note.intInfo());
    NoteBid(0, note.intInfo());
}

void SceneManager::NoteBid(int seat, int bid) {
    // Only a strictly greater bid beats the highest, so the bids in order give the standing one.
    if (bid > highestBid_) {
        highestBid_ = bid;
        highestBidSeat_ = seat;
    }
    for (int s = 0; s < 4; ++s) View(s)->MarkHighestBid(s == highestBidSeat_);
}

void SceneManager::ClearBids() {
    // Without this reset the next round's bids would be measured against the last round's highest.
    // Seat -1 matches none of the four seats.
    highestBid_ = 0;
    highestBidSeat_ = -1;
    for (int s = 0; s < 4; ++s) View(s)->MarkHighestBid(false);
}

void SceneManager::OnPickingTarneebPhase(const Notification&) {
    player->HideBid();
    enemy1->HideBid();
    enemy2->HideBid();
    enemy3->HideBid();
    ClearBids();
    Fire(MakeNote(NotificationType::OnStartPickingTarneeb), TablePace::current.Wait(pickingPhaseTimeout));
}

void SceneManager::OnTarneebPicked(const Notification& note) {
    const auto& picked = note.as<TarneebNotification>();
    const auto sign = static_cast<std::size_t>(picked.sign);
    SeatScene* view = View(picked.playerNumber);
    if (view && sign < TarneebSigns.size() && TarneebSigns[sign])
        view->ShowTarneebAndBid(*TarneebSigns[sign], picked.bid);
}

// ---------------------------------------------------------------- the sets

void SceneManager::OnPlayingPhase(const Notification&) {
    Fire(MakeNote(NotificationType::OnStartPlaying), TablePace::current.Wait(playingPhaseTimeout));
}

// Starts the clock on the human's turn. OnPlayerPlayed() stops it by the name "playTimer", so the
// string must be the same here, there and where the timer restarts itself.
void SceneManager::OnPlayerPlaying(const Notification&) { StartBody(playTimer(), "playTimer"); }

Body SceneManager::playTimer() {
    playedTimeOut_ = static_cast<float>(Time::time());
    while (Time::time() < playedTimeOut_ + bitchingTimeOut) {
        Engine::current().IdleUntil(playedTimeOut_ + bitchingTimeOut);  // the table may sleep till then
        co_yield {};
    }
    // The human took too long: one of the three opponents, picked at random, shows one of its two
    // lines.
    const int seat = Random::Int(1, 3);
    const std::size_t line = static_cast<std::size_t>(Random::Int(0, 1));
    const std::array<std::string, 2>& taunts =
        seat == 1 ? enemy1Bitches : seat == 2 ? enemy2Bitches : enemy3Bitches;
    EnemyView(seat)->ShowBitch(taunts[line]);
    Debug::Log("ANNOUNCE");
    // Starts a fresh timer as this one ends, so the taunts repeat after every further
    // bitchingTimeOut until the human plays.
    StartBody(playTimer(), "playTimer");
}

void SceneManager::OnPlayerPlayed(const Notification& note) {
    StopBodies("playTimer");
    // The notification carries the hand slot the played card left, and the gap is closed from
    // there.
    Routine::make(RefixCards(note.intInfo()))->Start();
}

// Closes the gap by moving neighbours one slot at a time toward the middle. With 13 slots, a gap
// at 3 moves the cards 2 to 3, 1 to 2 and 0 to 1; a gap at 9 moves 10 to 9, 11 to 10 and 12 to 11.
Body SceneManager::RefixCards(int arrayIndex) {
    const int n = static_cast<int>(CardPositions.size());
    int i = arrayIndex;
    const int step = arrayIndex < 7 ? -1 : +1;  // a gap in slots 0 to 6 fills from below, else from above
    for (;;) {
        // The gap has reached the end of the row. Testing this first keeps i + step within the
        // slots below.
        if (step < 0 ? i <= 0 : i >= n - 1) co_return;
        co_yield WaitForSeconds{TablePace::current.Flight(0.1f)};
        GameObject* from = CardPositions[static_cast<std::size_t>(i + step)];
        GameObject* card = from->firstChild();
        // An empty neighbour means the cards on this side have run out, as earlier plays have
        // already drawn them inward.
        if (!card) co_return;
        card->SetParent(CardPositions[static_cast<std::size_t>(i)], true);
        // The card must learn its new slot, since the index it was given at the deal no longer
        // holds.
        if (CardPick* pick = card->GetComponent<CardPick>()) pick->Init(i, true);
        i += step;
    }
}

void SceneManager::OnEnemyPlay(const Notification& note) {
    const auto& play = note.as<EnemyPlayNotification>();
    EnemyScene* view = EnemyView(play.enemyNumber);
    const GameObject* prefab = CardTemplate(play.enemyCard);
    if (view && prefab) view->ThrowCard(*prefab);
}

void SceneManager::OnSetDone(const Notification& note) {
    const int w = note.intInfo();
    // The win sound is for seats 0 and 2, the human and the seat opposite; a set won by 1 or 3 is
    // closed silently.
    if ((w == 0 || w == 2) && audioSource_) audioSource_->PlayOneShot(winSound);
    if (SeatScene* winner = View(w)) {
        winner->PluseOneSign();
        if (lastSet) {
            // The set as it lay, for the last-set view, before its cards leave the table.
            std::array<const GameObject*, 4> played{};
            for (std::size_t i = 0; i < throwPos.size(); ++i) {
                GameObject* card = throwPos[i] ? throwPos[i]->firstChild() : nullptr;
                if (card) played[i] = CardTemplate(card->name());
            }
            lastSet->Remember(played, w);
        }
        const float hold = TablePace::current.setHold;
        if (hold > 0) {
            // A slower table leaves the closed set where it lay for a while before it is gathered.
            std::array<Handle<GameObject>, 4> cards;
            // The cards are noted now rather than looked up after the hold, so GatherSet() moves
            // exactly the cards of this set, whatever lies on the spots by then.
            for (std::size_t i = 0; i < throwPos.size(); ++i)
                if (GameObject* card = throwPos[i] ? throwPos[i]->firstChild() : nullptr) cards[i] = card;
            Routine::make(GatherSet(cards, &winner->gameObject(), hold))->Start();
        } else {
            for (GameObject* spot : throwPos) {
                GameObject* card = spot ? spot->firstChild() : nullptr;
                if (!card) continue;
                // Reparenting frees the throw spot for the next set at once. It has to precede the
                // slide, whose start is read as a position local to the winner and whose end, {},
                // is the winner's own place.
                card->SetParent(&winner->gameObject(), true);
                Routine::make(SlideLocal(card, card->localPosition(), {}, TablePace::current.Flight(0.5f), true))
                    ->Start();
            }
        }
    }
    SetScoreText(roundScoreUs, std::to_string(StatsCenter::usRoundScore));
    SetScoreText(roundScoreThem, std::to_string(StatsCenter::themRoundScore));
    // The hold is added on top of the usual wait because the cards are gathered only after it.
    // With a setHold of 1 they leave at 1 second and play goes on at 1 plus Wait(0.7), after the
    // spots are cleared.
    Fire(MakeNote(NotificationType::OnStartPlaying), TablePace::current.Wait(0.7f) + TablePace::current.setHold);
}

// The held form of the gathering in OnSetDone(). Each card gets its own slide routine, so the set
// moves together; cards or a winner that vanished during the hold are skipped.
Body SceneManager::GatherSet(std::array<Handle<GameObject>, 4> cards, Handle<GameObject> winner, float hold) {
    co_yield WaitForSeconds{hold};
    GameObject* to = winner.get();
    if (!to) co_return;
    for (const Handle<GameObject>& handle : cards) {
        GameObject* card = handle.get();
        if (!card) continue;
        card->SetParent(to, true);
        Routine::make(SlideLocal(card, card->localPosition(), {}, TablePace::current.Flight(0.5f), true))->Start();
    }
}

// ---------------------------------------------------------------- rounds, pause, game over

void SceneManager::ShowGameScore() {
    // Both figures of the row at one size, the longer one's.
    const std::string us = std::to_string(StatsCenter::usOverallScore);
    const std::string them = std::to_string(StatsCenter::themOverallScore);
    // With 9 against 120 this is 3, so the 9 is drawn at the size for three characters too.
    const std::size_t longer = std::max(us.size(), them.size());
    SetScoreText(gameScoreUs, us, longer);
    SetScoreText(gameScoreThem, them, longer);
}

void SceneManager::OnRoundDone(const Notification&) {
    pauseBlock->SetActive(true);
    if (lastSet) lastSet->Forget();
    ShowGameScore();  // the referee scored the round before it posted this
    for (SeatScene* view : {static_cast<SeatScene*>(player), static_cast<SeatScene*>(enemy1),
                            static_cast<SeatScene*>(enemy2), static_cast<SeatScene*>(enemy3)})
        view->HideTarneebAndBid();
    GameObject* banner = scoreBanner->firstChild();
    if (!banner) return;
    if (auto* score = banner->GetComponent<ScoreBanner>()) score->UpdateScore();
    // Moving the banner here also records that it is on show: OnGamePause() finds scoreBanner
    // empty and does nothing, and NextRound() finds the banner under bannerPosition and takes it
    // back.
    banner->SetParent(bannerPosition, true);
    StartBody(SlideLocal(banner, banner->localPosition(), {}, 0.5f, false));
}

// Goes on from whichever banner is up. In a pause it lifts the pause, unless pauseHeld() says to
// wait; after a round it starts the next one, or shows the game over banner if the game has ended.
// pauseHeld() has no say outside a pause.
void SceneManager::NextRound() {
    if (gamePause_ && pauseHeld && pauseHeld()) return;
    pauseBlock->SetActive(false);
    if (gamePause_) {
        gamePause_ = false;
        Routine::allRotPaused = false;
    } else {
        SetScoreText(roundScoreUs, "0");
        SetScoreText(roundScoreThem, "0");
        if (StatsCenter::gameOver) {
            Debug::Log("OVER");
            // Raised again, as it was lowered above: the table stays covered behind the game over
            // banner.
            pauseBlock->SetActive(true);
            if (GameObject* over = gameOverBanner->firstChild()) {
                if (auto* winner = over->GetComponent<GameOverBanner>()) winner->ShowWinner();
                over->SetParent(gameOverBannerPosition, true);
                Routine::make(SlideLocal(over, over->localPosition(), {}, 0.5f, false))->Start();
            }
        } else {
            NotificationCenter::defaultCenter().postNotification(NotificationType::OnStartNewRound);
        }
    }
    if (GameObject* banner = bannerPosition->firstChild()) {
        // Each banner goes back to its own parking place; the pause banner hides there.
        const bool pausing = pauseBanner && banner == pausedBanner_.get();
        banner->SetParent(pausing ? pauseBanner : scoreBanner, true);
        // Parks the banner exactly on its place, as the slide had moved it relative to another
        // parent.
        banner->SetLocalPosition({});
        if (pausing) banner->SetActive(false);
    }
    // Cleared after the comparison above, which needs it to tell the pause banner from the score
    // banner.
    pausedBanner_ = nullptr;
}

// Posts the pause instead of carrying it out, so that the button, the back key and any other
// sender of OnGamePause take the same path through OnGamePause().
void SceneManager::Pause() { NotificationCenter::defaultCenter().postNotification(NotificationType::OnGamePause); }

void SceneManager::OnGamePause(const Notification&) {
    // A second pause would find the first one's banner already out and slide another in over it.
    if (gamePause_) return;
    GameObject* banner = scoreBanner->firstChild();
    if (!banner) return;  // the score banner is on show after a round's end
    pauseBlock->SetActive(true);
    // The pause shows its own banner (the game is paused, a tap goes on), over the dimmed table.
    if (GameObject* paused = pauseBanner ? pauseBanner->firstChild() : nullptr) {
        // The score banner stays parked in this case. Without a pause banner it is the score
        // banner itself that slides in, and pausedBanner_ stays null, so NextRound() returns it to
        // scoreBanner.
        banner = paused;
        banner->SetActive(true);
        pausedBanner_ = banner;
    }
    banner->SetParent(bannerPosition, true);
    // The slide runs as a body of this component, not as a Routine, and the Routines' pause flag
    // is raised right after it.
    StartBody(SlideLocal(banner, banner->localPosition(), {}, 0.5f, false));
    gamePause_ = true;
    Routine::allRotPaused = true;
}

void SceneManager::NewGame() { Engine::current().LoadScene("menu"); }
