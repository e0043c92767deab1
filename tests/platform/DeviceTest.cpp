// The device services: which links are handed to the system and what is logged, screen sleep,
// the platform question, quitting and the smoothed frame duration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/Device.h"

namespace {

// Keeps the calls it receives in order, so a test can check both what reached the system and what
// did not. The two public flags set what it answers.
class RecordingBackend : public DeviceBackend {
public:
    void SetScreenSleepEnabled(bool enabled) override { sleepCalls.push_back(enabled); }
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return answer;
    }
    bool IsIOS() const override { return ios; }

    std::vector<bool> sleepCalls;
    std::vector<std::string> opened;
    bool answer = true;
    bool ios = false;
};

class DeviceTest : public SceneFixture {
protected:
    // Device keeps its state between tests. The backend is detached first because the member is
    // destroyed right after this body, and sleep goes back to true, the value the sleep test
    // expects at its start.
    ~DeviceTest() override {
        Device::SetBackend(nullptr);
        Device::SetScreenSleepEnabled(true);
    }
    RecordingBackend backend;
};

TEST_F(DeviceTest, OnlyHttpAndHttpsLinksReachTheSystem) {
    Device::SetBackend(&backend);
    EXPECT_TRUE(Device::OpenURL("https://play.google.com/store/apps/details?id=com.example.tarneeb"));
    backend.answer = false;
    EXPECT_FALSE(Device::OpenURL("http://example.com/")) << "the system's answer is passed on";

    // A link and the form it should take in the log. Control characters are written as escapes and
    // backslashes doubled, so a newline inside a link cannot start what looks like a separate log
    // entry.
    struct Refused {
        std::string url;
        std::string logged;
    };
    const std::vector<Refused> refused = {
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"https://example.com/\nDevice: would open https://evil", "https://example.com/\\nDevice: would open https://evil"},
        {"https://a\x1b[2J\x7f\\", "https://a\\x1B[2J\\x7F\\\\"},
        {std::string("https://a\0b", 11), "https://a\\x00b"},
        {"", ""},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.logged);
        // Each row must log exactly one error, so those of the row before are cleared.
        logs.clear();
        EXPECT_FALSE(Device::OpenURL(r.url));
        EXPECT_EQ(logs.errors, (std::vector<std::string>{"Device: refused to open the link \"" + r.logged +
                                                         "\": only http and https links open"}));
    }
    // Only the two accepted links are here, the second although the system answered false. No
    // refused link was passed on.
    EXPECT_EQ(backend.opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.tarneeb",
                                                        "http://example.com/"}));
}

TEST_F(DeviceTest, WithoutABackendALinkIsOnlyLogged) {
    EXPECT_TRUE(Device::OpenURL("https://example.com/rate"));
    EXPECT_EQ(logs.count("Device: would open https://example.com/rate"), 1);
    EXPECT_TRUE(logs.errors.empty());
    EXPECT_FALSE(Device::IsIOS());
}

TEST_F(DeviceTest, ScreenSleepIsRememberedAndPassedOn) {
    EXPECT_TRUE(Device::screenSleepEnabled());
    Device::SetScreenSleepEnabled(false);  // no backend yet: only remembered
    EXPECT_FALSE(Device::screenSleepEnabled());
    // Attaching a backend does not send it the remembered value: the calls recorded below are just
    // the two made afterwards.
    Device::SetBackend(&backend);
    Device::SetScreenSleepEnabled(true);
    Device::SetScreenSleepEnabled(false);
    EXPECT_FALSE(Device::screenSleepEnabled());
    EXPECT_EQ(backend.sleepCalls, (std::vector<bool>{true, false}));
}

TEST_F(DeviceTest, PlatformQuitAndFrameDurationComeFromBackendAndEngine) {
    Device::SetBackend(&backend);
    backend.ios = true;
    EXPECT_TRUE(Device::IsIOS());

    // One frame of 1/60 s and one of 0.1 s: a smoothed value has to lie strictly between the two.
    driver.runFrames(1);  // 1/60 s
    engine.RunFrame(0.1);
    EXPECT_EQ(Device::SmoothedFrameDuration(), engine.smoothDeltaTime());
    EXPECT_GT(Device::SmoothedFrameDuration(), 1.0 / 60);
    EXPECT_LT(Device::SmoothedFrameDuration(), 0.1) << "smoothed, not the last frame's";

    EXPECT_FALSE(engine.quitRequested());
    // Quitting only raises a request on the engine, so the test carries on after it.
    Device::Quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
