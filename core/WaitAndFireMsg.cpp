#include "WaitAndFireMsg.h"

#include "NotificationCenter.h"
#include "Routine.h"
#include "RoutinesManager.h"
#include "platform/Engine.h"  // Component::StartTimedCall, inline

Body WaitAndFireMsg(NotificationPtr note, float waitTime) {
    co_yield WaitForSeconds{waitTime};
    NotificationCenter::defaultCenter().postNotification(note);
}

namespace {
// Routine::make(WaitAndFireMsg(note, waitTime))->Start() step for step, as a timed call of the
// runner: the routine's first yield inside the start, a look at the global pause before each step
// of the wait and the post, the wait, the post. Nobody keeps the routine, so it can neither be
// paused alone nor killed, and it has no completion handlers: those steps are all there is, and
// the engine runs them from a plain record (TimedCall) in the routine's place among the bodies:
//   co_yield {};
//   while (paused) { poll; co_yield {}; }
//   co_yield WaitForSeconds{waitTime};
//   while (paused) { poll; co_yield {}; }
//   post;

/// While all routines are paused: polls, and the step yields nothing.
bool HeldByPause() {
    if (!Routine::allRotPaused) return false;
    Routine::PollWhilePaused();
    return true;
}

void Post(std::shared_ptr<const void>&& note) {
    // The payload is the record FireAfter was given, so the cast gives back its own pointer.
    NotificationCenter::defaultCenter().postNotification(std::static_pointer_cast<const Notification>(std::move(note)));
}
}  // namespace

void FireAfter(NotificationPtr note, float waitTime) {
    RoutinesManager::instance().StartTimedCall(
        TimedCall{&HeldByPause, &Post, std::move(note), &Routine::allRotPaused}, waitTime);
}
