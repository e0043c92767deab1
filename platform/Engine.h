// Engine: the frame loop, the game clock, the scenes and the scheduler of bodies. One engine
// exists at a time (the app's, or a test fixture's); game code reaches it through
// Engine::current() and the Time accessors. Single-threaded.
//
// One frame (RunFrame), in this order:
//   1. the clock advances (time, deltaTime, smoothDeltaTime; game-clock seconds)
//   2. input is collected for this frame from the input device
//   3. a scene change requested earlier happens: every object of the old scene is disabled and
//      destroyed, the new scene is built (Awake and OnEnable after the builder has returned)
//   4. pending Starts run; then every active component's Update
//   5. bodies and timed calls are resumed, in the order they were started
//   6. deferred destructions happen; then the frame is drawn, unless it asked for a catch-up
//      (CatchUpWhile)
//
// What a frame costs. Step 4 walks a kept list of the components that update (those that
// override Update, on active objects, enabled), in scene order, made again only after a
// component came, went, was enabled or disabled or its object moved in the scene; the order
// of Starts and Updates is that of a walk of the whole scene. Step 6 draws only when something
// changed on screen (MarkChanged), and a renderer's frame plan is made again only then
// (FramePlan.h): a table where nothing moves costs next to nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BlockPool.h"
#include "Body.h"
#include "Component.h"
#include "FrameRenderer.h"
#include "Handle.h"
#include "InputState.h"
#include "Scene.h"

class AudioOutput;

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Destroys the loaded scene (OnDisable, OnDestroy) and every body.
    ~Engine();

    /// The live engine; aborts with a message when there is none. Inline: the game asks for
    /// it at every post and every look at the clock.
    static Engine& current() {
        if (!live_) NoLiveEngine();
        return *live_;
    }
    static Engine* currentOrNull() { return live_; }

    // ---- clock (game-clock seconds)
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    double smoothDeltaTime() const { return smoothDeltaTime_; }
    /// Frames run so far; the frame being run has this number (the first frame is 1).
    std::int64_t frameCount() const { return frame_; }
    /// How many components the last frame's Update step went through: those that update, on
    /// active objects, enabled (for tests and benchmarks).
    std::size_t updatesVisited() const { return updatesVisited_; }

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Switches to the scene at the next frame's scene step. An unknown name logs an error.
    void LoadScene(std::string_view name);
    /// Switches a few frames later; the old scene keeps running until then.
    void LoadSceneAsync(std::string_view name, int frames = 3);
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }

    // ---- the frame
    /// Runs one frame whose clock step is `deltaSeconds`.
    void RunFrame(double deltaSeconds);
    /// Catching up: while `going` answers true, frames run back to back (1/60 s of game clock
    /// each, waits with nothing to do skipped as SkipIdleTime skips them) without drawing, sound
    /// or input, until `going` answers false, nothing but input is due (SecondsUntilDue is
    /// infinite) or kCatchUpFrames frames have run (one error line); then `going` is dropped.
    /// The frames run at the start of the next RunFrame; a frame that asks for a catch-up is not
    /// drawn, so the next frame drawn shows the scene as the catch-up left it. A resumed game
    /// plays its record back so, and the first frame the player sees shows where it ended.
    void CatchUpWhile(std::function<bool()> going) {
        catchUp_ = std::move(going);
        chores_ = true;
    }
    static constexpr int kCatchUpFrames = 200000;
    /// Calls OnApplicationQuit on every live component and asks the loop to end.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // ---- the screen
    /// The size of the window's drawing area (headless: the table's 1920 x 1080), pixels.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    /// Something on screen changed (an object moved, appeared, changed its picture or text):
    /// the next frame must be drawn. Backends draw only then.
    void MarkChanged() {
        changed_ = true;
        ++changes_;
    }
    /// Whether something changed since the last call; clears the mark.
    bool TakeChanged() { return std::exchange(changed_, false); }
    /// How many changes were marked so far: a frame plan made at one count still holds while
    /// the count is the same (TakeChanged does not reset it).
    std::uint64_t changeCount() const { return changes_; }

    // ---- sleeping while the table waits
    /// How long the loop may sleep, after the frame just run, before a frame would do anything
    /// that input does not set off: 0 when the next frame has work (something changed on screen,
    /// a scene switch, a Start, a body that is resumed every frame), the game-clock seconds until
    /// the earliest wait or announced deadline, or infinity when only input can move the game on.
    double SecondsUntilDue() const;
    /// Said by a body just before it yields nothing only to look at the clock or a flag again:
    /// until game time `time` its resumptions change nothing, so the loop need not wake for it
    /// (infinity: only a frame that input sets off can change what it waits for). Said from
    /// anywhere else (an Update that watches the clock): run a frame by game time `time`.
    /// Either holds for the current yield or frame only.
    void IdleUntil(double time);
    /// Moves the game clock on by `seconds` without running a frame, for a loop that slept while
    /// nothing was due; never further than SecondsUntilDue().
    void SkipIdleTime(double seconds);

    // ---- seams
    void SetInputDevice(InputDevice* device) {
        input_device_ = device;
        chores_ = true;
    }
    void SetRenderer(FrameRenderer* renderer) {
        renderer_ = renderer;
        chores_ = true;
    }
    const InputState& input() const { return input_; }
    /// Where AudioSource sends its sounds; null (the default) plays silently. Not owned.
    void SetAudioOutput(AudioOutput* output) { audio_output_ = output; }
    AudioOutput* audioOutput() const { return audio_output_; }

    // ---- bodies
    /// True while the body behind `handle` has not ended.
    bool IsRunning(BodyHandle handle) const;
    std::size_t runningBodyCount() const;

private:
    friend class Component;
    friend class GameObject;

    // Where IdleUntil, said while a body or timed call is stepped, marks it.
    struct IdleMark {
        bool idle = false;                // the last yield was a poll that changes nothing before idleUntil
        double idleUntil = 0;
    };
    struct BodyEntry : IdleMark {
        // Entries come and go with every routine: they live in the BlockPool.
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* entry, std::size_t bytes) noexcept { BlockPool::Release(entry, bytes); }
        BodyEntry(std::uint64_t id, Component& owner, Body&& body, std::int64_t frame, double time)
            : id(id), owner(&owner), body(std::move(body)), yieldFrame(frame), yieldTime(time) {}

        std::uint64_t id = 0;
        Component* owner = nullptr;
        std::string name;
        Body body;
        // The frame of the last step; the start counts as one, so a body is never stepped again
        // in the frame it started in (the frame of a step is never earlier than the start's).
        std::int64_t yieldFrame = 0;
        double yieldTime = 0;
        bool ended = false;
    };
    static constexpr bool kNeverAsked = false, kAlwaysAsked = true;
    // A timed call waiting for its frame: the state of the body it stands for (TimedCall), kept
    // by value in a list of its own in start order (ids from the bodies' count), so that starting
    // and ending one allocates nothing and costs a few stores.
    struct CallEntry : IdleMark {
        CallEntry(std::uint64_t id, Component& owner, TimedCall&& call, float wait, std::int64_t frame, double time)
            : id(id), owner(&owner), call(std::move(call)), wait(wait), yieldFrame(frame), yieldTime(time) {
            // A step asks `held` only while this flag is up: a call without a hold names one that
            // is never up, one whose hold names no flag names one that always is.
            if (!this->call.held)
                this->call.heldOnlyWhile = &kNeverAsked;
            else if (!this->call.heldOnlyWhile)
                this->call.heldOnlyWhile = &kAlwaysAsked;
        }

        std::uint64_t id = 0;
        Component* owner = nullptr;
        TimedCall call;                   // its heldOnlyWhile is never null here (see above)
        float wait = 0;
        // Where it stands among the yields of the body it stands for: before the wait (the last
        // yield was nothing), in the wait (the last yield), after it (held: the last yield was
        // nothing, the call comes next), or ended. One byte, so that a step looks at one field;
        // beside the wait, in the room its alignment leaves.
        enum class Phase : std::uint8_t { BeforeWait, InWait, AfterWait, Ended };
        Phase phase = Phase::BeforeWait;
        std::int64_t yieldFrame = 0;      // as BodyEntry's: the start counts as a step
        double yieldTime = 0;
        bool ended() const { return phase == Phase::Ended; }
    };
    struct PendingStart {
        Handle<Component> component;
        std::int64_t eligibleFrame = 0;
    };

    // lifecycle plumbing used by GameObject and Component
    void ComponentCreated(Component& c);
    void Activate(Component& c);     // Awake when needed, then OnEnable
    void Deactivate(Component& c);   // OnDisable when needed, ends its bodies
    void RequestDestroy(GameObject& o);
    void RequestDestroy(Component& c);
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void FlushDeferredActivation();
    /// The list of components that update must be made again before the next frame's Updates
    /// (a component came, went, was enabled or disabled, or its object moved in the scene).
    void MarkUpdatesChanged() {
        updatesChanged_ = true;
        chores_ = true;
    }
    void CollectUpdates();

    [[noreturn]] static void NoLiveEngine();
    /// Whether `owner` may start a body or a timed call (its object active, no template); one
    /// error line when not (RefuseBody, out of the way of the starts that may).
    static bool MayStartBody(const Component& owner);
    [[gnu::cold, gnu::noinline]] static void RefuseBody(const Component& owner);
    BodyHandle StartBody(Component& owner, Body&& body, std::string_view name);
    /// Inline, below: the game starts one at every post, and the start is a few stores.
    void StartTimedCall(Component& owner, TimedCall&& call, float wait);
    /// Room for twice as many timed calls, out of the way of the starts that find room.
    [[gnu::noinline]] void MakeRoomForMoreCalls();
    bool CallReady(const CallEntry& c) const;
    void ResumeCall(std::size_t index);  // one step of calls_[index] when it is due
    void MakeCall(std::size_t index);    // the last step: the entry ends, the call is made
    /// The timed calls not yet passed over by a sweep, in start order.
    std::span<CallEntry> liveCalls() { return std::span<CallEntry>(calls_).subspan(callsHead_); }
    std::span<const CallEntry> liveCalls() const { return std::span<const CallEntry>(calls_).subspan(callsHead_); }
    void StopBodies(const Component& owner, std::string_view name, bool all);
    bool Ready(const BodyEntry& e) const;
    bool AdvanceBody(BodyEntry& e);   // one advance, with IdleUntil aimed at `e`
    void EndBody(BodyEntry& e) {      // no further advances; the next sweep drops the entry
        e.ended = true;
        sweepDue_ |= kBodiesEnded;
    }
    void ResumeBodies();
    void ResumeCalls();               // ResumeBodies when there are calls and no bodies
    void SweepEndedBodies();
    void SweepEndedCalls();

    void SwitchScene();
    /// The first step of a frame: the clock advances by `deltaSeconds`.
    void AdvanceClock(double deltaSeconds);
    /// Runs the frames of a catch-up (CatchUpWhile), if one is asked for.
    void CatchUp();
    void RunStartsAndUpdates();
    void RunDestructions();
    /// The steps of a frame before the bodies' (input, scene change, Starts and Updates), and
    /// those after them (destructions and their sweep, drawing), when chores_ says they may
    /// have work; the second ends by asking whether the next frame has any (HasChores).
    void RunChoresBeforeBodies();
    void RunChoresAfterBodies();
    bool HasChores() const;

    double time_ = 0, deltaTime_ = 0, smoothDeltaTime_ = 0;
    std::int64_t frame_ = 0;
    bool inFrame_ = false;
    int deferActivation_ = 0;             // > 0 while a scene or a copy is being built
    bool buildingScene_ = false;
    bool quitRequested_ = false;

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    int pendingSceneFrames_ = -1;         // frames to wait before switching; -1 when none

    int screenWidth_ = 1920, screenHeight_ = 1080;
    bool changed_ = true;
    std::uint64_t changes_ = 1;

    InputDevice* input_device_ = nullptr;
    FrameRenderer* renderer_ = nullptr;
    AudioOutput* audio_output_ = nullptr;
    InputState input_;
    bool inputCollected_ = false;         // a device filled input_ in the last frame: clear it first

    std::vector<Handle<Component>> deferredActivation_;
    std::vector<PendingStart> pendingStarts_;
    std::vector<PendingStart> startBatch_;           // this frame's Starts; kept for its capacity
    // The components that update, in scene order: on active objects, enabled, not known to
    // lack an Update. Made again only after MarkUpdatesChanged; unstarted ones are passed over.
    std::vector<Component*> updates_;
    bool updatesChanged_ = true;
    std::size_t updatesVisited_ = 0;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<BodyEntry>> endedBodies_;  // the sweep's batch; kept for its capacity
    // What the next sweep has to do, one bit each: some entry of bodies_ has ended since the last
    // sweep; an entry of calls_ ended out of start order, or the list is to be moved down. In one
    // byte, so that a frame asks at one look whether it sweeps at all.
    enum : std::uint8_t { kBodiesEnded = 1, kCallsEnded = 2 };
    std::uint8_t sweepDue_ = 0;
    // The timed calls, in start order. The first callsHead_ entries have ended, their payloads
    // gone: the oldest call nearly always ends first (a post starts the next one), so its entry
    // is passed over where it stands, at once, instead of a sweep moving every later one down a
    // place. The list is moved down only once the entries passed over are a few and as many as
    // the rest: each entry is moved about once, however long the list.
    std::vector<CallEntry> calls_;
    std::size_t callsHead_ = 0;
    static constexpr std::size_t kCallsPassedBeforeMoving = 64;
    bool CallsToMoveDown() const {
        return callsHead_ >= kCallsPassedBeforeMoving && callsHead_ >= calls_.size() - callsHead_;
    }
    std::uint64_t nextBodyId_ = 1;
    IdleMark* advancing_ = nullptr;       // the body or call being stepped, for IdleUntil
    IdleMark endingCallsMark_;            // where a timed call's last step aims it: nobody reads it
    double frameWake_ = 0;                // the earliest deadline announced outside a body this frame
    bool frameWakeSet_ = false;
    std::function<bool()> catchUp_;        // while it answers true, frames run back to back
    bool catchingUp_ = false;
    // Whether a frame's steps other than the bodies' may have work: a catch-up asked for, an
    // input device or one that filled input, a scene change, Starts, Updates, destructions or a
    // renderer. Everything that gives them work sets it, and a frame that ran them clears it
    // when none is left (HasChores), so that a fast game's frame, which only moves timed calls
    // on, looks at one flag instead of each of them in turn.
    bool chores_ = true;
    static inline Engine* live_ = nullptr;  // the one engine, while it exists
};

inline bool Engine::MayStartBody(const Component& owner) {
    if (owner.object_ && owner.object_->activeInHierarchy()) [[likely]]
        return true;
    RefuseBody(owner);
    return false;
}

inline void Engine::StartTimedCall(Component& owner, TimedCall&& call, float wait) {
    if (!MayStartBody(owner)) return;
    // The list grows out of the way, and the compiler is told the room is there: the thousand
    // starts of a game then store the entry and nothing else (no registers saved for a growth).
    if (calls_.size() == calls_.capacity()) [[unlikely]]
        MakeRoomForMoreCalls();
    if (calls_.size() == calls_.capacity()) __builtin_unreachable();
    // The body it stands for would have yielded nothing at once, inside its start.
    calls_.emplace_back(nextBodyId_++, owner, std::move(call), wait, frame_, time_);
}

// Declared in Component.h; defined here, where the engine is known, so that a post's start is
// inline from FireAfter to the entry it stores.
inline void Component::StartTimedCall(TimedCall&& call, float wait) {
    Engine::current().StartTimedCall(*this, std::move(call), wait);
}

/// The game clock of the live engine, in game-clock seconds.
struct Time {
    static double time() { return Engine::current().time(); }
    static double deltaTime() { return Engine::current().deltaTime(); }
    static double smoothDeltaTime() { return Engine::current().smoothDeltaTime(); }
    static std::int64_t frameCount() { return Engine::current().frameCount(); }
};
