// Slide: the body that moves an object's local position from one point to another in a given
// time, counted in frames' durations, and optionally destroys it one frame after it arrives.
// The director's banner and set-collection slides and the menus' slides are this body.
#pragma once

#include "platform/Body.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Vector3.h"

/// Each advance adds the frame's duration / `time` to t and sets the local position to
/// a + (b - a) * clamp(t); at the first advance after t reached 1 it destroys the object when
/// asked, and ends. Ends quietly if the object is gone.
Body SlideLocal(Handle<GameObject> object, Vector3 a, Vector3 b, float time, bool destroy);
