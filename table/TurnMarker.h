// TurnMarker: the marker that shows across the room whose turn it is: a bright ring round the
// avatar of the seat to act, with a chevron pointing at it. The director moves it seat to seat as
// the turn passes (with the seat's glow); it slides there in a quarter of a second on a body run
// directly on the marker, so the game's pause does not hold it and a waiting table stays idle.
#pragma once

#include <array>

#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

class TurnMarker : public Behaviour<TurnMarker> {
public:
    /// Shows the marker at `seat` (0 to 3): it becomes a child of that seat's spot and slides to
    /// the spot's origin, turned as the spot is; any other seat hides it.
    void MoveTo(int seat);
    void Hide();

    /// The seat the marker is at or on its way to, -1 while hidden.
    int seat() const { return seat_; }

    /// One spot per seat, where the marker rests: centred on the seat's avatar, turned so that
    /// the chevron sits where the seat has room.
    std::array<GameObject*, 4> seatSpots{};
    float slideTime = 0.25f;

private:
    Body Slide(Vector3 from, Quaternion fromRotation);

    int seat_ = -1;
};
