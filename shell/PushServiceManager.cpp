#include "PushServiceManager.h"

#include "platform/Debug.h"
#include "platform/PushService.h"

void PushServiceManager::Start() {
    if (appId.empty()) {
        Debug::Log("push service not started: no application id is configured");
        return;
    }
    PushService& push = PushService::instance();
    push.StartInit(appId);
    push.HandleNotificationOpened([](const std::string&) {});
    push.Settings({{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}});
    push.EndInit();
    push.SetInFocusDisplaying(PushService::DisplayMode::Notification);
    push.PromptForPushNotificationsWithUserResponse([](bool) {});
    // The user id names this installation: a debug line, never shown in a normal run.
    Debug::Log(" UserId: " + push.subscriptionState().userId);
}
