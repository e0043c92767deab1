// InputHandler: the human's hands in the game scene. It shows the bid buttons when the human is
// to bid and the suit buttons when the human is to name the trump, and lets the human pick up
// a playable card with a touch or the mouse, drag it, and let go of it (the card then decides
// whether the release is a throw). Its buttons' operations are bound by name: Bid7 ... Bid13,
// BidPass, HeartsButton ... ClubsButton, Exit and Restart.
#pragma once

#include "core/CardSigns.h"
#include "core/Notification.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Ray.h"

class InputHandler : public Behaviour<InputHandler> {
public:
    void OnInputBid(const Notification& note);
    void OnInputTarneed(const Notification& note);
    void OnInputThrow(const Notification& note);

    /// The card being dragged, or null.
    GameObject* heldCard() const { return heldCard_.get(); }
    int bid() const { return bid_; }

    // ---- scene settings
    Camera* inputCamera = nullptr;  ///< the camera that shows the human's cards
    GameObject* throwPoint = nullptr;
    GameObject* bidButtons = nullptr;
    GameObject* bidButton7 = nullptr;
    GameObject* bidButton8 = nullptr;
    GameObject* bidButton9 = nullptr;
    GameObject* bidButton10 = nullptr;
    GameObject* bidButton11 = nullptr;
    GameObject* bidButton13 = nullptr;
    GameObject* bidButtonPass = nullptr;
    GameObject* backgroundDim = nullptr;
    GameObject* TarneebButtons = nullptr;
    LayerMask layerMask;
    float scaleSpeed = 12;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listeners(bool add);
    void PlayerBid(int bid);
    void PickTarneeb(CardSigns sign);
    void Show(GameObject* button);
    static Body ScaleUp(Handle<GameObject> go, Vector3 size, float speed);

    Ray ray_;
    RaycastHit hit_;
    Handle<GameObject> heldCard_;
    int bid_ = 0;
};
