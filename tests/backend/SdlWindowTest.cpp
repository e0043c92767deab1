// The real window under a virtual X server: the table is drawn and presented, a mouse click
// injected by xdotool at the button's place on screen presses the button, an idle table is not
// presented again and the loop sleeps instead of running frames, a wait on it ends on time after
// a sleep, and the back key ends the loop. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ScopedEnv.h"
#include "TestTable.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/XServer.h"

namespace {

struct Waiter : Behaviour<Waiter> {
    bool done = false;
    Body Wait(float seconds) {
        co_yield WaitForSeconds{seconds};
        done = true;
    }
};

// SDL unloads Mesa's GL driver when the window closes (it loads it even for the software
// renderer); what the driver still holds in its globals then looks leaked, and LeakSanitizer
// cannot name an unloaded library to suppress it. Pinned, the driver stays until the process
// ends, as in any program that exits with it loaded. Libraries not loaded are left alone.
void KeepGraphicsDriverLoaded() {
    for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

TEST(SdlWindowTest, ARealClickPressesTheButtonAndTheBackKeyClosesTheWindow) {
    if (!XServer::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the real-window test needs it";
    if (!XServer::OnPath("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (Debian package xdotool); the real-window test needs it";
    XServer server;
    std::string error;
    ASSERT_TRUE(server.Start("1280x720", error)) << error;
    ScopedEnv display("DISPLAY", server.display());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");  // whatever an earlier test chose for SDL

    LogCapture logs;
    Engine engine;
    SdlWindowSettings settings;
    settings.width = 1000;  // not 16:9, so the view is letterboxed inside the window
    settings.height = 600;
    settings.x = 140;
    settings.y = 60;
    settings.maxSleepSeconds = 0.2;  // so that a fault in the waking cannot hang the test
    auto window = SdlWindow::Open(settings, error);
    ASSERT_TRUE(window) << error;
    ::testing::Test::RecordProperty("renderer", window->rendererName());
    KeepGraphicsDriverLoaded();

    TestTable table;
    engine.RegisterScene("table", [&table](Scene& s) { table = BuildTestTable(s); });
    engine.LoadScene("table");
    window->Attach(engine);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(engine.screenWidth(), 1000);
    EXPECT_EQ(engine.screenHeight(), 600);
    EXPECT_GE(window->framesPresented(), 1);

    int wx = 0, wy = 0;
    window->Position(wx, wy);
    auto clickAt = [&](Vector3 world) {
        const Vector3 p = table.camera->WorldToScreenPoint(world);
        const int x = wx + static_cast<int>(std::lround(p.x)), y = wy + static_cast<int>(std::lround(p.y));
        return Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    };
    auto stepUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            if (!window->Step()) return false;
        return done();
    };

    ASSERT_EQ(clickAt(TestTable::kButtonAt), 0) << "xdotool failed";
    EXPECT_TRUE(stepUntil([&] { return table.counter->presses > 0; }, 120)) << "the click did not press the button";
    EXPECT_EQ(table.counter->presses, 1);

    ASSERT_EQ(clickAt(TestTable::kButtonAt + Vector3{-400, 0, 0}), 0);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(table.counter->presses, 1) << "a click on the felt pressed the button";

    const std::int64_t presented = window->framesPresented();
    const std::int64_t sleeps = window->sleeps();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->framesPresented(), presented) << "an idle table was presented again";
    EXPECT_EQ(window->sleeps(), sleeps + 3) << "the loop ran frames on an idle table instead of sleeping";
    EXPECT_GE(window->secondsAsleep(), 0.5);

    // A wait of a quarter second on the idle table: a sleep or two, then the frame that ends it.
    Waiter& waiter = GameObject::Create("waiter").AddComponent<Waiter>();
    const double waitFrom = engine.time();
    const std::int64_t framesBefore = window->framesRun();
    waiter.StartBody(waiter.Wait(0.25f));
    EXPECT_TRUE(stepUntil([&] { return waiter.done; }, 60)) << "the wait did not end";
    EXPECT_LE(window->framesRun() - framesBefore, 4) << "frames ran while the wait had nothing to do";
    EXPECT_GE(engine.time() - waitFrom, 0.25 - 1e-6);
    EXPECT_LT(engine.time() - waitFrom, 0.5) << "the game clock ran ahead of the wait";

    const std::string shot = ::testing::TempDir() + "tarneeb_backend_window.png";
    EXPECT_EQ(Shell("import -window root " + shot), 0) << "the screenshot failed";

    ASSERT_EQ(Shell("xdotool key Escape"), 0);
    bool ended = false;
    for (int i = 0; i < 120 && !ended; ++i) ended = !window->Step();
    EXPECT_TRUE(ended) << "the back key did not end the loop";
    EXPECT_TRUE(engine.quitRequested());
    window->Detach();
    window.reset();
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

TEST(SdlWindowTest, WithoutADisplayOpenSaysSoAndPointsToHeadless) {
    ScopedEnv display("DISPLAY", ":12345");  // no such server
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    std::string error;
    auto window = SdlWindow::Open(SdlWindowSettings{}, error);
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
