/*
 * Plays the human seat through pointer gestures, in two steps. The notification handlers touch
 * nothing on screen: they ask the strategy and note the wanted action in pending_ and target_.
 * Update then tries that action frame after frame until the button, card or banner is ready for
 * it. A new request overwrites the one noted before, and a recorded answer clears it. Moments are
 * reported through onMoment along the way, and finished_ ends the work of Update for good.
 */
#include "SceneHumanDriver.h"

#include "core/InputBidNotification.h"
#include "core/NotificationCenter.h"
#include "core/StatsCenter.h"
#include "flow/RecordPlayback.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "table/CardPick.h"
#include "table/SceneManager.h"

namespace {
// Clubs is the default, so NoSign also presses the clubs button.
const char* SuitButton(CardSigns sign) {
    switch (sign) {
        case CardSigns::Hearts: return "HeartsButton";
        case CardSigns::Diamonds: return "DiamondsButton";
        case CardSigns::Spades: return "SpadesButton";
        default: return "ClubsButton";
    }
}

// A slide ends exactly on its target, so an object at rest sits on its local origin.
bool AtRest(const GameObject& o) { return o.localPosition() == Vector3{}; }

// A button can be at full scale itself while a panel above it is still growing or shrunk away, so
// the whole chain of parents is checked. The limit just under 1 allows for rounding in the scale.
bool FullyShown(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->localScale().x < 0.999f) return false;
    return o.activeInHierarchy();
}
}  // namespace

void SceneHumanDriver::Listeners(bool add) {
    NotificationCenter::Listen<&SceneHumanDriver::OnCardsDistributed>(this, NotificationType::OnDistributeCards, add);
    NotificationCenter::Listen<&SceneHumanDriver::OnInputBid>(this, NotificationType::OnInputBid, add);
    NotificationCenter::Listen<&SceneHumanDriver::OnInputTarneed>(this, NotificationType::OnInputPickTarneeb, add);
    NotificationCenter::Listen<&SceneHumanDriver::OnInputThrow>(this, NotificationType::OnInputThrow, add);
    NotificationCenter::Listen<&SceneHumanDriver::OnRoundDone>(this, NotificationType::OnRoundDone, add);
    NotificationCenter::Listen<&SceneHumanDriver::OnSetDone>(this, NotificationType::OnSetDone, add);
    NotificationCenter::Listen<&SceneHumanDriver::OnTarneebPicked>(this, NotificationType::OnTarneebPicked, add);
    NotificationCenter::Listen<&SceneHumanDriver::OnSceneDistAnimDone>(this, NotificationType::OnSceneDistAnimDone, add);
}

void SceneHumanDriver::OnEnable() { Listeners(true); }
void SceneHumanDriver::OnDisable() { Listeners(false); }

void SceneHumanDriver::OnCardsDistributed(const Notification&) { human_.Dealt(); }

void SceneHumanDriver::OnSceneDistAnimDone(const Notification&) {
    if (onMoment) onMoment("deal");
}

void SceneHumanDriver::OnInputBid(const Notification& note) {
    if (StandAside(RoundDecision::Kind::Bid)) return;
    const auto& request = note.as<InputBidNotification>();
    const int bid = human_.Bid(request.highestBid, request.canPass);
    pending_ = Pending::Press;
    // A bid of 0 gives "BidPass", a bid of 8 gives "Bid8".
    target_ = bid == 0 ? "BidPass" : "Bid" + std::to_string(bid);
}

void SceneHumanDriver::OnInputTarneed(const Notification&) {
    if (StandAside(RoundDecision::Kind::Trump)) return;
    pending_ = Pending::Press;
    target_ = SuitButton(human_.Trump());
}

bool SceneHumanDriver::StandAside(RoundDecision::Kind kind) {
    const RoundDecision* recorded = RecordPlayback::Due(0, kind);
    if (!recorded) return false;
    human_.Recorded(*recorded);
    // Drops any gesture still waiting, so that the driver does not answer as well as the playback.
    pending_ = Pending::Nothing;
    return true;
}

void SceneHumanDriver::OnInputThrow(const Notification&) {
    if (StandAside(RoundDecision::Kind::Card)) return;
    pending_ = Pending::Throw;
    target_ = human_.Card();
    // The count starts again with each card asked for, so slow throws do not add up over a game.
    framesWaiting_ = 0;
}

void SceneHumanDriver::OnTarneebPicked(const Notification&) {
    if (onMoment) onMoment("trump");
}

// Only flagged here; Update reports it once the input is idle, ahead of the next press or throw.
void SceneHumanDriver::OnSetDone(const Notification&) { momentAfterSet_ = true; }

void SceneHumanDriver::OnRoundDone(const Notification&) {
    pending_ = Pending::Continue;
    target_ = "NextRound";
}

Vector3 SceneHumanDriver::ScreenOf(Vector3 world) const { return camera_->WorldToScreenPoint(world); }

bool SceneHumanDriver::TryPress(const std::string& buttonName, const char* moment) {
    GameObject* button = Engine::current().scene().Find(buttonName);
    // False means not yet: pending_ stays as it is and Update tries again in the next frame.
    if (!button || !FullyShown(*button)) return false;
    // Reported before the tap, while the button is still on show, and after the checks above, so
    // that frames spent waiting report nothing.
    if (moment && onMoment) onMoment(moment);
    const Vector3 at = ScreenOf(button->position());
    input_->TapAt(at.x, at.y);
    return true;
}

bool SceneHumanDriver::TryThrow() {
    GameObject* card = nullptr;
    for (GameObject* slot : director_->CardPositions) {
        // The card is matched by its object's name, which is the card string; an empty slot has no
        // child and is passed over.
        GameObject* c = slot->firstChild();
        if (c && c->name() == target_) card = c;
    }
    if (!card) return false;
    const CardPick* pick = card->GetComponent<CardPick>();
    if (!pick || !pick->playable() || !pick->AtRest()) return false;  // at home or raised by a tap
    // Take the card by its left part, which its right-hand neighbour does not cover.
    const Vector3 grip = card->position() + Vector3{-45, 30, 0};
    // Both ends are worked out in world units and then projected, so the length of the drag on
    // screen follows the camera.
    const Vector3 from = ScreenOf(grip), to = ScreenOf(grip + Vector3{0, 320, 0});
    input_->Drag(from.x, from.y, to.x, to.y, 6);
    input_->Release();
    return true;
}

void SceneHumanDriver::Update() {
    // A gesture may still be playing out over several frames; nothing new is started until the
    // input has finished with it.
    if (finished_ || !input_->idle()) return;
    if (momentAfterSet_) {
        momentAfterSet_ = false;
        if (onMoment) onMoment("set");
    }
    switch (pending_) {
        case Pending::Nothing: break;
        case Pending::Press:
            // The prefix tells "BidPass" and "Bid7" from "HeartsButton". A suit button passes no
            // moment, since OnTarneebPicked reports "trump".
            if (TryPress(target_, target_.rfind("Bid", 0) == 0 ? "bid" : nullptr)) pending_ = Pending::Nothing;
            break;
        case Pending::Throw:
            if (TryThrow()) {
                // Failed tries are counted only in frames with idle input: the 601st ends the run.
                // Presses and banners have no such limit.
                pending_ = Pending::Nothing;
            } else if (++framesWaiting_ > 600) {
                // The card never became playable: stop rather than wait for ever.
                finished_ = true;
            }
            break;
        case Pending::Continue: {
            GameObject* banner = director_->bannerPosition->firstChild();
            if (!banner || !AtRest(*banner)) break;
            // Asked again in each frame in which the button below cannot be pressed yet, so
            // mayStartRound must give the same answer when repeated for one round. It is not asked
            // once the game is over, and when unset it counts as yes.
            if (!StatsCenter::gameOver && mayStartRound && !mayStartRound()) {
                if (onMoment) onMoment("score");
                outOfDeals_ = finished_ = true;
                break;
            }
            // After the last round the press leads to the game-over banner, which is waited for;
            // otherwise the next request sets pending_ again.
            if (TryPress(target_, "score")) pending_ = StatsCenter::gameOver ? Pending::WaitForGameOver : Pending::Nothing;
            break;
        }
        case Pending::WaitForGameOver: {
            GameObject* over = director_->gameOverBannerPosition->firstChild();
            // Waits until the banner has stopped sliding, so that "gameover" is reported with it
            // in its final place.
            if (over && AtRest(*over)) {
                if (onMoment) onMoment("gameover");
                finished_ = true;
            }
            break;
        }
    }
}
