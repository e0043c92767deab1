// RoutinesManager: the runner of the routines of the current scene, a component on a scene
// object named "RoutinesManager". It belongs to the scene it was made in: when that scene is
// left, its object is destroyed, "DESTROYED" is logged and every routine it ran stops where it
// stands (no further advances, no completion handlers). The next instance() makes a new one.
#pragma once

#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/Handle.h"

class RoutinesManager : public Behaviour<RoutinesManager> {
public:
    /// The live runner: the one already known, else one found in the loaded scene, else a new
    /// object "RoutinesManager" with a new runner.
    static RoutinesManager& instance() {
        if (RoutinesManager* live = mInstance.get()) return *live;  // at every post: inline
        return FindOrMake();
    }

    /// Begins stepping a wrapper body on this runner: first advance at once.
    BodyHandle Run(Body&& wrapper);

protected:
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static RoutinesManager& FindOrMake();
    static inline Handle<RoutinesManager> mInstance;
};
