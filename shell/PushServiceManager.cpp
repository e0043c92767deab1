#include "PushServiceManager.h"

#include "platform/Debug.h"
#include "platform/PushService.h"

void PushServiceManager::Start() {
    PushService& push = PushService::instance();
    push.StartInit(appId);
    push.HandleNotificationOpened([](const std::string&) {});
    push.Settings({{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}});
    push.EndInit();
    push.SetInFocusDisplaying(PushService::DisplayMode::Notification);
    push.PromptForPushNotificationsWithUserResponse([](bool) {});
    Debug::LogError(" UserId: " + push.subscriptionState().userId);
}
