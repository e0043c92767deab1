// Component: a piece of behaviour attached to a scene object. The engine calls its hooks in
// this order (written down once, here, and tested with a probe component):
//   Awake      once, when the component is created on an active object (for a scene's own
//              objects, and for a template's copies, after the whole scene or copy is built);
//              on an inactive object, when the object first becomes active
//   OnEnable   right after Awake, and whenever the object becomes active again
//   Start      once, before the first Update: in the Start phase of the frame that builds the
//              scene for a scene's own objects, otherwise in the Start phase of the next frame
//   Update     every frame while the object is active and the component enabled
//   OnDisable  when the object is deactivated, and before destruction
//   OnDestroy  when the component or its object is destroyed (at the end of the frame)
// Components are owned by their object. Templates' components are never awoken.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Body.h"
#include "Handle.h"

class GameObject;
class Engine;

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component& o) : Trackable(o), enabled_(o.enabled_), updates_(o.updates_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *object_; }
    /// The Behaviour that made this component (see ComponentCast); null for other kinds.
    const void* kind() const { return kind_; }
    bool enabled() const { return enabled_; }
    /// Whether Update runs: enabled, awoken and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Enables or disables this component alone (OnEnable / OnDisable as its object allows).
    void SetEnabled(bool enabled);

    /// Runs `body` directly on this component's object. The first advance happens at once,
    /// inside this call; later advances in the engine's body step, in start order, never again
    /// in the frame of the start. The body ends with its object (destroyed or deactivated).
    /// The name is copied only when there is one.
    BodyHandle StartBody(Body&& body, std::string_view name = {});
    /// Runs `call` after `wait` game seconds on this component's object, in start order among
    /// its bodies, frame for frame as a body that yields nothing, then the wait, then calls (see
    /// TimedCall). It has no handle and no name; it ends with its object, and with
    /// StopAllBodies or StopBodies of the empty name. Inline, defined in Engine.h (a caller
    /// includes it): the game starts one at every post.
    inline void StartTimedCall(TimedCall&& call, float wait);
    /// Ends every body of this component started under `name` (no further advances).
    void StopBodies(std::string_view name);
    void StopAllBodies();

    /// A copy of this component for a template's copy (see Behaviour).
    virtual std::unique_ptr<Component> Clone() const = 0;

    /// Runs the operation registered under `name` (a button bound by name presses it);
    /// returns false when this component offers no such operation.
    bool InvokeOperation(std::string_view name);
    bool HasOperation(std::string_view name) const;

protected:
    /// Offers an operation to buttons bound by name. Register in Awake: copies of a template
    /// do not inherit the original's registrations, they make their own.
    void RegisterOperation(std::string name, std::function<void()> operation);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Components that do not override Update are called once and then never again: the
    /// engine's frame visits only components that update.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    template <class Derived>
    friend class Behaviour;
    GameObject* object_ = nullptr;
    const void* kind_ = nullptr;   // set by Behaviour<Derived>
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool updates_ = true;          // false once the plain Update ran: this kind has none
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

/// Base of concrete components: supplies Clone through the copy constructor. A component that
/// cannot be copied (it owns what must not be shared) is left out of a template's copy.
template <class Derived>
class Behaviour : public Component {
public:
    Behaviour() { kind_ = Kind(); }
    Behaviour(const Behaviour& o) : Component(o) { kind_ = Kind(); }

    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>)
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        else
            return nullptr;
    }
    /// One address per kind of component.
    static const void* Kind() { return &kKind; }

private:
    static constexpr char kKind = 0;
};

/// `c` as a T, or null when it is none. For a final T made as Behaviour<T> (the platform's
/// sprites, texts, cameras and colliders) this is a comparison of kinds instead of a
/// dynamic_cast: the scene's walks ask it of every component they pass.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Behaviour<T>, T>)
        return c && c->kind() == Behaviour<T>::Kind() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
