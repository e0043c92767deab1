/*
 * Keeps the seed of the round just ended until the replay button spends it. Show holds the stored
 * seed, the caption, the number and the button in step.
 */
#include "DealReplay.h"

#include "SceneManager.h"
#include "core/CardDeck.h"
#include "core/DealNumber.h"
#include "core/NotificationCenter.h"
#include "core/StatsCenter.h"

void DealReplay::Awake() { RegisterOperation("ReplayDeal", [this] { ReplayDeal(); }); }

void DealReplay::Listeners(bool add) {
    NotificationCenter::Listen<&DealReplay::OnRoundDone>(this, NotificationType::OnRoundDone, add);
}

void DealReplay::OnEnable() { Listeners(true); }
void DealReplay::OnDisable() { Listeners(false); }
void DealReplay::Start() { Show(std::nullopt); }

void DealReplay::OnRoundDone(const Notification&) { Show(CardDeck::LastSeed()); }

void DealReplay::Show(std::optional<std::uint64_t> seed) {
    shown_ = seed;
    const bool numbered = seed.has_value();
    if (caption) caption->gameObject().SetActive(numbered);
    if (number) {
        number->gameObject().SetActive(numbered);
        number->SetText(numbered ? DealNumber::Text(*seed) : std::string());
        number->Commit();
    }
    if (replayButton) replayButton->SetActive(numbered && !StatsCenter::gameOver);
}

void DealReplay::ReplayDeal() {
    // While the game is paused NextRound would only resume it, leaving the seed queued for a later
    // deal.
    if (!shown_ || StatsCenter::gameOver || !director || director->gamePause()) return;
    // The seed is queued before NextRound asks for a new round, and then cleared so that a second
    // press finds nothing to replay.
    CardDeck::ReplayNext(*shown_);
    shown_.reset();
    director->NextRound();
}
