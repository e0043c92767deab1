#include "TurnMarker.h"

#include <algorithm>

#include "platform/Engine.h"

void TurnMarker::MoveTo(int seat) {
    if (seat < 0 || seat > 3 || !seatSpots[static_cast<std::size_t>(seat)]) {
        Hide();
        return;
    }
    GameObject* spot = seatSpots[static_cast<std::size_t>(seat)];
    const bool wasShown = gameObject().activeSelf();
    gameObject().SetActive(true);
    seat_ = seat;
    gameObject().SetParent(spot, true);
    StopBodies("slide");
    if (wasShown && slideTime > 0) {
        StartBody(Slide(gameObject().localPosition(), gameObject().localRotation()), "slide");
    } else {
        // The first turn of a round: straight there.
        gameObject().SetLocalPosition({});
        gameObject().SetLocalRotation(Quaternion::identity());
    }
}

void TurnMarker::Hide() {
    seat_ = -1;
    gameObject().SetActive(false);
}

Body TurnMarker::Slide(Vector3 from, Quaternion fromRotation) {
    // The ring and its chevron glide and turn together from the last seat to the spot's origin.
    float t = 0;
    for (;;) {
        t += static_cast<float>(Time::deltaTime()) / slideTime;
        const float k = std::clamp(t, 0.0f, 1.0f);
        gameObject().SetLocalPosition(from * (1 - k));
        gameObject().SetLocalRotation(Quaternion::Lerp(fromRotation, Quaternion::identity(), k));
        if (t >= 1) co_return;
        co_yield {};
    }
}
