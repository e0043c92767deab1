// The real window under a virtual X server: the table is drawn and presented, a mouse click
// injected by xdotool at the button's place on screen presses the button, an idle table is not
// presented again and the loop sleeps instead of running frames, a wait on it ends on time after
// a sleep, and the back key ends the loop. The window fits its screen: a size larger than the
// screen shrinks to it, a resize re-letterboxes the table (and clicks follow), and fullscreen on
// an X server without a window manager covers the whole screen. Skipped where Xvfb, xdotool or
// ImageMagick's import is missing.
#include <SDL.h>
#include <SDL_image.h>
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
#include <cstdint>
#include <cstdlib>
#include <optional>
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

// A private X server with no window manager on it, SDL pointed at it, for one test.
struct PrivateScreen {
    /// The tool a real-window test needs that is not installed; empty when all are.
    static std::string MissingTool() {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!XServer::OnPath(tool)) return tool;
        return {};
    }
    bool Start(const std::string& size) {
        if (!server.Start(size, error)) return false;
        display.emplace("DISPLAY", server.display());
        driver.emplace("SDL_VIDEODRIVER", "x11");  // whatever an earlier test chose for SDL
        return true;
    }

    XServer server;
    std::optional<ScopedEnv> display, driver;
    std::string error;
};

#define SKIP_WITHOUT_AN_X_SERVER()                                                                       \
    if (const std::string missing = PrivateScreen::MissingTool(); !missing.empty())                      \
    GTEST_SKIP() << missing << " is not installed (Debian packages xvfb, xdotool, imagemagick); the "   \
                 << "real-window test needs it"

// Where the X server itself has the window named "Tarneeb" (not what SDL believes).
struct XGeometry {
    int x = -1, y = -1, width = -1, height = -1;
    std::string window;  ///< the window's id, for xdotool
};
XGeometry GeometryOfTheWindow() {
    const std::string out =
        ShellOutput("xdotool search --name '^Tarneeb$' getwindowgeometry --shell 2>/dev/null | head -n 6");
    const auto value = [&](const std::string& key) {
        const std::size_t at = out.find(key + "=");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size() + 1);
    };
    XGeometry g{value("X"), value("Y"), value("WIDTH"), value("HEIGHT"), {}};
    if (const std::size_t at = out.find("WINDOW="); at != std::string::npos)
        g.window = out.substr(at + 7, out.find('\n', at) - at - 7);
    return g;
}

// The whole X screen as a person sees it, read back pixel by pixel.
class RootPicture {
public:
    explicit RootPicture(const std::string& file) {
        if (Shell("import -window root " + file) != 0) return;
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~RootPicture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    RootPicture(const RootPicture&) = delete;
    RootPicture& operator=(const RootPicture&) = delete;

    bool taken() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    /// Whether the pixel shows the test table's green felt (the screen outside any window is black).
    bool FeltAt(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return false;
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
        const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return g > 80 && g > r + 40 && g > b + 30;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

TEST(SdlWindowTest, ASizeThatDoesNotFitIsShrunkToTheScreenKeepingItsShape) {
    struct Case {
        int width, height, maxWidth, maxHeight;
        int fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {1280, 720, 1920, 1080, 1280, 720},  // fits: as asked
        {1920, 1080, 1920, 1080, 1920, 1080},
        {1920, 1080, 1280, 720, 1280, 720},  // the same shape, smaller
        {1920, 1080, 1366, 740, 1315, 740},  // a laptop less its panel: the height decides
        {1600, 1200, 1280, 1024, 1280, 960},  // the width decides
        {7680, 4320, 1024, 600, 1024, 576},
        {1000, 600, 800, 2000, 800, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.maxWidth) +
                     "x" + std::to_string(c.maxHeight));
        int width = c.width, height = c.height;
        SdlWindow::FitInto(width, height, c.maxWidth, c.maxHeight);
        EXPECT_EQ(width, c.fittedWidth);
        EXPECT_EQ(height, c.fittedHeight);
    }
}

TEST(SdlWindowTest, ALargeWindowFitsTheScreenAndAResizeLetterboxesTheTableAnew) {
    SKIP_WITHOUT_AN_X_SERVER();
    PrivateScreen screen;
    ASSERT_TRUE(screen.Start("1024x576")) << screen.error;

    LogCapture logs;
    Engine engine;
    SdlWindowSettings settings;
    settings.width = 1920;  // larger than the screen
    settings.height = 1080;
    settings.maxSleepSeconds = 0.2;
    std::string error;
    auto window = SdlWindow::Open(settings, error);
    ASSERT_TRUE(window) << error;
    KeepGraphicsDriverLoaded();
    TestTable table;
    engine.RegisterScene("table", [&table](Scene& s) { table = BuildTestTable(s); });
    engine.LoadScene("table");
    window->Attach(engine);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->Step());

    const XGeometry fitted = GeometryOfTheWindow();
    EXPECT_EQ(fitted.width, 1024) << "the window is wider than the screen";
    EXPECT_EQ(fitted.height, 576);
    EXPECT_EQ(engine.screenWidth(), 1024);
    EXPECT_EQ(engine.screenHeight(), 576);

    // Made narrower from outside (as a person dragging its edge would): the table is drawn and
    // clicked at the new size, with bars above and below.
    ASSERT_FALSE(fitted.window.empty());
    ASSERT_EQ(Shell("xdotool windowsize " + fitted.window + " 800 576"), 0);
    for (int i = 0; i < 120 && engine.screenWidth() != 800; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(engine.screenWidth(), 800) << "the resize did not reach the game";
    EXPECT_EQ(engine.screenHeight(), 576);
    int wx = 0, wy = 0;
    window->Position(wx, wy);
    const Vector3 p = table.camera->WorldToScreenPoint(TestTable::kButtonAt);
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(wx + static_cast<int>(std::lround(p.x))) + " " +
                    std::to_string(wy + static_cast<int>(std::lround(p.y))) + " click 1"),
              0);
    for (int i = 0; i < 120 && table.counter->presses == 0; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(table.counter->presses, 1) << "a click on the button after the resize missed it";
    window->Detach();
    window.reset();
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

TEST(SdlWindowTest, FullscreenCoversTheScreenWithoutAWindowManagerAndTheButtonIsWhereItIsDrawn) {
    SKIP_WITHOUT_AN_X_SERVER();
    PrivateScreen screen;
    ASSERT_TRUE(screen.Start("1600x900")) << screen.error;  // no window manager runs on it

    LogCapture logs;
    Engine engine;
    SdlWindowSettings settings;  // asked for 1280 x 720, which fullscreen must not keep
    settings.fullscreen = true;
    settings.maxSleepSeconds = 0.2;
    std::string error;
    auto window = SdlWindow::Open(settings, error);
    ASSERT_TRUE(window) << error;
    KeepGraphicsDriverLoaded();
    TestTable table;
    engine.RegisterScene("table", [&table](Scene& s) { table = BuildTestTable(s); });
    engine.LoadScene("table");
    window->Attach(engine);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(window->Step());

    const XGeometry g = GeometryOfTheWindow();
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 1600) << "the X server's window does not cover the screen";
    EXPECT_EQ(g.height, 900);
    EXPECT_EQ(engine.screenWidth(), 1600);
    EXPECT_EQ(engine.screenHeight(), 900);

    // What the screen shows: the felt into every corner.
    engine.MarkChanged();
    ASSERT_TRUE(window->Step());
    const RootPicture root(::testing::TempDir() + "tarneeb_backend_fullscreen.png");
    ASSERT_TRUE(root.taken()) << "the screenshot failed";
    ASSERT_EQ(root.width(), 1600);
    for (const auto& [x, y] : {std::pair{4, 4}, {1595, 4}, {4, 895}, {1595, 895}, {800, 450}})
        EXPECT_TRUE(root.FeltAt(x, y)) << "the table does not reach " << x << ", " << y;

    // A click where the button is seen on the screen (the window being the screen) presses it.
    const Vector3 p = table.camera->WorldToScreenPoint(TestTable::kButtonAt);
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(static_cast<int>(std::lround(p.x))) + " " +
                    std::to_string(static_cast<int>(std::lround(p.y))) + " click 1"),
              0);
    for (int i = 0; i < 120 && table.counter->presses == 0; ++i) ASSERT_TRUE(window->Step());
    EXPECT_EQ(table.counter->presses, 1) << "a click where the button shows did not press it";
    window->Detach();
    window.reset();
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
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
