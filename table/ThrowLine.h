// ThrowLine: the line drawn above the human's hand past which a dragged card is played when it
// is let go of. It lies at the hand's height plus CardPick::kThrowDistance, the same for every
// card (the scene builder puts it there). It is faint while the human is to play, clearer
// while a card is held, and lit once the held card is past it; hidden otherwise. The input
// tells it every frame whether a card is held (SetHeld); it hears the turn from the bus.
#pragma once

#include "core/Notification.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SpriteRenderer.h"

class ThrowLine : public Behaviour<ThrowLine> {
public:
    enum class Look { Hidden, ToPlay, Held, Past };

    Look look() const { return shown_; }
    /// Whether a card is held now and whether it is past the line. Changes what is drawn only
    /// when the look changes.
    void SetHeld(bool held, bool pastTheLine);

    void OnPlayerInput(const Notification& note);
    void OnPlayerDone(const Notification& note);

    // ---- scene settings
    SpriteRenderer* line = nullptr;  ///< the picture, on a child object (hidden by deactivating it)
    Color toPlayColor{1, 1, 1, 0.4f};
    Color heldColor{1, 1, 1, 0.65f};
    Color pastColor{1.0f, 0.84f, 0.35f, 1};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Listeners(bool add);
    void Apply();

    bool toPlay_ = false;
    bool held_ = false;
    bool past_ = false;
    Look shown_ = Look::Hidden;
    bool listening_ = false;
};
