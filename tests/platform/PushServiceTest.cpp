// The local push service: the game's start-up sequence, the user id, and calls out of order,
// which are logged and change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/PushService.h"
#include "tests/support/LogCapture.h"

namespace {

using Step = PushService::Step;

// The service is one instance for the whole process, so it is reset both before and after each
// test to keep state from leaking either way. The reference taken here stays good across resets,
// and tests that reset midway go on using it.
class PushServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { PushService::ResetForTests(); }
    void TearDown() override { PushService::ResetForTests(); }

    PushService& push = PushService::instance();
    LogCapture log;

    // The push start-up component's calls, in its order.
    std::vector<bool> RunGameStartUp() {
        std::vector<bool> responses;
        push.StartInit("tarneeb-app");
        push.HandleNotificationOpened([](const std::string&) {});
        push.Settings({{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}});
        push.EndInit();
        push.SetInFocusDisplaying(PushService::DisplayMode::Notification);
        // The handler writes to a local vector by reference, so it has to be called before this
        // call returns; the test relies on the answer being in the returned copy.
        push.PromptForPushNotificationsWithUserResponse(
            [&responses](bool accepted) { responses.push_back(accepted); });
        return responses;
    }
};

TEST_F(PushServiceTest, TheGameStartUpSequenceIsTakenInOrder) {
    // These two stop the test at once if the service does not begin in its reset state, since the
    // checks after the start-up would then prove nothing.
    ASSERT_FALSE(push.initialised());
    ASSERT_EQ(push.displayMode(), PushService::DisplayMode::InAppAlert);

    const std::vector<bool> responses = RunGameStartUp();

    EXPECT_TRUE(push.initialised());
    EXPECT_EQ(push.appId(), "tarneeb-app");
    EXPECT_EQ(push.settings(), (std::map<std::string, bool>{{"kOSSettingsAutoPrompt", false},
                                                            {"kOSSettingsInAppLaunchURL", false}}));
    EXPECT_EQ(push.displayMode(), PushService::DisplayMode::Notification);
    EXPECT_EQ(push.promptCount(), 1);
    EXPECT_EQ(responses, std::vector<bool>{false}) << "nobody can grant permission in this build";
    // The log holds one step for each accepted call, in call order, which also shows that none of
    // the six was refused.
    EXPECT_EQ(push.stepLog(),
              (PushService::StepLog{Step::StartInit, Step::HandleNotificationOpened, Step::Settings,
                                    Step::EndInit, Step::SetInFocusDisplaying, Step::Prompt}));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PushServiceTest, SettingsGivenTwiceMergeWithTheLaterValueWinning) {
    push.StartInit("app");
    push.Settings({{"kOSSettingsAutoPrompt", true}, {"a", true}});
    push.Settings({{"kOSSettingsAutoPrompt", false}});
    // "a" stays from the first call although the second does not name it, while
    // kOSSettingsAutoPrompt goes from true to false.
    EXPECT_EQ(push.settings(),
              (std::map<std::string, bool>{{"a", true}, {"kOSSettingsAutoPrompt", false}}));
}

TEST_F(PushServiceTest, TheOpenedHandlerIsKeptAndGetsThePayload) {
    std::vector<std::string> opened;
    // The result tells whether a handler took the payload, so it is false here and true once one
    // has been given.
    EXPECT_FALSE(push.OpenNotification("before")) << "no handler yet";
    push.StartInit("app");
    // The handler is accepted only between StartInit and EndInit, so it has to be given here,
    // before the initialisation ends.
    push.HandleNotificationOpened(
        [&opened](const std::string& payload) { opened.push_back(payload); });
    push.EndInit();
    EXPECT_TRUE(push.OpenNotification("{\"deal\":3}"));
    EXPECT_EQ(opened, std::vector<std::string>{"{\"deal\":3}"});
}

TEST_F(PushServiceTest, UserIdComesAtEndInitAndStaysTheSame) {
    EXPECT_EQ(push.subscriptionState().userId, "");
    push.StartInit("app");
    EXPECT_EQ(push.subscriptionState().userId, "") << "not before initialisation has ended";
    push.EndInit();

    const std::string id = push.subscriptionState().userId;
    // Six characters for "local-" and sixteen hexadecimal digits, 22 in all.
    ASSERT_EQ(id.size(), 6u + 16u) << id;
    EXPECT_EQ(id.substr(0, 6), "local-");
    // The search begins at position 6 because the prefix itself has letters that are not
    // hexadecimal digits, such as "l" and "o".
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 6), std::string::npos) << id;
    EXPECT_EQ(push.subscriptionState().userId, id);

    // The id belongs to the process: a fresh start of the service gets it again.
    PushService::ResetForTests();
    push.StartInit("app");
    push.EndInit();
    EXPECT_EQ(push.subscriptionState().userId, id);
}

// One wrong call: the steps that lead up to it, the call itself, and the operation name its error
// line must contain.
struct MisuseCase {
    const char* name;
    std::function<void(PushService&)> before;  // puts the service in the phase of the misuse
    std::function<void(PushService&)> misuse;
    const char* operation;  // named in the error line
};

TEST_F(PushServiceTest, CallsOutOfOrderAreLoggedAndIgnored) {
    // Leaves the service between StartInit and EndInit; the next one takes it past EndInit, and
    // the third leaves it untouched after the reset.
    const auto start = [](PushService& p) { p.StartInit("app"); };
    const auto ready = [](PushService& p) {
        p.StartInit("app");
        p.EndInit();
    };
    const auto nothing = [](PushService&) {};
    // Most rows make a call in a phase where it does not belong. StartInit without an id comes in
    // the right phase and is refused for its empty argument instead.
    const std::vector<MisuseCase> cases = {
        {"EndInit before StartInit", nothing, [](PushService& p) { p.EndInit(); }, "EndInit"},
        {"EndInit twice", ready, [](PushService& p) { p.EndInit(); }, "EndInit"},
        {"StartInit twice", start, [](PushService& p) { p.StartInit("other"); }, "StartInit"},
        {"StartInit after EndInit", ready, [](PushService& p) { p.StartInit("other"); },
         "StartInit"},
        {"StartInit without an id", nothing, [](PushService& p) { p.StartInit(""); }, "StartInit"},
        {"Settings before StartInit", nothing,
         [](PushService& p) {
             p.Settings({{"k", true}});
         },
         "Settings"},
        {"Settings after EndInit", ready,
         [](PushService& p) {
             p.Settings({{"k", true}});
         },
         "Settings"},
        {"handler before StartInit", nothing,
         [](PushService& p) { p.HandleNotificationOpened([](const std::string&) {}); },
         "HandleNotificationOpened"},
        {"handler after EndInit", ready,
         [](PushService& p) { p.HandleNotificationOpened([](const std::string&) {}); },
         "HandleNotificationOpened"},
        {"display mode before EndInit", start,
         [](PushService& p) { p.SetInFocusDisplaying(PushService::DisplayMode::None); },
         "SetInFocusDisplaying"},
        {"prompt before EndInit", start,
         [](PushService& p) { p.PromptForPushNotificationsWithUserResponse([](bool) {}); },
         "PromptForPushNotificationsWithUserResponse"},
    };
    for (const MisuseCase& c : cases) {
        // Each case begins from a reset service, so what one row sets up cannot decide the next.
        PushService::ResetForTests();
        c.before(push);
        // Taken after the set-up and before the misuse, so the comparisons below show only what
        // the refused call changed.
        const bool initialisedBefore = push.initialised();
        const std::string appIdBefore = push.appId();
        const PushService::StepLog stepsBefore = push.stepLog();
        // Drops whatever the set-up logged, so the single error expected below can only come from
        // the misuse.
        log.clear();

        c.misuse(push);

        // An assertion that ends the test, because the next line reads the first error and needs
        // it to exist.
        ASSERT_EQ(log.errors.size(), 1u) << c.name;
        EXPECT_NE(log.errors[0].find(c.operation), std::string::npos)
            << c.name << ": " << log.errors[0];
        EXPECT_EQ(push.initialised(), initialisedBefore) << c.name;
        EXPECT_EQ(push.appId(), appIdBefore) << c.name;
        EXPECT_EQ(push.stepLog(), stepsBefore) << c.name;
        // No set-up step gives settings, picks a display mode or prompts, so these three are
        // compared with their reset values rather than with a copy taken before.
        EXPECT_TRUE(push.settings().empty()) << c.name;
        EXPECT_EQ(push.displayMode(), PushService::DisplayMode::InAppAlert) << c.name;
        EXPECT_EQ(push.promptCount(), 0) << c.name;
    }
}

TEST_F(PushServiceTest, ARefusedPromptDoesNotCallItsHandler) {
    push.StartInit("app");
    int calls = 0;
    // Refused because the initialisation has not ended: the handler is not called now, nor later
    // when EndInit comes.
    push.PromptForPushNotificationsWithUserResponse([&calls](bool) { ++calls; });
    EXPECT_EQ(calls, 0);
    push.EndInit();
    push.PromptForPushNotificationsWithUserResponse({});  // no handler: counted, nothing called
    push.PromptForPushNotificationsWithUserResponse([&calls](bool) { ++calls; });
    EXPECT_EQ(calls, 1);
    // Of three prompts the first was refused and is not counted. The two after EndInit are, with
    // or without a handler, while only the last one raises calls to 1.
    EXPECT_EQ(push.promptCount(), 2);
}

TEST_F(PushServiceTest, ResetForTestsForgetsEverythingButTheUserId) {
    // Gives every property checked below a value other than its reset one, so the reset has
    // something to clear.
    RunGameStartUp();
    PushService::ResetForTests();
    EXPECT_FALSE(push.initialised());
    EXPECT_EQ(push.appId(), "");
    EXPECT_TRUE(push.settings().empty());
    EXPECT_EQ(push.displayMode(), PushService::DisplayMode::InAppAlert);
    EXPECT_EQ(push.promptCount(), 0);
    EXPECT_TRUE(push.stepLog().empty());
    // False again, since the handler given during the start-up was forgotten along with the rest.
    EXPECT_FALSE(push.OpenNotification("x"));
}

}  // namespace
