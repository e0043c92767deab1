// The window's input takes each physical contact once and shows every change in a frame of its
// own. Events are pushed into SDL's queue (dummy video driver), as the system would post them.
// This test includes SDL itself: it speaks SDL's event language.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlInput.h"

namespace {

// Builds a mouse event by hand. SDL_Event is a union, so only the member that goes with the type
// is written: motion for SDL_MOUSEMOTION, button for anything else, and then always the left one.
// Passing SDL_TOUCH_MOUSEID as which marks the event as one SDL derived from a touch; the tests
// use 0 for a real mouse.
SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
// Positions are fractions of the window, as SDL reports fingers, not pixels: on the fixture's 1280
// by 720 screen, 0.25, 0.5 must come out as 320, 360. The touch id tells a real screen from
// SDL_MOUSE_TOUCHID, which marks touches derived from the mouse.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event KeyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}
// The scancode names the physical key and the keycode what the layout makes of it. It stays
// unknown unless a case depends on the key's place, as the AZERTY digit does. A repeat other than
// 0 marks a key being held down.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0,
                  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
// The two numbers mean something only for some window events; for a size change they are the new
// width and height.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// Turns a frame's input into one line, so that a whole sequence can be compared at once and a
// failure reads plainly. Flags appear only when set and in a fixed order, which the expected
// strings must follow. Coordinates lose any fraction, and keys are printed as numbers.
std::string Describe(const InputState& in) {
    // Indexed by the numeric value of the touch phase, so the order here must match the order of
    // that enum.
    static const char* phases[] = {"began", "moved", "stationary", "ended"};
    std::string s = "mouse " + std::to_string(int(in.mouseX)) + "," + std::to_string(int(in.mouseY));
    if (in.mouseHeld) s += " held";
    if (in.mousePressed) s += " pressed";
    if (in.mouseReleased) s += " released";
    for (const Touch& t : in.touches)
        s += " [" + std::to_string(t.id) + " " + std::to_string(int(t.x)) + "," + std::to_string(int(t.y)) + " " +
             phases[int(t.phase)] + "]";
    if (in.backReleased) s += " back";
    for (int key : in.keysPressed) s += " key" + std::to_string(key);
    return s;
}

constexpr SDL_TouchID kScreen = 3;  // a touch screen's id

// The video subsystem is started once for the whole suite, while googletest builds a new fixture,
// and so a new engine and input, for each test. Only SDL's event queue outlives a test.
class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The hint must come before the subsystem starts, since SDL picks its video driver then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    SdlInputTest() {
        // Drops events left by an earlier test or by SDL's own start, which would otherwise show
        // up in the first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine.SetScreenSize(1280, 720);
        engine.SetInputDevice(&input);
    }
    // The engine outlives the input, because members are destroyed in reverse order, so it must
    // let go of the device first.
    ~SdlInputTest() override { engine.SetInputDevice(nullptr); }

    // Pushes each frame's events, runs that frame and describes what the game saw.
    std::vector<std::string> Play(const std::vector<std::vector<SDL_Event>>& frames) {
        std::vector<std::string> seen;
        for (const auto& events : frames) {
            // Copied because SDL_PushEvent takes a pointer to a non-const event. It returns 1 when
            // the event is queued, 0 when a filter drops it and a negative number on failure.
            for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            // An empty list still runs a frame, which shows what is held back or carried over from
            // the frame before.
            driver.runFrames(1);
            seen.push_back(Describe(engine.input()));
        }
        return seen;
    }

    // Declared first because the driver and the input are both built from it.
    Engine engine;
    HeadlessDriver driver{engine};
    SdlInput input{engine};
};

using Seen = std::vector<std::string>;

// The cases share one engine and input, so each must end with its contacts released. In the first,
// the mouse stays at 0,0 although the derived mouse events carry 320,360. In the second, SDL's
// fingers 40 and 41 become 0 and 1, and finger 1 keeps its number after 0 has lifted.
TEST_F(SdlInputTest, EachContactCountsOnce) {
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        Seen expected;
    };
    const Case cases[] = {
        {"a touch, with the mouse events SDL makes up for it",
         {{Finger(SDL_FINGERDOWN, kScreen, 11, 0.25f, 0.5f), Mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 320, 360),
           Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 320, 360)},
          {Finger(SDL_FINGERUP, kScreen, 11, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 320, 360)},
          {}},
         {"mouse 0,0 [0 320,360 began]", "mouse 0,0 [0 320,360 ended]", "mouse 0,0"}},
        {"two fingers, numbered from 0, one staying put",
         {{Finger(SDL_FINGERDOWN, kScreen, 40, 0.5f, 0.5f)},
          {Finger(SDL_FINGERDOWN, kScreen, 41, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, kScreen, 40, 0.5f, 0.25f)},
          {Finger(SDL_FINGERUP, kScreen, 40, 0.5f, 0.25f)},
          {},
          {Finger(SDL_FINGERUP, kScreen, 41, 0.75f, 0.5f)}},
         {"mouse 0,0 [0 640,360 began]", "mouse 0,0 [0 640,180 moved] [1 960,360 began]",
          "mouse 0,0 [0 640,180 ended] [1 960,360 stationary]", "mouse 0,0 [1 960,360 stationary]",
          "mouse 0,0 [1 960,360 ended]"}},
        // Last: the mouse keeps its position for the cases after it.
        {"the mouse, with the touches SDL makes up for it",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 50), Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f)},
          {Mouse(SDL_MOUSEMOTION, 0, 120, 60), Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.2f, 0.2f)},
          {Mouse(SDL_MOUSEBUTTONUP, 0, 120, 60), Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.2f, 0.2f)}},
         {"mouse 100,50 held pressed", "mouse 120,60 held", "mouse 120,60 released"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.frames), c.expected);
    }
}

// All three events arrive before the first frame. The release waits for the second frame, so the
// press is not lost, and the Escape queued behind it waits too, which keeps the order of events.
TEST_F(SdlInputTest, AQuickClickShowsItsPressAndItsReleaseInTwoFrames) {
    const Seen seen = Play({{Mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20), Mouse(SDL_MOUSEBUTTONUP, 0, 10, 20),
                             KeyUp(SDLK_ESCAPE)},
                            {},
                            {}});
    EXPECT_EQ(seen, (Seen{"mouse 10,20 held pressed", "mouse 10,20 released back", "mouse 10,20"}));
}

TEST_F(SdlInputTest, AQuickTapShowsItsBeginningAndItsEndInTwoFrames) {
    const Seen seen = Play({{Finger(SDL_FINGERDOWN, kScreen, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, kScreen, 5, 0.5f, 0.5f)},
                            {},
                            {}});
    EXPECT_EQ(seen, (Seen{"mouse 0,0 [0 640,360 began]", "mouse 0,0 [0 640,360 ended]", "mouse 0,0"}));
}

// The release of another key between the two shows that the flag lasts a single frame and is not
// set by just any key.
TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    const Seen seen = Play({{KeyUp(SDLK_ESCAPE)}, {KeyUp(SDLK_a)}, {KeyUp(SDLK_AC_BACK)}});
    EXPECT_EQ(seen, (Seen{"mouse 0,0 back", "mouse 0,0", "mouse 0,0 back"}));
}

TEST_F(SdlInputTest, TheKeysOfPlayReachTheGameInTheOrderPressed) {
    struct Case {
        SDL_Event event;
        std::vector<int> keys;  // what the game sees in that frame
    };
    const Case cases[] = {
        {KeyDown(SDLK_LEFT), {Keys::Left}},
        {KeyDown(SDLK_RIGHT, KMOD_NONE, 1), {Keys::Right}},  // an arrow held down repeats
        {KeyDown(SDLK_RETURN), {Keys::Enter}},
        {KeyDown(SDLK_KP_ENTER), {Keys::Enter}},
        {KeyDown(SDLK_RETURN, KMOD_NONE, 1), {}},  // a held Enter plays once
        {KeyDown(SDLK_SPACE), {Keys::Space}},
        {KeyDown(SDLK_7), {'7'}},
        {KeyDown(SDLK_KP_3), {'3'}},
        {KeyDown(SDLK_KP_0), {'0'}},
        {KeyDown(SDLK_AMPERSAND, KMOD_NONE, 0, SDL_SCANCODE_1), {'1'}},  // the top row's 1 on AZERTY
        {KeyDown(SDLK_h), {'h'}},
        {KeyDown(SDLK_p, KMOD_LSHIFT), {'p'}},
        {KeyDown(SDLK_SLASH, KMOD_LSHIFT), {'?'}},
        {KeyDown(SDLK_SLASH), {}},
        {KeyDown(SDLK_BACKSPACE), {Keys::Backspace}},
        {KeyDown(SDLK_BACKSPACE, KMOD_NONE, 1), {}},  // a held Backspace takes back once
        {KeyDown(SDLK_z, KMOD_LCTRL), {'z'}},         // Ctrl+Z is Z
        {KeyDown(SDLK_F1), {}},
        {KeyDown(SDLK_ESCAPE), {}},  // Escape is the back key, on its release
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.key.keysym.sym);
        // The cases are const, and SDL_PushEvent needs an event it may write to.
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        driver.runFrames(1);
        // The whole list is compared, so an empty expectation also proves that the previous case's
        // key is gone.
        EXPECT_EQ(engine.input().keysPressed, c.keys);
    }
    // Unlike a press and its release, two different keys may share a frame. They print as their
    // character codes, 57 for 9 and 115 for s, in the order pressed.
    const Seen seen = Play({{KeyDown(SDLK_9), KeyDown(SDLK_s)}, {}});
    EXPECT_EQ(seen, (Seen{"mouse 0,0 key57 key115", "mouse 0,0"})) << "two keys in a frame, then none";
}

TEST_F(SdlInputTest, TheWindowsRequestsReachTheLoopAndTheEngine) {
    Play({{Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)}});
    EXPECT_EQ(engine.screenWidth(), 800);
    EXPECT_EQ(engine.screenHeight(), 600);
    EXPECT_TRUE(engine.TakeChanged());
    // Checked before the close event is sent, so that the true value at the end can only come from
    // that event.
    EXPECT_FALSE(input.closeRequested());

    Play({{Window(SDL_WINDOWEVENT_EXPOSED)}});
    EXPECT_TRUE(engine.TakeChanged()) << "an exposed window must be drawn again";

    Play({{Window(SDL_WINDOWEVENT_CLOSE)}});
    EXPECT_TRUE(input.closeRequested());
}

// SDL_QUIT is a separate event from a window's close request, and both must raise the same flag.
TEST_F(SdlInputTest, QuitClosesTheWindow) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Play({{quit}});
    EXPECT_TRUE(input.closeRequested());
}

}  // namespace
