#include "Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>

#include "Debug.h"

namespace {
// Waits compare game-clock seconds accumulated frame by frame; this absorbs the rounding of
// the sum so that thirty frames of 1/60 s count as half a second.
constexpr double kWaitTolerance = 1e-6;
}  // namespace

Engine::Engine() {
    if (live_) {
        std::fputs("Engine: a second engine was created while one is live\n", stderr);
        std::abort();
    }
    live_ = this;
    scene_ = std::make_unique<Scene>("");
}

Engine::~Engine() {
    // Tear the scene down with its hooks, like a scene change, then drop every body.
    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = std::make_unique<Scene>("");
    std::vector<Component*> all;
    for (const auto& r : old->roots_) r->CollectComponents(all);
    for (Component* c : all) Deactivate(*c);
    for (Component* c : all)
        if (c->awoken_) c->OnDestroy();
    old.reset();
    bodies_.clear();
    calls_.clear();
    callsHead_ = 0;
    scene_.reset();
    live_ = nullptr;
}

void Engine::NoLiveEngine() {
    std::fputs("Engine: no live engine (create an Engine before touching scene objects)\n", stderr);
    std::abort();
}

void Engine::SetScreenSize(int width, int height) {
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    MarkChanged();
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Engine::LoadScene(std::string_view name) { LoadSceneAsync(name, 0); }

void Engine::LoadSceneAsync(std::string_view name, int frames) {
    if (!HasScene(name)) {
        Debug::LogError("LoadScene: no scene is registered under the name \"" + std::string(name) + "\"");
        return;
    }
    pendingScene_ = std::string(name);
    pendingSceneFrames_ = std::max(0, frames);
    chores_ = true;
}

void Engine::SwitchScene() {
    const std::string name = std::exchange(pendingScene_, {});
    pendingSceneFrames_ = -1;

    // Disable everything first, then destroy everything, as one scene leaving.
    MarkUpdatesChanged();
    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = std::make_unique<Scene>(name);
    std::vector<Component*> all;
    for (const auto& r : old->roots_) r->CollectComponents(all);
    for (Component* c : all) Deactivate(*c);
    for (Component* c : all) {
        if (c->awoken_) c->OnDestroy();
    }
    old.reset();
    SweepEndedBodies();

    buildingScene_ = true;
    ++deferActivation_;
    builders_.at(name)(*scene_);
    --deferActivation_;
    FlushDeferredActivation();
    buildingScene_ = false;
    MarkChanged();
}

// ---------------------------------------------------------------- the frame

void Engine::CatchUp() {
    if (!catchUp_ || catchingUp_) return;
    const std::function<bool()> going = std::move(catchUp_);
    catchUp_ = nullptr;
    catchingUp_ = true;
    // Nothing is drawn, heard or read while catching up; input waits for the frame after.
    FrameRenderer* const renderer = std::exchange(renderer_, nullptr);
    AudioOutput* const audio = std::exchange(audio_output_, nullptr);
    InputDevice* const device = std::exchange(input_device_, nullptr);
    constexpr double kStep = 1.0 / 60;
    int frames = 0;
    while (going()) {
        const double due = SecondsUntilDue();
        if (due == std::numeric_limits<double>::infinity()) break;
        if (++frames > kCatchUpFrames) {
            Debug::LogError("Engine: the catch-up ran " + std::to_string(kCatchUpFrames) +
                            " frames and the game still did not wait; it goes on frame by frame");
            break;
        }
        SkipIdleTime(due);
        RunFrame(kStep);
        TakeChanged();  // undrawn: what changed is drawn by the frame after the catch-up
    }
    renderer_ = renderer;
    audio_output_ = audio;
    input_device_ = device;
    catchingUp_ = false;
    chores_ = true;  // the frames run here cleared it without the renderer and the device
    MarkChanged();
}

inline void Engine::AdvanceClock(double deltaSeconds) {
    ++frame_;
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;
    smoothDeltaTime_ = frame_ == 1 ? deltaSeconds : smoothDeltaTime_ + (deltaSeconds - smoothDeltaTime_) * 0.2;
    inFrame_ = true;
    frameWakeSet_ = false;
}

void Engine::RunFrame(double deltaSeconds) {
    // A catch-up asked for, then 1. the clock, then 2. to 4. input, the scene change, Start and
    // Update; all but the clock passed over at one look when none has work: a fast game runs
    // thousands of frames that only move a timed call or two on.
    if (chores_) [[unlikely]] {
        CatchUp();
        AdvanceClock(deltaSeconds);
        RunChoresBeforeBodies();
    } else {
        AdvanceClock(deltaSeconds);
        updatesVisited_ = 0;
    }

    // 5. bodies
    if (!bodies_.empty())
        ResumeBodies();
    else if (callsHead_ != calls_.size())
        ResumeCalls();  // a fast game's usual frame: a timed call or two and no body
    if (sweepDue_) SweepEndedBodies();

    // 6. destructions, drawing (nothing to destroy or draw without chores_: whatever asks for a
    // destruction sets it, and so does a renderer)
    if (chores_) [[unlikely]]
        RunChoresAfterBodies();
    else if (sweepDue_)
        SweepEndedBodies();
    inFrame_ = false;
}

void Engine::RunChoresBeforeBodies() {
    // 2. input: only a device fills it, so without one (a fast game, a catch-up) there is
    // nothing to clear once what the last device put in is gone
    if (input_device_ || inputCollected_) {
        input_.mousePressed = input_.mouseReleased = input_.backReleased = false;
        input_.touches.clear();
        input_.keysPressed.clear();
        inputCollected_ = input_device_ != nullptr;
        if (input_device_) input_device_->Collect(input_);
    }

    // 3. the scene change
    if (pendingSceneFrames_ == 0)
        SwitchScene();
    else if (pendingSceneFrames_ > 0)
        --pendingSceneFrames_;

    // 4. Start, Update
    if (!pendingStarts_.empty() || updatesChanged_ || !updates_.empty())
        RunStartsAndUpdates();
    else
        updatesVisited_ = 0;
}

void Engine::RunChoresAfterBodies() {
    if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) RunDestructions();
    if (sweepDue_) SweepEndedBodies();
    // A frame that asked for a catch-up (a resumed game's referee starting) is not drawn: the
    // catch-up runs first thing in the next frame, which is drawn as it left the scene, so the
    // player never sees the table as it stood before it.
    if (renderer_ && !catchUp_) renderer_->DrawFrame(*scene_);
    chores_ = HasChores();
}

bool Engine::HasChores() const {
    return catchUp_ || input_device_ || inputCollected_ || pendingSceneFrames_ >= 0 || !pendingStarts_.empty() ||
           updatesChanged_ || !updates_.empty() || !destroyQueue_.empty() || !componentDestroyQueue_.empty() ||
           renderer_;
}

void Engine::RunStartsAndUpdates() {
    // Components due to start leave the list in order; those on inactive objects stay in their
    // place and start when they first run. The lists are kept from frame to frame: a frame of a
    // settled table allocates nothing here.
    startBatch_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        PendingStart& p = pendingStarts_[i];
        const Component* c = p.component.get();
        if (!c || c->started_) continue;
        if (p.eligibleFrame <= frame_ && c->isActiveAndEnabled())
            startBatch_.push_back(std::move(p));
        else
            pendingStarts_[kept++] = std::move(p);
    }
    pendingStarts_.resize(kept);
    for (auto& p : startBatch_) {
        Component* c = p.component.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStarts_.push_back(std::move(p));  // deactivated by an earlier Start
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    startBatch_.clear();

    // The list is made again only when components came, went or moved since the last frame; an
    // Update that changes it changes it from the next frame on, so this frame's list stays as it
    // was made here. Plain pointers are safe: nothing is freed before the destructions of step 6
    // (which mark the list changed), and what an Update deactivates or marks for destruction is
    // passed over by the check at the call.
    if (updatesChanged_) CollectUpdates();
    const std::size_t count = updates_.size();
    updatesVisited_ = count;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        c->Update();
        if (!c->updates_) updatesChanged_ = true;  // it has no Update of its own: leave it out
    }
}

void Engine::CollectUpdates() {
    updatesChanged_ = false;
    updates_.clear();
    scene_->WalkActive([&](GameObject& o) {
        for (const auto& c : o.components_)
            if (c->updates_ && c->enabled_ && !c->destroyPending_) updates_.push_back(c.get());
    });
}

void Engine::RunDestructions() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::exchange(componentDestroyQueue_, {});
        for (auto& h : components)
            if (Component* c = h.get()) DestroyComponentNow(*c);
        auto objects = std::exchange(destroyQueue_, {});
        for (auto& h : objects)
            if (GameObject* o = h.get()) DestroyNow(*o);
    }
}

void Engine::Quit() {
    std::vector<Component*> all;
    for (const auto& r : scene_->roots_) r->CollectComponents(all);
    std::vector<Handle<Component>> handles(all.begin(), all.end());
    for (auto& h : handles)
        if (Component* c = h.get(); c && c->awoken_) c->OnApplicationQuit();
    quitRequested_ = true;
}

// ---------------------------------------------------------------- sleeping while the table waits

double Engine::SecondsUntilDue() const {
    constexpr double kForever = std::numeric_limits<double>::infinity();
    if (changed_ || pendingSceneFrames_ >= 0 || !destroyQueue_.empty() || !componentDestroyQueue_.empty()) return 0;
    for (const PendingStart& p : pendingStarts_) {
        // Components on inactive objects wait in the list until they first run; they are no work.
        const Component* c = p.component.get();
        if (c && !c->started_ && c->isActiveAndEnabled()) return 0;
    }
    double due = frameWakeSet_ ? frameWake_ - time_ : kForever;
    for (const auto& e : bodies_) {
        if (e->ended) continue;
        const YieldInstruction& y = e->body.current();
        if (const auto* wait = std::get_if<WaitForSeconds>(&y)) {
            due = std::min(due, e->yieldTime + static_cast<double>(wait->seconds) - time_);
        } else if (const auto* other = std::get_if<BodyHandle>(&y)) {
            if (!IsRunning(*other)) return 0;  // ended: this one goes on in the next frame
        } else if (e->idle) {
            due = std::min(due, e->idleUntil - time_);
        } else {
            return 0;
        }
        if (due <= 0) return 0;
    }
    for (const CallEntry& c : liveCalls()) {
        if (c.ended()) continue;
        if (c.phase == CallEntry::Phase::InWait)
            due = std::min(due, c.yieldTime + static_cast<double>(c.wait) - time_);
        else if (c.idle)
            due = std::min(due, c.idleUntil - time_);
        else
            return 0;
        if (due <= 0) return 0;
    }
    return std::max(due, 0.0);
}

void Engine::IdleUntil(double time) {
    if (advancing_) {
        advancing_->idleUntil = advancing_->idle ? std::min(advancing_->idleUntil, time) : time;
        advancing_->idle = true;
        return;
    }
    frameWake_ = frameWakeSet_ ? std::min(frameWake_, time) : time;
    frameWakeSet_ = true;
}

void Engine::SkipIdleTime(double seconds) {
    const double due = SecondsUntilDue();
    if (seconds > 0 && due > 0) time_ += std::min(seconds, due);
}

// ---------------------------------------------------------------- lifecycle

void Engine::ComponentCreated(Component& c) {
    if (c.object_->isTemplate()) return;
    MarkUpdatesChanged();
    if (deferActivation_ > 0) {
        deferredActivation_.emplace_back(&c);
        return;
    }
    if (c.object_->activeInHierarchy()) Activate(c);
}

void Engine::Activate(Component& c) {
    Handle<Component> alive(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        pendingStarts_.push_back({alive, (buildingScene_ && inFrame_) ? frame_ : frame_ + 1});
        chores_ = true;
        c.Awake();
        if (!alive) return;
    }
    if (c.enabled_ && !c.onEnableCalled_ && !c.destroyPending_ && c.object_->activeInHierarchy()) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

void Engine::Deactivate(Component& c) {
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
    StopBodies(c, {}, true);
}

void Engine::FlushDeferredActivation() {
    while (!deferredActivation_.empty()) {
        auto batch = std::exchange(deferredActivation_, {});
        for (auto& h : batch) {
            Component* c = h.get();
            if (c && c->object_->activeInHierarchy()) Activate(*c);
        }
    }
}

void Engine::RequestDestroy(GameObject& o) {
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    destroyQueue_.emplace_back(&o);
    chores_ = true;
}

void Engine::RequestDestroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(&c);
    chores_ = true;
}

void Engine::DestroyNow(GameObject& o) {
    MarkUpdatesChanged();
    std::vector<Component*> all;
    o.CollectComponents(all);
    std::vector<Handle<Component>> handles(all.begin(), all.end());
    for (auto& h : handles)
        if (Component* c = h.get()) Deactivate(*c);
    for (auto& h : handles)
        if (Component* c = h.get(); c && c->awoken_) c->OnDestroy();
    Handle<GameObject> alive(&o);
    if (!alive) return;
    std::unique_ptr<GameObject> owned = o.DetachFromOwner();
    owned.reset();
    MarkChanged();
}

void Engine::DestroyComponentNow(Component& c) {
    MarkUpdatesChanged();
    Deactivate(c);
    Handle<Component> alive(&c);
    if (c.awoken_) c.OnDestroy();
    if (!alive) return;
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

// ---------------------------------------------------------------- bodies

void Engine::RefuseBody(const Component& owner) {
    Debug::LogError("StartBody: \"" + (owner.object_ ? owner.object_->name() : std::string("?")) +
                    "\" is inactive or a template; the body was not started");
}

BodyHandle Engine::StartBody(Component& owner, Body&& body, std::string_view name) {
    if (!MayStartBody(owner)) return {};
    BodyEntry* e = bodies_.emplace_back(new BodyEntry(nextBodyId_++, owner, std::move(body), frame_, time_)).get();
    if (!name.empty()) e->name = name;  // most bodies have none: nothing to copy
    const BodyHandle handle{e->id};
    try {
        if (!AdvanceBody(*e)) EndBody(*e);
    } catch (...) {
        EndBody(*e);
        throw;
    }
    return handle;
}

void Engine::MakeRoomForMoreCalls() { calls_.reserve(std::max<std::size_t>(16, calls_.capacity() * 2)); }

namespace {
// Aims IdleUntil at one body or call while it is stepped, and back at the outer one after.
template <class Mark>
struct AimIdle {
    AimIdle(Mark*& slot, Mark* mark) : slot(slot), outer(std::exchange(slot, mark)) {}
    AimIdle(const AimIdle&) = delete;
    AimIdle& operator=(const AimIdle&) = delete;
    ~AimIdle() { slot = outer; }
    Mark*& slot;
    Mark* outer;
};
}  // namespace

bool Engine::AdvanceBody(BodyEntry& e) {
    // A body may start others while it runs: each advance aims IdleUntil at its own body.
    const AimIdle<IdleMark> aim(advancing_, &e);
    e.idle = false;
    return e.body.advance();
}

inline bool Engine::CallReady(const CallEntry& c) const {
    // Ready(BodyEntry) for the two yields a timed call makes.
    if (c.ended() || c.yieldFrame == frame_) return false;
    if (c.phase == CallEntry::Phase::InWait) return time_ - c.yieldTime >= static_cast<double>(c.wait) - kWaitTolerance;
    return true;
}

inline void Engine::MakeCall(std::size_t index) {
    // The last step: the entry ends before the call, which may start bodies and calls (calls_
    // grows, so `c` is not looked at again) and whose idle marks go nowhere, as a body's last
    // step's do.
    CallEntry& c = calls_[index];
    c.phase = CallEntry::Phase::Ended;
    if (index != callsHead_)
        sweepDue_ |= kCallsEnded;  // the sweep takes it out
    else if (++callsHead_, CallsToMoveDown())
        sweepDue_ |= kCallsEnded;  // passed over at once; the sweep moves the list down
    void (*const call)(std::shared_ptr<const void>&&) = c.call.call;
    std::shared_ptr<const void> payload = std::move(c.call.payload);
    const AimIdle<IdleMark> aim(advancing_, &endingCallsMark_);
    try {
        call(std::move(payload));
    } catch (const std::exception& error) {
        Debug::LogError(std::string("a body stopped with an error: ") + error.what());
    } catch (...) {
        Debug::LogError("a body stopped with an unknown error");
    }
}

inline void Engine::ResumeCall(std::size_t index) {
    CallEntry& c = calls_[index];
    if (!CallReady(c)) return;
    c.idle = false;
    bool held = false;
    if (*c.call.heldOnlyWhile) {
        const AimIdle<IdleMark> aim(advancing_, &c);  // `held` polls; it starts nothing
        held = c.call.held();
    }
    using Phase = CallEntry::Phase;
    if (held) {  // it yields nothing; once the wait was yielded, the call comes next
        if (c.phase == Phase::InWait) c.phase = Phase::AfterWait;
    } else if (c.phase == Phase::BeforeWait) {
        c.phase = Phase::InWait;  // the wait begins now
    } else {
        MakeCall(index);
        return;
    }
    c.yieldFrame = frame_;
    c.yieldTime = time_;
}

void Engine::StopBodies(const Component& owner, std::string_view name, bool all) {
    for (auto& e : bodies_)
        if (e->owner == &owner && (all || e->name == name)) EndBody(*e);
    for (CallEntry& c : liveCalls()) {
        if (c.owner == &owner && (all || name.empty())) {  // a call has no name
            c.phase = CallEntry::Phase::Ended;
            sweepDue_ |= kCallsEnded;
        }
    }
}

bool Engine::IsRunning(BodyHandle handle) const {
    for (const auto& e : bodies_)
        if (e->id == handle.id) return !e->ended;
    return false;
}

std::size_t Engine::runningBodyCount() const {
    const std::span<const CallEntry> calls = liveCalls();
    return static_cast<std::size_t>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const auto& e) { return !e->ended; }) +
        std::count_if(calls.begin(), calls.end(), [](const CallEntry& c) { return !c.ended(); }));
}

bool Engine::Ready(const BodyEntry& e) const {
    if (e.ended || e.yieldFrame == frame_) return false;
    const YieldInstruction& y = e.body.current();
    if (const auto* wait = std::get_if<WaitForSeconds>(&y))
        return time_ - e.yieldTime >= static_cast<double>(wait->seconds) - kWaitTolerance;
    if (const auto* other = std::get_if<BodyHandle>(&y)) return !IsRunning(*other);
    return true;
}

void Engine::ResumeBodies() {
    // Bodies and timed calls in one walk, in start order (both lists are kept in id order); what
    // starts during the walk waits for the next frame.
    const std::size_t count = bodies_.size();
    const std::size_t callCount = calls_.size();
    std::size_t nextCall = callsHead_;
    for (std::size_t i = 0; i < count; ++i) {
        BodyEntry* e = bodies_[i].get();
        for (; nextCall < callCount && calls_[nextCall].id < e->id; ++nextCall) ResumeCall(nextCall);
        if (!Ready(*e)) continue;
        bool more = false;
        try {
            more = AdvanceBody(*e);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("a body stopped with an error: ") + error.what());
        } catch (...) {
            Debug::LogError("a body stopped with an unknown error");
        }
        if (!more) EndBody(*e);
        e->yieldFrame = frame_;
        e->yieldTime = time_;
    }
    for (; nextCall < callCount; ++nextCall) ResumeCall(nextCall);
}

void Engine::ResumeCalls() {
    // ResumeBodies without bodies: what starts during the walk waits for the next frame.
    const std::size_t count = calls_.size();
    for (std::size_t i = callsHead_; i < count; ++i) ResumeCall(i);
}

void Engine::SweepEndedCalls() {
    // A call's payload is released here at the latest; the call itself released it already.
    sweepDue_ &= ~kCallsEnded;
    const auto begin = calls_.begin();
    const auto end = calls_.end();
    auto first = begin + static_cast<std::ptrdiff_t>(callsHead_);
    for (; first != end && first->ended(); ++first) first->call.payload.reset();
    // Calls that ended out of start order (stopped, or a shorter wait) leave the list here.
    calls_.erase(std::remove_if(first, end, [](const CallEntry& c) { return c.ended(); }), end);
    callsHead_ = static_cast<std::size_t>(first - begin);  // erasing after `first` keeps it valid
    if (CallsToMoveDown()) {
        calls_.erase(begin, first);
        callsHead_ = 0;
    }
}

void Engine::SweepEndedBodies() {
    if (sweepDue_ & kCallsEnded) SweepEndedCalls();
    if (!(sweepDue_ & kBodiesEnded)) return;
    sweepDue_ &= ~kBodiesEnded;
    // The batch is taken out of the member while it is used: destroying an entry runs its body's
    // locals' destructors, which may start bodies (bodies_ grows) or, in a scene change, sweep.
    std::vector<std::unique_ptr<BodyEntry>> ended = std::move(endedBodies_);
    auto kept = bodies_.begin();
    for (auto it = bodies_.begin(); it != bodies_.end(); ++it) {
        if ((*it)->ended)
            ended.push_back(std::move(*it));
        else if (kept != it)
            *kept++ = std::move(*it);
        else
            ++kept;
    }
    bodies_.erase(kept, bodies_.end());
    // The entries are destroyed here, after bodies_ is consistent again: a body's locals may start others.
    ended.clear();
    if (endedBodies_.capacity() < ended.capacity()) endedBodies_ = std::move(ended);
}
