/*
 * Reduces the turn, learned from notifications, and the drag, reported through SetHeld, to a
 * single look, and touches the picture only when that look changes.
 */
#include "ThrowLine.h"

#include "core/NotificationCenter.h"
#include "platform/GameObject.h"

void ThrowLine::Listeners(bool add) {
    // A repeated call with the same value does nothing, so the handlers are not registered twice.
    if (listening_ == add) return;
    listening_ = add;
    NotificationCenter::Listen<&ThrowLine::OnPlayerInput>(this, NotificationType::OnInputThrow, add);
    NotificationCenter::Listen<&ThrowLine::OnPlayerDone>(this, NotificationType::OnPlayerDone, add);
}

void ThrowLine::OnEnable() { Listeners(true); }
void ThrowLine::OnDisable() { Listeners(false); }

void ThrowLine::Start() {
    shown_ = Look::ToPlay;  // differs from what Apply finds, so the line is hidden at once
    Apply();
}

void ThrowLine::SetHeld(bool held, bool pastTheLine) {
    // Being past the line counts only with a card held, so (false, true) while nothing is held is
    // no change.
    if (held == held_ && (pastTheLine && held) == past_) return;
    held_ = held;
    past_ = held && pastTheLine;
    Apply();
}

void ThrowLine::OnPlayerInput(const Notification&) {
    toPlay_ = true;
    Apply();
}

void ThrowLine::OnPlayerDone(const Notification&) {
    toPlay_ = false;
    Apply();
}

void ThrowLine::Apply() {
    // The order is the priority: a held card outranks the turn, and letting it go falls back to
    // ToPlay while toPlay_ is still set.
    const Look look = past_ ? Look::Past : held_ ? Look::Held : toPlay_ ? Look::ToPlay : Look::Hidden;
    if (look == shown_) return;
    shown_ = look;
    if (!line) return;
    line->gameObject().SetActive(look != Look::Hidden);
    if (look != Look::Hidden) line->SetColor(look == Look::Past ? pastColor : look == Look::Held ? heldColor : toPlayColor);
}
