/*
 * Switches a component on and off with its hooks, hands its body requests to the live engine with
 * itself as owner, and keeps a list of operations that can be called by name.
 */
#include "Component.h"

#include "Engine.h"
#include "GameObject.h"

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or on a template, only the flag is stored; Engine::Activate reads it later and
    // calls OnEnable if it is set.
    if (!awoken_ || !object_ || object_->isTemplate()) return;
    Engine::current().MarkUpdatesChanged();
    if (enabled && object_->activeInHierarchy() && !onEnableCalled_) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable. Bodies already started run on while the component is disabled.
        onEnableCalled_ = true;
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

BodyHandle Component::StartBody(Body&& body, std::string_view name) {
    return Engine::current().StartBody(*this, std::move(body), name);
}

void Component::StopBodies(std::string_view name) { Engine::current().StopBodies(*this, name, false); }

void Component::StopAllBodies() { Engine::current().StopBodies(*this, {}, true); }

bool Component::InvokeOperation(std::string_view name) {
    for (auto& [opName, op] : operations_) {
        if (opName == name) {
            auto call = op;  // the operation may register others while it runs
            call();
            return true;
        }
    }
    return false;
}

bool Component::HasOperation(std::string_view name) const {
    for (const auto& entry : operations_)
        if (entry.first == name) return true;
    return false;
}

// A name already registered has its operation replaced, so names stay unique in the list.
void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    for (auto& entry : operations_) {
        if (entry.first == name) {
            entry.second = std::move(operation);
            return;
        }
    }
    operations_.emplace_back(std::move(name), std::move(operation));
}
