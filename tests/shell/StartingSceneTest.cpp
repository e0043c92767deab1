// The start scene's timer: the menu comes in the frame after the first one whose game time is
// past the first frame's by more than loadTimeOut (not when it equals it), or in the frame after
// a finger (on the desktop, the mouse button) goes down, and it is asked for once.
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "platform/Engine.h"
#include "shell/StartingScene.h"

namespace {

constexpr double kStep = 0.25;  // game seconds a frame: exact in binary, so the sums are exact

struct StartCase {
    const char* what;
    float loadTimeOut;
    SyntheticInput::Pointer pointer;
    int downOnFrame;  ///< the frame of the scene on which the pointer goes down; 0: never
    int menuOnFrame;  ///< the first frame that shows the menu
};

class StartingSceneTest : public ShellFixture {
protected:
    StartingSceneTest() {
        engine->RegisterScene("menu", [this](Scene&) { ++menuBuilds; });
    }
    int menuBuilds = 0;
};

TEST_F(StartingSceneTest, GivesWayToTheMenuAfterTheTimeOutOrAtATouch) {
    using P = SyntheticInput::Pointer;
    const StartCase cases[] = {
        // first frame at t0; frames at t0 + 0.25, + 0.5 (equal: not yet), + 0.75 (past)
        {"time-out", 0.5f, P::Touch, 0, 5},
        {"no time-out at all", 0.0f, P::Touch, 0, 3},
        {"a touch on the first frame", 5.0f, P::Touch, 1, 2},
        {"a touch later on", 5.0f, P::Touch, 4, 5},
        {"a mouse click on the desktop", 5.0f, P::Mouse, 2, 3},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        SyntheticInput input(c.pointer);
        engine->SetInputDevice(&input);
        menuBuilds = 0;
        const float timeOut = c.loadTimeOut;
        engine->RegisterScene("start", [timeOut](Scene& s) {
            s.CreateObject("StartingScene").AddComponent<StartingScene>().loadTimeOut = timeOut;
        });
        engine->LoadScene("start");
        if (c.downOnFrame > 0) {
            input.Wait(c.downOnFrame - 1);
            input.Down(960, 540);
        }
        engine->RunFrame(kStep);  // builds the start scene
        int frame = 1;
        ASSERT_EQ(engine->scene().name(), "start");
        while (engine->scene().name() != "menu" && frame < 40) {
            engine->RunFrame(kStep);
            ++frame;
        }
        EXPECT_EQ(frame, c.menuOnFrame);
        engine->RunFrame(kStep);
        EXPECT_EQ(menuBuilds, 1) << "the menu is loaded once";
        engine->SetInputDevice(&pointer);
    }
}

}  // namespace
