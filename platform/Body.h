// Body: a resumable piece of game logic, written as a C++20 coroutine, that the engine steps
// frame by frame. A body yields one of three instructions:
//   co_yield {};                     resume in the next frame
//   co_yield WaitForSeconds{0.5f};   resume in the first later frame at which 0.5 game seconds
//                                    have passed since the yield (never the same frame, also for 0)
//   co_yield handle;                 resume once the body behind `handle` has ended
// Bodies are started on a component (Component::StartBody), which owns them from then on.
// A body's coroutine frame comes from the BlockPool: starting one allocates nothing once a body
// of its size has ended before.
#pragma once

#include "BlockPool.h"
#include "Coroutine.h"

#include <cstdint>
#include <exception>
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

class Body {
public:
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
    Body(Body&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Body& operator=(Body&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body() { reset(); }

    /// Runs the body to its next yield. Returns false once it has finished (also when it was
    /// finished already). An exception thrown by the body is passed on to the caller.
    bool advance() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) {
            auto error = std::exchange(handle_.promise().error, nullptr);
            std::rethrow_exception(error);
        }
        return !handle_.done();
    }
    /// The instruction of the last yield.
    const YieldInstruction& current() const { return handle_.promise().current; }
    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    explicit Body(CoroutineHandle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoroutineHandle handle_;
};
