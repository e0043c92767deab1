// The real window under a virtual X server: the table is drawn and presented, a mouse click
// injected by xdotool at the button's place on screen presses the button, an idle table is not
// presented again, and the back key ends the loop. Skipped where Xvfb or xdotool is missing.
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
#include "platform/sdl/SdlWindow.h"
#include "tests/support/LogCapture.h"

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A private X server for one test: started on a free display, ready when it says so, stopped at
// the end of the test.
class Xvfb {
public:
    ~Xvfb() { Stop(); }

    bool Start(std::string& error) {
        for (int display = 90 + static_cast<int>(getpid() % 50), tries = 0; tries < 20; ++display, ++tries) {
            if (access(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), F_OK) == 0) continue;
            if (StartOn(display, error)) return true;
        }
        if (error.empty()) error = "no free X display found";
        return false;
    }
    const std::string& display() const { return display_; }

private:
    // Runs Xvfb on `display` and waits until it writes the display number to our pipe, which
    // it does once it accepts clients (-displayfd).
    bool StartOn(int display, std::string& error) {
        int ready[2];
        if (pipe(ready) != 0) {
            error = "pipe failed";
            return false;
        }
        const std::string name = ":" + std::to_string(display), fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                              "-displayfd", fd.c_str(), nullptr};
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The server ends with the test process, even when that is killed.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execvp("Xvfb", const_cast<char**>(argv));
            _exit(127);
        }
        close(ready[1]);
        if (pid_ < 0) {
            close(ready[0]);
            pid_ = -1;
            error = "Xvfb could not be started";
            return false;
        }
        std::string said;
        pollfd wait{ready[0], POLLIN, 0};
        while (said.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[32];
            const ssize_t n = read(ready[0], buffer, sizeof buffer);
            if (n <= 0) break;  // it exited: the display was taken after all
            said.append(buffer, static_cast<std::size_t>(n));
        }
        close(ready[0]);
        if (said.find('\n') == std::string::npos) {
            error = "Xvfb " + name + " did not become ready";
            Stop();
            return false;
        }
        display_ = name;
        return true;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string display_;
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

int Shell(const std::string& command) { return std::system(command.c_str()); }

TEST(SdlWindowTest, ARealClickPressesTheButtonAndTheBackKeyClosesTheWindow) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the real-window test needs it";
    if (!OnPath("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (Debian package xdotool); the real-window test needs it";
    Xvfb server;
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    ScopedEnv display("DISPLAY", server.display());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");  // whatever an earlier test chose for SDL

    LogCapture logs;
    Engine engine;
    SdlWindowSettings settings;
    settings.width = 1000;  // not 16:9, so the view is letterboxed inside the window
    settings.height = 600;
    settings.x = 140;
    settings.y = 60;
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
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->framesPresented(), presented) << "an idle table was presented again";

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
