/*
 * Finds or creates the current scene's routine runner, caches it in a static handle, and empties
 * that handle at teardown.
 */
#include "RoutinesManager.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

RoutinesManager& RoutinesManager::FindOrMake() {
    // Searching first avoids adding a second runner when only the cached handle was cleared.
    mInstance = Engine::current().scene().FindObjectOfType<RoutinesManager>();
    if (!mInstance) mInstance = &GameObject::Create("RoutinesManager").AddComponent<RoutinesManager>();
    return *mInstance;
}

BodyHandle RoutinesManager::Run(Body&& wrapper) { return StartBody(std::move(wrapper)); }

void RoutinesManager::OnDestroy() {
    Debug::Log("DESTROYED");
    mInstance = nullptr;
}

void RoutinesManager::OnApplicationQuit() { mInstance = nullptr; }
