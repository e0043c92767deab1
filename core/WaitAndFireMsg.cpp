#include "WaitAndFireMsg.h"

#include "NotificationCenter.h"
#include "Routine.h"

Body WaitAndFireMsg(NotificationPtr note, float waitTime) {
    co_yield WaitForSeconds{waitTime};
    NotificationCenter::defaultCenter().postNotification(note);
}

void FireAfter(NotificationPtr note, float waitTime) {
    Routine::make(WaitAndFireMsg(std::move(note), waitTime))->Start();
}
