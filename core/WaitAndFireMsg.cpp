#include "WaitAndFireMsg.h"

#include "NotificationCenter.h"
#include "Routine.h"
#include "RoutinesManager.h"

Body WaitAndFireMsg(NotificationPtr note, float waitTime) {
    co_yield WaitForSeconds{waitTime};
    NotificationCenter::defaultCenter().postNotification(note);
}

namespace {
// Routine::make(WaitAndFireMsg(note, waitTime))->Start() step for step, as one body: the
// routine's first yield inside the start, a look at the global pause before each step of the
// wait and the post, the wait, the post. Nobody keeps the routine, so it can neither be paused
// alone nor killed, and it has no completion handlers: those steps are all there is.
Body FireAfterBody(NotificationPtr note, float waitTime) {
    co_yield {};
    while (Routine::allRotPaused) {
        Routine::PollWhilePaused();
        co_yield {};
    }
    co_yield WaitForSeconds{waitTime};
    while (Routine::allRotPaused) {
        Routine::PollWhilePaused();
        co_yield {};
    }
    NotificationCenter::defaultCenter().postNotification(note);
}
}  // namespace

void FireAfter(NotificationPtr note, float waitTime) {
    RoutinesManager::instance().Run(FireAfterBody(std::move(note), waitTime));
}
