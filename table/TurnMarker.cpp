#include "TurnMarker.h"

#include "Slide.h"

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
    gameObject().SetLocalRotation(Quaternion::identity());
    StopBodies("slide");
    if (wasShown && slideTime > 0) {
        StartBody(SlideLocal(&gameObject(), gameObject().localPosition(), {}, slideTime, false), "slide");
    } else {
        gameObject().SetLocalPosition({});  // the first turn of a round: straight there
    }
}

void TurnMarker::Hide() {
    seat_ = -1;
    gameObject().SetActive(false);
}
