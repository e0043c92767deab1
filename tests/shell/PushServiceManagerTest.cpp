// The push start-up: on its object's first frame, the seven steps in order with the configured
// application id and the two settings keys, then " UserId: " and the id in the debug log (never
// the error log, which a normal run prints); once. Without an id nothing is started.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/PushService.h"
#include "shell/PushServiceManager.h"

namespace {

// Loads a scene with nothing in it and runs one frame, so each test adds the manager itself and
// knows which frame is the object's first.
class PushServiceManagerTest : public ShellFixture {
protected:
    PushServiceManagerTest() {
        engine->RegisterScene("push", [](Scene&) {});
        engine->LoadScene("push");
        runFrames(1);
    }
};

TEST_F(PushServiceManagerTest, PerformsTheSevenStepsInOrderOnItsFirstFrame) {
    using Step = PushService::Step;
    const PushService& push = PushService::instance();
    // The id is assigned after the component has been added, which works because the start-up
    // waits for the first frame to read it.
    GameObject::Create("Initializers").AddComponent<PushServiceManager>().appId = "tarneeb-test-id";
    EXPECT_TRUE(push.stepLog().empty()) << "nothing happens before the object's first frame";
    runFrames(1);

    // The service logs six steps. The seventh, writing the user id, appears only in the debug log
    // and is checked there below.
    EXPECT_EQ(push.stepLog(), (PushService::StepLog{Step::StartInit, Step::HandleNotificationOpened, Step::Settings,
                                                    Step::EndInit, Step::SetInFocusDisplaying, Step::Prompt}));
    EXPECT_EQ(push.appId(), "tarneeb-test-id");
    EXPECT_EQ(push.settings(),
              (std::map<std::string, bool>{{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}}));
    EXPECT_TRUE(push.initialised());
    EXPECT_EQ(push.displayMode(), PushService::DisplayMode::Notification);
    EXPECT_EQ(push.promptCount(), 1);

    const std::string id = push.subscriptionState().userId;
    // Stops here on an empty id, which would leave the count below looking for the bare label.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(logs.count(" UserId: " + id), 1) << "the seventh step";
    EXPECT_EQ(logs.errors, std::vector<std::string>{}) << "the id is not an error line, and no call was refused";

    // Five more frames must leave the log at six entries and the id line at one, so the start-up
    // is not repeated on each frame.
    runFrames(5);
    EXPECT_EQ(push.stepLog().size(), 6u) << "the start-up runs once";
    EXPECT_EQ(logs.count(" UserId: " + id), 1);
}

TEST_F(PushServiceManagerTest, WithoutAnApplicationIdTheServiceIsNotStarted) {
    GameObject::Create("Initializers").AddComponent<PushServiceManager>();
    // Two frames with a count of one show that the message is not repeated on the second.
    runFrames(2);
    const PushService& push = PushService::instance();
    EXPECT_TRUE(push.stepLog().empty());
    EXPECT_FALSE(push.initialised());
    EXPECT_EQ(logs.count("push service not started: no application id is configured"), 1);
    EXPECT_EQ(logs.errors, std::vector<std::string>{});
}

TEST_F(PushServiceManagerTest, TheOpenedNotificationAndThePermissionHandlersDoNothing) {
    GameObject::Create("Initializers").AddComponent<PushServiceManager>().appId = "tarneeb-test-id";
    runFrames(1);
    // A true result shows that a handler received the notification, so the missing link below
    // means it was ignored rather than never delivered.
    ASSERT_TRUE(PushService::instance().OpenNotification("{\"link\":\"https://example.com\"}"))
        << "a handler for opened notifications is registered";
    runFrames(1);
    EXPECT_TRUE(device.openedLinks().empty()) << "an opened notification opens nothing";
    EXPECT_EQ(engine->scene().name(), "push");
}

}  // namespace
