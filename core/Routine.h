// Routine: one timed step sequence of the game (a delay, an animation) with its controls:
// its own pause, the global pause of all routines (the game's pause button), kill, and a
// completion event. The body is stepped by the scene's RoutinesManager, once per frame; the
// wrapper reads the pause and running flags only between two advances of the body, so a wait
// already yielded always runs to its end. Usage is one line, and the routine is not kept:
//   Routine::make(WaitAndFireMsg(note, 0))->Start();
// Routines and their bodies' frames live in the BlockPool: a routine allocates nothing once
// one of its size has ended before.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Body.h"

class Routine : public std::enable_shared_from_this<Routine> {
public:
    using CompletionHandler = std::function<void(bool killed)>;

    explicit Routine(Body body);
    /// As Routine(body); `shouldStart` is not consulted.
    Routine(Body body, bool shouldStart);
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    /// A new routine over `body`; it does not start.
    static std::shared_ptr<Routine> make(Body body);
    /// As make(body); `shouldStart` is not consulted, the routine does not start.
    static std::shared_ptr<Routine> make(Body body, bool shouldStart);

    bool rotPaused() const { return mRotPaused; }
    bool rotRunning() const { return mRotRunning; }

    /// Hands the wrapper to the runner, which advances it once at once; the body itself is
    /// first advanced in the next frame.
    void Start();
    /// A one-step body for use inside another body: yielding it starts this routine and waits
    /// until it has ended.
    Body StartAsCoroutine();
    void Pause() { mRotPaused = true; }
    void Unpause() { mRotPaused = false; }
    /// Takes effect at the wrapper's next advance: the body is never advanced again and the
    /// completion handlers receive true.
    void Kill();
    static void PauseAllRoutiens() { allRotPaused = true; }
    static void UnPauseAllRoutiens() { allRotPaused = false; }

    /// Registers a completion handler; returns its id for RemoveRoutineComplete.
    int AddRoutineComplete(CompletionHandler handler);
    void RemoveRoutineComplete(int id);

    /// The global pause of all routines; survives scene changes.
    static inline bool allRotPaused = false;

    /// Said by a paused routine's body just before it yields nothing to look at its pause flags
    /// again: the loop need not wake for it before the next poll.
    static void PollWhilePaused();

private:
    static Body DoWork(std::shared_ptr<Routine> self);
    static Body StartAsCoroutineBody(std::shared_ptr<Routine> self);

    std::vector<std::pair<int, CompletionHandler>> RoutineComplete;
    int nextHandlerId_ = 1;
    bool mRotPaused = false;
    bool mRotRunning = false;
    bool mRotKilled = false;
    Body mCoroutine;
};
