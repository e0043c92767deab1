/*
 * Picks what one line of text shows from two flags: an answer goes before the hint, and with
 * neither the panel is hidden. The notifications and the answer timer change the state and then
 * call Refresh, which leaves the drawing to Show.
 */
#include "HandCaption.h"

#include "core/NotificationCenter.h"
#include "platform/ArabicShaper.h"

namespace {
constexpr const char* kAnswerBody = "answer";
}

void HandCaption::Listeners(bool add) {
    if (listening_ == add) return;
    listening_ = add;
    NotificationCenter::Listen<&HandCaption::OnPlayerInput>(this, NotificationType::OnInputThrow, add);
    NotificationCenter::Listen<&HandCaption::OnPlayerDone>(this, NotificationType::OnPlayerDone, add);
}

void HandCaption::OnEnable() { Listeners(true); }
void HandCaption::OnDisable() { Listeners(false); }

void HandCaption::Start() {
    shapedHint_ = ArabicShaper::Shape(hint);
    // The two parts are joined before shaping, since shaped text is in display order and cannot
    // simply be added to.
    for (std::size_t i = 0; i < suitNames.size(); ++i) shapedFollow_[i] = ArabicShaper::Shape(mustFollow + suitNames[i]);
    shapedNotYourTurn_ = ArabicShaper::Shape(notYourTurn);
    Refresh();
}

void HandCaption::OnPlayerInput(const Notification& note) {
    toPlay_ = true;
    follow_ = note.signInfo();
    if (!hintGiven_) {  // the first turn of the game
        hintGiven_ = true;
        hintDue_ = true;
    }
    Refresh();
}

void HandCaption::OnPlayerDone(const Notification&) {
    toPlay_ = false;
    hintDue_ = false;
    Refresh();
}

void HandCaption::AnswerLockedCard() {
    const auto suit = static_cast<std::size_t>(follow_);
    answer_ = toPlay_ && suit < shapedFollow_.size() ? shapedFollow_[suit] : shapedNotYourTurn_;
    answering_ = true;
    // The timer of an earlier answer must go first, or it would end this one too soon.
    StopBodies(kAnswerBody);
    StartBody(EndAnswer(), kAnswerBody);
    Refresh();
}

Body HandCaption::EndAnswer() {
    co_yield WaitForSeconds{answerTime};
    answering_ = false;
    Refresh();
}

void HandCaption::Refresh() {
    if (answering_)
        Show(answer_, answerWidth, 1);
    else if (hintDue_)
        Show(shapedHint_, hintWidth, 0);
    else
        Show({}, 0, 0);
}

void HandCaption::Show(const std::string& line, float width, int backingIndex) {
    // The panel is compared too, because it may be active in the scene while shown_ is still
    // empty; the first Refresh then hides it.
    if (line == shown_ && (!panel || panel->activeSelf() == !line.empty())) return;
    shown_ = line;
    if (panel) panel->SetActive(!line.empty());
    if (line.empty()) return;
    if (text) {
        text->SetText(line);
        text->Commit();
    }
    if (backing) {
        backing->SetSpriteIndex(backingIndex);
        backing->SetSize(width, height);
    }
}
