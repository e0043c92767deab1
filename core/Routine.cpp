#include "Routine.h"

#include <algorithm>

#include "RoutinesManager.h"
#include "platform/BlockPool.h"
#include "platform/Engine.h"

namespace {
// How often a paused routine looks at its pause flags while the table sleeps.
constexpr double kPausedPollSeconds = 0.5;
}  // namespace

Routine::Routine(Body body) : mCoroutine(std::move(body)) {}
Routine::Routine(Body body, bool /*shouldStart*/) : Routine(std::move(body)) {}

std::shared_ptr<Routine> Routine::make(Body body) {
    return std::allocate_shared<Routine>(BlockPool::Allocator<Routine>{}, std::move(body));
}
std::shared_ptr<Routine> Routine::make(Body body, bool /*shouldStart*/) { return make(std::move(body)); }

void Routine::Start() {
    mRotRunning = true;
    RoutinesManager::instance().Run(DoWork(shared_from_this()));
}

Body Routine::StartAsCoroutine() { return StartAsCoroutineBody(shared_from_this()); }

Body Routine::StartAsCoroutineBody(std::shared_ptr<Routine> self) {
    self->mRotRunning = true;
    const BodyHandle wrapper = RoutinesManager::instance().Run(DoWork(self));
    co_yield wrapper;
}

void Routine::Kill() {
    mRotKilled = true;
    mRotPaused = false;
    mRotRunning = false;
}

int Routine::AddRoutineComplete(CompletionHandler handler) {
    RoutineComplete.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void Routine::RemoveRoutineComplete(int id) {
    auto it = std::find_if(RoutineComplete.begin(), RoutineComplete.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it != RoutineComplete.end()) RoutineComplete.erase(it);
}

void Routine::PollWhilePaused() {
    // Paused routines change nothing; the player unpauses them, so the table can sleep.
    // A short poll still notices a flag cleared by something other than a frame's input.
    Engine::current().IdleUntil(Time::time() + kPausedPollSeconds);
}

Body Routine::DoWork(std::shared_ptr<Routine> self) {
    // The first advance happens inside Start: the body is never advanced in that frame.
    co_yield {};
    while (self->mRotRunning) {
        if (self->mRotPaused || allRotPaused) {
            PollWhilePaused();
            co_yield {};
            continue;
        }
        if (self->mCoroutine.advance()) {
            co_yield self->mCoroutine.current();  // the body's wait becomes the wrapper's
        } else {
            self->mRotRunning = false;
        }
    }
    const auto handlers = self->RoutineComplete;  // a handler may remove itself
    for (const auto& entry : handlers) entry.second(self->mRotKilled);
}
