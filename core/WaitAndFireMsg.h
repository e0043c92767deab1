// WaitAndFireMsg: the body that waits and then posts a notification on the bus. The game
// flow and the table chain their steps with it, always run as a routine so that it obeys the
// global pause. The record is built before the wait, so its kind and payload are fixed when the
// delay begins. With a wait of 0 the record is posted two frames after the start.
#pragma once

#include "Notification.h"
#include "platform/Body.h"

Body WaitAndFireMsg(NotificationPtr note, float waitTime);

/// Runs WaitAndFireMsg(note, waitTime) as a routine, frame for frame as
/// Routine::make(...)->Start() does, in its place among the runner's bodies, as a timed call of
/// the runner (no body, no Routine object: nobody keeps it): a wait of 0 posts two frames later.
/// In the steady state it allocates nothing.
void FireAfter(NotificationPtr note, float waitTime);
