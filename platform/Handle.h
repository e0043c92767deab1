// Handle: a reference to a scene object or component that may outlive it. A handle reads as
// null once its target has been destroyed, so a notification's payload or a body's captured
// object can never dangle. Targets derive from Trackable; copies of a target get a new identity.
#pragma once

#include <memory>

class Trackable {
public:
    Trackable() : life_(std::make_shared<Trackable*>(this)) {}
    Trackable(const Trackable&) : life_(std::make_shared<Trackable*>(this)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { *life_ = nullptr; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<Trackable*> life_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : life_(target ? static_cast<const Trackable*>(target)->life_ : nullptr) {}
    Handle(T& target) : Handle(&target) {}

    /// The target, or null once it has been destroyed (or when the handle is empty).
    T* get() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Two handles are equal when they were made from the same target (alive or not).
    bool operator==(const Handle& o) const { return life_ == o.life_; }

private:
    std::shared_ptr<Trackable*> life_;
};
