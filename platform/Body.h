// Body: a resumable piece of game logic, written as a C++20 coroutine, that the engine steps
// frame by frame. A body yields one of three instructions:
//   co_yield {};                     resume in the next frame
//   co_yield WaitForSeconds{0.5f};   resume in the first later frame at which 0.5 game seconds
//                                    have passed since the yield (never the same frame, also for 0)
//   co_yield handle;                 resume once the body behind `handle` has ended
// Bodies are started on a component (Component::StartBody), which owns them from then on.
// A body's coroutine frame comes from the BlockPool: starting one allocates nothing once a body
// of its size has ended before. A body started many times a frame can instead be written as
// plain steps (Body::Steps, made with Body::Of): the same yields, without a coroutine's frame.
#pragma once

#include "BlockPool.h"
#include "Coroutine.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

struct WaitForSeconds {
    float seconds = 0;
};

/// Identifies a body that the engine runs; it stays valid (and reads as ended) after the body ends.
struct BodyHandle {
    std::uint64_t id = 0;
    bool operator==(const BodyHandle&) const = default;
};

using YieldInstruction = std::variant<std::monostate, WaitForSeconds, BodyHandle>;

/// A call made once, after a wait, by the scheduler of bodies (Component::StartTimedCall): the
/// frames of a body that yields nothing, then WaitForSeconds{wait}, then makes the call and ends,
/// with `held` asked before each of its two later steps (true: that step yields nothing and is
/// tried again in the next frame, as a paused routine does). The game posts a notification this
/// way a thousand times a game; as a plain record it needs no body, no frame and no steps object.
struct TimedCall {
    /// Whether the next step must wait a frame; null: never.
    bool (*held)() = nullptr;
    /// The call; it receives the payload and owns it from then on (what it leaves in it is let
    /// go as it returns). By reference: the post needs no copy of the pointer on the way.
    void (*call)(std::shared_ptr<const void>&& payload) = nullptr;
    std::shared_ptr<const void> payload;
    /// When set, `held` is asked only while this flag is true (the flag it would look at
    /// first), so that a step that is not held costs a look at it instead of a call.
    const bool* heldOnlyWhile = nullptr;
};

class Body {
public:
    /// A body written by hand as a sequence of steps: Step runs to the next yield, stores the
    /// instruction in `current` and returns true, or returns false once the body is finished.
    /// An error thrown by Step finishes the body and is passed on as a coroutine's would be.
    struct Steps {
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* steps, std::size_t bytes) noexcept { BlockPool::Release(steps, bytes); }
        virtual ~Steps() = default;
        virtual bool Step() = 0;
        YieldInstruction current;
    };
    /// A body over a new `S` (derived from Steps) made from `args`, in the BlockPool.
    template <class S, class... Args>
    static Body Of(Args&&... args) {
        Body body;
        body.steps_ = new S(std::forward<Args>(args)...);
        return body;
    }

    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;

        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { BlockPool::Release(frame, bytes); }

        Body get_return_object() { return Body(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(YieldInstruction instruction) {
            current = std::move(instruction);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Body() = default;
    Body(Body&& o) noexcept
        : handle_(std::exchange(o.handle_, {})), steps_(std::exchange(o.steps_, nullptr)),
          stepsDone_(std::exchange(o.stepsDone_, false)) {}
    Body& operator=(Body&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
            steps_ = std::exchange(o.steps_, nullptr);
            stepsDone_ = std::exchange(o.stepsDone_, false);
        }
        return *this;
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body() { reset(); }

    /// Runs the body to its next yield. Returns false once it has finished (also when it was
    /// finished already). An exception thrown by the body is passed on to the caller.
    bool advance() {
        if (steps_) return AdvanceSteps();
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) {
            auto error = std::exchange(handle_.promise().error, nullptr);
            std::rethrow_exception(error);
        }
        return !handle_.done();
    }
    /// The instruction of the last yield.
    const YieldInstruction& current() const { return steps_ ? steps_->current : handle_.promise().current; }
    bool valid() const { return steps_ || handle_; }
    bool done() const { return steps_ ? stepsDone_ : !handle_ || handle_.done(); }

private:
    explicit Body(CoroutineHandle h) : handle_(h) {}
    bool AdvanceSteps() {
        if (stepsDone_) return false;
        try {
            if (steps_->Step()) return true;
        } catch (...) {
            stepsDone_ = true;
            throw;
        }
        stepsDone_ = true;
        return false;
    }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
        delete steps_;
        steps_ = nullptr;
        stepsDone_ = false;
    }
    CoroutineHandle handle_;
    Steps* steps_ = nullptr;  ///< the body's steps, when it is written as steps
    bool stepsDone_ = false;
};
