// PushService: the push-notification service as the game sees it. This build keeps it local and
// in memory for the life of the process; it sends nothing anywhere and no notification ever
// arrives. One process-wide instance (instance()); the push start-up component drives it once,
// tests read back what it was told.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class PushService {
  public:
    /// How a notification arriving while the app is in the foreground is shown (InAppAlert until
    /// SetInFocusDisplaying is called).
    enum class DisplayMode { None, InAppAlert, Notification };

    /// The operations accepted so far, in the order they were called (refused calls are not kept).
    enum class Step {
        StartInit,
        HandleNotificationOpened,
        Settings,
        EndInit,
        SetInFocusDisplaying,
        Prompt
    };
    using StepLog = std::vector<Step>;

    struct SubscriptionState {
        std::string userId;  // empty until initialisation has ended
    };

    using OpenedHandler = std::function<void(const std::string& payload)>;
    using ResponseHandler = std::function<void(bool accepted)>;

    /// The process-wide service.
    static PushService& instance();
    /// Puts the process-wide service back to its never-initialised state. The user id is kept:
    /// it belongs to the process, as a device's id outlives one start of the app.
    static void ResetForTests();

    // ---- queries
    /// True once EndInit has completed an initialisation begun by StartInit.
    bool initialised() const { return phase_ == Phase::Ready; }
    const std::string& appId() const { return appId_; }
    const std::map<std::string, bool>& settings() const { return settings_; }
    DisplayMode displayMode() const { return displayMode_; }
    int promptCount() const { return promptCount_; }
    const StepLog& stepLog() const { return steps_; }
    /// A copy of the current state; the user id is the same for every call in the process.
    SubscriptionState subscriptionState() const;

    // ---- the start-up sequence, in this order
    /// Begins initialisation under `appId` (not empty). Only once per process run.
    void StartInit(const std::string& appId);
    /// Keeps `handler` for notifications the user opens; between StartInit and EndInit.
    void HandleNotificationOpened(OpenedHandler handler);
    /// Merges `table` into the remembered settings (a key given again takes the new value);
    /// between StartInit and EndInit.
    void Settings(const std::map<std::string, bool>& table);
    /// Completes initialisation; the user id is made at the first EndInit of the process.
    void EndInit();
    /// Chooses how foreground notifications are shown; after EndInit.
    void SetInFocusDisplaying(DisplayMode mode);
    /// Records that permission was asked, then calls `response` with false before returning:
    /// this build has no system dialog and nobody to ask, so permission is never granted.
    /// After EndInit.
    void PromptForPushNotificationsWithUserResponse(ResponseHandler response);

    // ---- standing in for the system
    /// Calls the opened handler, if one was registered, with `payload`, as the system would when
    /// the user opens a notification. Nothing in the game calls it. Returns whether a handler ran.
    bool OpenNotification(const std::string& payload);

  private:
    enum class Phase { Idle, Initialising, Ready };

    PushService() = default;
    bool require(Phase phase, const char* operation) const;

    Phase phase_ = Phase::Idle;
    std::string appId_;
    std::map<std::string, bool> settings_;
    OpenedHandler opened_;
    DisplayMode displayMode_ = DisplayMode::InAppAlert;  // the usual default of push services
    int promptCount_ = 0;
    StepLog steps_;
};
