// Scripted input reaches the engine one step a frame, as the mouse or as a touch contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/SyntheticInput.h"
#include "platform/Device.h"
#include "tests/support/LogCapture.h"

namespace {

// What one frame's InputState said, in a form that compares and prints.
std::string Describe(const InputState& in, SyntheticInput::Pointer pointer) {
    std::string s;
    // Drops the fraction toward zero, so 99.9 prints as 99; the expected positions must be whole
    // numbers that the input reaches exactly.
    auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
    if (pointer == SyntheticInput::Pointer::Mouse) {
        s = "mouse " + num(in.mouseX) + "," + num(in.mouseY);
        if (in.mouseHeld) s += " held";
        if (in.mousePressed) s += " pressed";
        if (in.mouseReleased) s += " released";
    } else {
        // Indexed by the numeric value of the touch's phase, so the order here must stay that of
        // the enum.
        static const char* phases[] = {"began", "moved", "stationary", "ended"};
        s = "touches";
        for (const Touch& t : in.touches)
            s += " [" + std::to_string(t.id) + " " + num(t.x) + "," + num(t.y) + " " + phases[int(t.phase)] + "]";
    }
    if (in.backReleased) s += " back";
    return s;
}

// Every TEST_P below runs twice, as the mouse and as a touch contact; the parameter picks both the
// input's mode and the way Describe prints it.
class SyntheticInputTest : public ::testing::TestWithParam<SyntheticInput::Pointer> {
protected:
    SyntheticInputTest() : input(GetParam()) { engine.SetInputDevice(&input); }
    // Detaches the input while it still exists: this body runs before the members are destroyed,
    // and input, declared last, goes before the engine that was given its address.
    ~SyntheticInputTest() override { engine.SetInputDevice(nullptr); }

    std::vector<std::string> Frames(int n) {
        std::vector<std::string> seen;
        // One frame per call, because only the current frame's input is read; running n at once
        // would lose the presses and releases in between. A second call carries on where the first
        // stopped.
        for (int i = 0; i < n; ++i) {
            driver.runFrames(1);
            seen.push_back(Describe(engine.input(), GetParam()));
        }
        return seen;
    }
    bool mouse() const { return GetParam() == SyntheticInput::Pointer::Mouse; }

    Engine engine;
    HeadlessDriver driver{engine};
    SyntheticInput input;
};

using Seen = std::vector<std::string>;

// The press and the release take a frame each. The third frame shows how the two pointers differ
// at rest: the mouse keeps its last place, while the touch is gone from the list.
TEST_P(SyntheticInputTest, ATapIsADownAndAnUpInTwoFrames) {
    input.TapAt(300, 200);
    const Seen expected = mouse() ? Seen{"mouse 300,200 held pressed", "mouse 300,200 released", "mouse 300,200"}
                                  : Seen{"touches [0 300,200 began]", "touches [0 300,200 ended]", "touches"};
    EXPECT_EQ(Frames(3), expected);
    EXPECT_TRUE(input.idle());
}

TEST_P(SyntheticInputTest, ADragMovesEvenlyAndHoldsUntilReleased) {
    // From y 600 to 300 in 3 steps is 100 a frame. The press at the start takes a frame of its
    // own, so the drag fills 4, the wait and the release one each, and the seventh shows the
    // pointer at rest.
    input.Drag(100, 600, 100, 300, 3);
    input.Wait();
    input.Release();
    const Seen expected = mouse() ? Seen{"mouse 100,600 held pressed", "mouse 100,500 held", "mouse 100,400 held",
                                         "mouse 100,300 held", "mouse 100,300 held", "mouse 100,300 released",
                                         "mouse 100,300"}
                                  : Seen{"touches [0 100,600 began]",  "touches [0 100,500 moved]",
                                         "touches [0 100,400 moved]",  "touches [0 100,300 moved]",
                                         "touches [0 100,300 stationary]", "touches [0 100,300 ended]",
                                         "touches"};
    EXPECT_EQ(Frames(7), expected);
}

TEST_P(SyntheticInputTest, TheBackKeyIsReleasedInOneFrameOnly) {
    input.Down(50, 60);
    input.PressBack();
    const Seen expected = mouse() ? Seen{"mouse 50,60 held pressed", "mouse 50,60 held back", "mouse 50,60 held"}
                                  : Seen{"touches [0 50,60 began]", "touches [0 50,60 stationary] back",
                                         "touches [0 50,60 stationary]"};
    EXPECT_EQ(Frames(3), expected);
    EXPECT_TRUE(input.pointerDown());
}

TEST_P(SyntheticInputTest, AMoveWithThePointerUpIsNoTouch) {
    input.MoveTo(10, 20);
    const Seen expected = mouse() ? Seen{"mouse 10,20"} : Seen{"touches"};
    EXPECT_EQ(Frames(1), expected);
}

INSTANTIATE_TEST_SUITE_P(Pointers, SyntheticInputTest,
                         ::testing::Values(SyntheticInput::Pointer::Mouse, SyntheticInput::Pointer::Touch),
                         [](const ::testing::TestParamInfo<SyntheticInput::Pointer>& param) {
                             return param.param == SyntheticInput::Pointer::Mouse ? "Mouse" : "Touch";
                         });

TEST(HeadlessDeviceTest, RecordsWhatTheGameAskedOfTheDevice) {
    LogCapture logs;
    HeadlessDevice device;
    Device::SetBackend(&device);
    EXPECT_TRUE(device.screenSleepEnabled());
    Device::SetScreenSleepEnabled(false);
    EXPECT_TRUE(Device::OpenURL("https://example.com/tarneeb"));
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd")) << "refused before it reaches the device";
    EXPECT_FALSE(Device::IsIOS());
    device.SetIOS(true);
    EXPECT_TRUE(Device::IsIOS());
    Device::SetBackend(nullptr);
    // Made with no backend set, so it must not reach the device: the check below still finds the
    // false from the earlier call.
    Device::SetScreenSleepEnabled(true);

    EXPECT_FALSE(device.screenSleepEnabled());
    EXPECT_EQ(device.openedLinks(), std::vector<std::string>{"https://example.com/tarneeb"});
}

}  // namespace
