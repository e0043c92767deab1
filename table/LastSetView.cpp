#include "LastSetView.h"

#include <algorithm>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

void LastSetView::Remember(const std::array<const GameObject*, 4>& cardTemplates, int winner) {
    winner_ = winner;
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const GameObject* card = cardTemplates[seat];
        cards_[seat] = card ? card->name() : std::string();
        SpriteRenderer* picture = cardPictures[seat];
        if (!picture) continue;
        const SpriteRenderer* face = card ? card->GetComponent<SpriteRenderer>() : nullptr;
        picture->gameObject().SetActive(face != nullptr);
        if (!face) continue;
        picture->SetCollection(face->collection());
        picture->SetSpriteIndex(face->spriteIndex());
    }
    if (winnerFrame) {
        SpriteRenderer* at = winner >= 0 && winner < 4 ? cardPictures[static_cast<std::size_t>(winner)] : nullptr;
        winnerFrame->SetActive(at != nullptr);
        if (at) {
            winnerFrame->SetParent(&at->gameObject(), false);
            winnerFrame->SetLocalPosition({0, 0, -0.5f});
        }
    }
    gameObject().SetActive(true);
}

void LastSetView::Forget() {
    Hide();
    holding_ = false;
    winner_ = -1;
    cards_ = {};
    gameObject().SetActive(false);
}

void LastSetView::Show() {
    if (panel && winner_ >= 0) panel->SetActive(true);
}

void LastSetView::Hide() {
    if (panel) panel->SetActive(false);
}

void LastSetView::Update() {
    const InputState& in = Engine::current().input();
    // The pointer's goings down and comings up in this frame, in the order they happened (a
    // press and a release in one frame are a quick click when the pointer is up now).
    if (in.mousePressed && in.mouseReleased && in.mouseHeld) PointerUp();
    if (in.mousePressed) PointerDown(in.mouseX, in.mouseY);
    if (in.mouseReleased && !(in.mousePressed && in.mouseHeld)) PointerUp();
    for (const Touch& t : in.touches) {
        if (t.phase == Touch::Phase::Began) PointerDown(t.x, t.y);
        if (t.phase == Touch::Phase::Ended) PointerUp();
    }
}

void LastSetView::PointerDown(float x, float y) {
    if (shown() && !holding_) {
        Hide();  // the next tap after a quick one closes the view, wherever it lands
        return;
    }
    if (!UnderPointer(x, y)) return;
    Show();
    holding_ = true;
    downAt_ = Time::time();
}

void LastSetView::PointerUp() {
    if (!holding_) return;
    holding_ = false;
    if (Time::time() - downAt_ >= static_cast<double>(holdTime)) Hide();  // it was held: shown while held
}

bool LastSetView::UnderPointer(float screenX, float screenY) const {
    return Camera::PointerIsOver(gameObject(), screenX, screenY);
}
