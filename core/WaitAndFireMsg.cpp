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
// alone nor killed, and it has no completion handlers: those steps are all there is. Every
// zero-wait post of the game runs it, so it is written as plain steps, without a coroutine:
//   co_yield {};
//   while (paused) { poll; co_yield {}; }
//   co_yield WaitForSeconds{waitTime};
//   while (paused) { poll; co_yield {}; }
//   post;
class FireAfterSteps final : public Body::Steps {
public:
    FireAfterSteps(NotificationPtr note, float waitTime) : note_(std::move(note)), wait_(waitTime) {}

    bool Step() override {
        switch (stage_) {
            case Stage::Started:
                stage_ = Stage::BeforeWait;
                current = std::monostate{};
                return true;
            case Stage::BeforeWait:
                if (Paused()) return true;
                stage_ = Stage::Waiting;
                current = WaitForSeconds{wait_};
                return true;
            case Stage::Waiting:
                if (Paused()) return true;
                stage_ = Stage::Posted;  // before the post: a listener's error ends the body
                NotificationCenter::defaultCenter().postNotification(note_);
                return false;
            case Stage::Posted: break;
        }
        return false;
    }

private:
    enum class Stage { Started, BeforeWait, Waiting, Posted };
    /// While all routines are paused: polls and yields nothing.
    bool Paused() {
        if (!Routine::allRotPaused) return false;
        Routine::PollWhilePaused();
        current = std::monostate{};
        return true;
    }

    NotificationPtr note_;
    float wait_;
    Stage stage_ = Stage::Started;
};
}  // namespace

void FireAfter(NotificationPtr note, float waitTime) {
    RoutinesManager::instance().Run(Body::Of<FireAfterSteps>(std::move(note), waitTime));
}
