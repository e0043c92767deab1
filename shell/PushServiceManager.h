// PushServiceManager: starts the push-notification service when its scene opens. The start
// scene carries it, so the service is started once per run of the app; the application id is
// the configured one (AppSettings), handed over by the scene's builder. Without one the
// service is not started.
#pragma once

#include <string>

#include "platform/Component.h"

class PushServiceManager : public Behaviour<PushServiceManager> {
public:
    /// The push service's application id (scene setting, from the app's configuration).
    std::string appId;  ///< empty: the service is not started

protected:
    /// On the first frame: begins the initialisation with appId, registers a handler for an
    /// opened notification, passes the two settings (no automatic prompt, no in-app links),
    /// ends the initialisation, shows foreground notifications as system ones, asks for
    /// permission, and writes " UserId: " and the service's user id to the debug log (an
    /// identifier: not for the terminal of a normal run). With an empty appId it writes one
    /// debug line instead and starts nothing.
    void Start() override;
};
