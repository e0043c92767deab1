// The app in a real window under a private Xvfb, driven by the X server's own pointer and keys
// (xdotool): the start scene, the menus, a whole game at the table and back to the menu, with
// screenshots of the screen at the moments a person looks at; and the `tarneeb` program itself
// opening its window, going on at a click, ending cleanly from the exit dialog and when the
// system asks it to quit, and filling a screen that has no window manager in fullscreen.
// Skipped where Xvfb, xdotool or ImageMagick's import is missing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RealProgram.h"
#include "Walkthrough.h"
#include "XPointer.h"
#include "ai/AIAgentHard.h"
#include "flow/GameMind.h"
#include "core/MenuGlobalData.h"
#include "core/NotificationCenter.h"
#include "core/StatsCenter.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "core/CardDeck.h"
#include "platform/PushService.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "shell/GameScene.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "shell/StartScene.h"
#include "table/SceneManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StaticState.h"
#include "tools/sim/SceneHumanDriver.h"

namespace {

constexpr int kWindowX = 100, kWindowY = 60, kWindowWidth = 800, kWindowHeight = 450;

// SDL unloads Mesa's GL driver when the window closes (it loads it even for software drawing);
// what the driver held then looks leaked and cannot be named to LeakSanitizer. Pinned, it stays
// until the process ends. Libraries that are not loaded are left alone.
void KeepGraphicsDriverLoaded() {
    for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// ---------------------------------------------------------------- in this process

class RealWindowWalk : public RealWindow {
protected:
    void SetUp() override {
        RealWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetStaticState();
        PushService::ResetForTests();
        NotificationCenter::defaultCenter().clearAllListeners();
        int tick = 0;
        CardDeck::SetSeedSource([tick]() mutable { return (tick++ * 7919) % 1000; });
        engine = std::make_unique<Engine>();
        SdlWindowSettings settings;
        settings.width = kWindowWidth;
        settings.height = kWindowHeight;
        settings.x = kWindowX;
        settings.y = kWindowY;
        std::string error;
        window = SdlWindow::Open(settings, error);
        ASSERT_TRUE(window) << error;
        KeepGraphicsDriverLoaded();
        Device::SetBackend(&device);

        RegisterStartScene(StartSceneSettings{.loadTimeOut = 30.0f, .pushAppId = "window-walk"});
        RegisterMenuScene();
        engine->RegisterScene("game", [this](Scene& scene) {
            BuildGameScene(scene, GameSceneSettings{});
            GameMind* mind = scene.Find("GameMind")->GetComponent<GameMind>();
            human = &scene.CreateObject("HumanPlayer")
                         .AddComponent<SceneHumanDriver>(HumanStrategy(std::make_shared<AIAgentHard>(), mind), &script,
                                                         scene.Find("TableCamera")->GetComponent<Camera>(),
                                                         scene.Find("SceneManager")->GetComponent<SceneManager>());
        });
        window->Attach(*engine);
        int x = 0, y = 0;
        window->Position(x, y);
        pointer = std::make_unique<XPointer>(*engine, script, x, y);
    }
    void TearDown() override {
        if (window) window->Detach();
        window.reset();
        engine.reset();
        Device::SetBackend(nullptr);
        Device::SetScreenSleepEnabled(true);
        CardDeck::SetSeedSource({});
        PushService::ResetForTests();
        ResetStaticState();
    }

    /// One frame at the fixed step of the headless runs: the game's clock does not wait for the
    /// real one, but the events, the drawing and the presenting are the window's. The window
    /// draws every drawEvery-th frame only (what changed in between is drawn then): drawing is
    /// nearly all of the cost under the sanitizers, so a whole game is drawn once a game second
    /// (kGameDrawEvery) and one round, in a test of its own, six times a second.
    void Frame() {
        pointer->BeforeFrame();
        engine->SetRenderer(++frames % drawEvery == 0 ? window.get() : nullptr);
        engine->RunFrame(1.0 / 60.0);
    }
    /// Makes sure the window shows the latest frame, then takes the screen's picture.
    bool FramesUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Shot(const std::string& name) {
        engine->SetRenderer(window.get());
        engine->MarkChanged();
        engine->RunFrame(1.0 / 60.0);
        int x = 0, y = 0, w = 0, h = 0;
        window->Position(x, y);
        window->DrawingSize(w, h);
        Screenshot(name, x, y, w, h);
    }
    MenuInput* Menu() const {
        GameObject* root = engine->scene().Find("Menu");
        return root ? root->GetComponent<MenuInput>() : nullptr;
    }
    bool MenuAtRest() const {
        const MenuInput* m = Menu();
        if (!m || !m->menuOnShow() || m->menuOnShow()->localPosition() != Vector3{}) return false;
        for (const auto& r : engine->scene().roots())
            if (r->tag().find("Menu") != std::string::npos) return false;
        return true;
    }
    /// A click on the object named `name`, through the X server, and the frames until the
    /// window has seen all of it.
    void Click(const std::string& name) {
        GameObject* o = engine->scene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NO_FATAL_FAILURE(Click(*o));
    }
    void Click(const GameObject& o) {
        const std::string& name = o.name();
        const Vector3 at = Camera::AllCameras().front()->WorldToScreenPoint(o.position());
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < float(engine->screenWidth()) &&
                    at.y < float(engine->screenHeight()))
            << name << " is off the screen";
        script.TapAt(at.x, at.y);
        ASSERT_TRUE(FramesUntil([this] { return pointer->idle(); }, 600))
            << "the click on " << name << " took too long: " << pointer->failure();
        ASSERT_FALSE(pointer->failed()) << pointer->failure();
        Frame();
    }
    void ClickAndSettle(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(Click(name));
        ASSERT_TRUE(FramesUntil([this] { return MenuAtRest() || engine->scene().name() != "menu"; }, 300));
        Frame();
    }
    void Back() {
        script.PressBack();
        ASSERT_TRUE(FramesUntil([this] { return pointer->idle(); }, 600)) << pointer->failure();
        ASSERT_FALSE(pointer->failed()) << pointer->failure();
    }

    LogCapture logs;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlWindow> window;
    HeadlessDevice device;
    SyntheticInput script{SyntheticInput::Pointer::Mouse};
    std::unique_ptr<XPointer> pointer;
    SceneHumanDriver* human = nullptr;
    static constexpr int kDrawEvery = 10, kGameDrawEvery = 60;
    int drawEvery = kDrawEvery;
    std::int64_t frames = 0;
};

TEST_F(RealWindowWalk, TheWholePathWithTheXServersPointer) {
    // ---- the start scene, and a click on it
    engine->LoadScene("start");
    Frames(20);
    ASSERT_EQ(engine->scene().name(), "start");
    EXPECT_GE(window->framesPresented(), 1);
    Shot("start");
    // Low on the screen: the click that leaves the start scene must not come up again on a button
    // of the menu it opens.
    script.TapAt(kWindowWidth / 2.f, kWindowHeight * 0.93f);
    ASSERT_TRUE(FramesUntil([this] { return engine->scene().name() == "menu"; }, 300)) << "the click did not go on";
    ASSERT_TRUE(FramesUntil([this] { return pointer->idle() && MenuAtRest(); }, 300));
    Frames(2);
    Shot("main-menu");

    // ---- the back key opens and closes the exit dialog
    ASSERT_NO_FATAL_FAILURE(Back());
    Frames(2);
    EXPECT_TRUE(Menu()->DialogExit->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Back());
    Frames(1);
    EXPECT_FALSE(Menu()->DialogExit->activeSelf());

    // ---- New (a picture mid-slide), Place 3, Driod, back from the difficulty menu, Driod, SuperHard
    ASSERT_NO_FATAL_FAILURE(Click("New"));
    Frames(6);
    ASSERT_FALSE(MenuAtRest());
    Shot("mid-slide");
    ASSERT_TRUE(FramesUntil([this] { return MenuAtRest(); }, 300));
    ASSERT_NO_FATAL_FAILURE(ClickAndSettle("Place3"));
    ASSERT_NO_FATAL_FAILURE(ClickAndSettle("Driod"));
    ASSERT_EQ(Menu()->menuOnShow()->tag(), "DifficaultyMenu");
    ASSERT_NO_FATAL_FAILURE(Back());
    ASSERT_TRUE(FramesUntil([this] { return MenuAtRest(); }, 300));
    EXPECT_EQ(Menu()->menuOnShow()->tag(), "AvatarMenu");
    ASSERT_NO_FATAL_FAILURE(ClickAndSettle("Driod"));
    ASSERT_NO_FATAL_FAILURE(Click("SuperHard"));
    ASSERT_TRUE(FramesUntil([this] { return engine->scene().name() == "game"; }, 30));
    EXPECT_EQ(MenuGlobalData::place, 3);
    EXPECT_EQ(MenuGlobalData::avatar, 4);
    EXPECT_EQ(MenuGlobalData::difficaulty, 2);

    // ---- the whole game, the human's seat played through the X server's pointer
    ASSERT_NE(human, nullptr);
    drawEvery = kGameDrawEvery;  // a round drawn more often: ARoundAtTheTableDrawnAsItPlays
    bool wantTableShot = false, tableShot = false;
    human->onMoment = [&](const char* moment) {
        if (std::string(moment) == "set") wantTableShot = !tableShot;
    };
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (wantTableShot) {  // after the frame that gathered the first set
                Shot("table");
                wantTableShot = false;
                tableShot = true;
            }
            return human->finished() || pointer->failed();
        },
        3000000));
    ASSERT_FALSE(pointer->failed()) << pointer->failure();
    EXPECT_TRUE(StatsCenter::gameOver);
    EXPECT_TRUE(tableShot);
    drawEvery = kDrawEvery;
    Frames(2);
    Shot("game-over");

    // ---- back to the menu with the choices kept, and out through the exit dialog
    const GameObject* toMenu = Walkthrough::MenuButtonOfTheGameOverBanner(engine->scene());
    ASSERT_NE(toMenu, nullptr) << "the game-over banner offers no way back to the menu";
    ASSERT_NO_FATAL_FAILURE(Click(*toMenu));
    ASSERT_TRUE(FramesUntil([this] { return engine->scene().name() == "menu" && MenuAtRest(); }, 60));
    EXPECT_EQ(Menu()->menuOnShow()->tag(), "MainMenu");
    EXPECT_EQ(MenuGlobalData::place, 3);
    EXPECT_EQ(MenuGlobalData::avatar, 4);
    EXPECT_EQ(MenuGlobalData::difficaulty, 2);
    ASSERT_NO_FATAL_FAILURE(Back());
    Frames(2);
    Shot("exit-dialog");
    ASSERT_NO_FATAL_FAILURE(Click("ExitConfirm"));
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(window->framesSkipped() > 0) << "a still screen is not drawn again";
    for (const std::string& line : logs.errors) EXPECT_EQ(line.rfind(" UserId: ", 0), 0u) << line;
}

// The first round of a game, with the menus' choices of the walk above, through the X server's
// pointer, the window drawing six times a game second: the deal, the bids, the trump, every card's
// flight, the gatherings and the score banner are drawn as they move. The rest of a game is the
// walk's; the two run side by side.
TEST_F(RealWindowWalk, ARoundAtTheTableDrawnAsItPlays) {
    MenuGlobalData::place = 3;
    MenuGlobalData::avatar = 4;
    MenuGlobalData::difficaulty = 2;
    engine->LoadScene("game");
    Frames(2);
    ASSERT_NE(human, nullptr);
    human->mayStartRound = [] { return false; };  // the score banner of the first round ends it
    const std::int64_t presentedBefore = window->framesPresented();
    ASSERT_TRUE(FramesUntil([&] { return human->finished() || pointer->failed(); }, 600000));
    ASSERT_FALSE(pointer->failed()) << pointer->failure();
    EXPECT_TRUE(human->stoppedForLackOfDeals()) << "the round did not reach its score banner";
    EXPECT_FALSE(StatsCenter::gameOver);
    // Six draws a game second over a round of more than half a minute; a frame with nothing
    // changed is not drawn, so fewer than that, but many.
    EXPECT_GT(window->framesPresented() - presentedBefore, 100);
    Frames(2);
    Shot("round-score");
    for (const std::string& line : logs.errors) EXPECT_EQ(line.rfind(" UserId: ", 0), 0u) << line;
}

// ---------------------------------------------------------------- the program

// Where the exit dialog's yes button lies: read from the menu scene itself, built headless.
Vector3 ExitConfirmInTheWorld() {
    Engine engine;
    RegisterMenuScene();
    engine.LoadScene("menu");
    engine.RunFrame(1.0 / 60.0);
    GameObject* dialog = engine.scene().Find("Menu")->GetComponent<MenuInput>()->DialogExit;
    return dialog->FindChild("ExitConfirm")->position();
}

TEST_F(RealWindow, TheProgramOpensItsWindowAndQuitsFromTheExitDialog) {
    LogCapture quiet;  // the menu built here for the button's place logs nothing of interest
    const Vector3 yes = ExitConfirmInTheWorld();

    Program game({"--size", "960x540", "--verbose"}, kChildEnvironment);  // its log says which scene shows
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForLine("scene start", 120)) << game.errors();
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(WindowGeometry(x, y, w, h)) << "no window named Tarneeb";
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Screenshot("program-start", x, y, w, h);

    // Low on the screen, below the menu's buttons (see the walk above).
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(x + w / 2) + " " + std::to_string(y + h * 93 / 100) +
                    " click 1"),
              0);
    ASSERT_TRUE(game.WaitForLine("scene menu", 120)) << "a click on the start scene goes to the menu\n"
                                                     << game.errors();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Screenshot("program-menu", x, y, w, h);

    ASSERT_EQ(Shell("xdotool key Escape"), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Screenshot("program-exit-dialog", x, y, w, h);
    int bx = 0, by = 0;
    ScreenOfWorld(yes, w, h, bx, by);
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(x + bx) + " " + std::to_string(y + by) + " click 1"), 0);
    EXPECT_EQ(game.Wait(60), 0) << "yes in the exit dialog ends the program cleanly\n" << game.errors();
    EXPECT_NE(game.errors().find("plays silently"), std::string::npos)
        << "without an audio device the game says so once and plays on\n"
        << game.errors();
}

// How much of the whole X screen, read from its PNG, shows no picture (black, the screen outside
// any window and the table's letterbox bars); -1 when the picture cannot be read.
double BlackShareOf(const std::string& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return -1;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return -1;
    width = picture->w;
    height = picture->h;
    std::int64_t black = 0;
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            if ((row[x] & 0xF8F8F8u) == 0) ++black;
    }
    SDL_FreeSurface(picture);
    return static_cast<double>(black) / (static_cast<double>(width) * height);
}

// `tarneeb --fullscreen` on an X server that runs no window manager (nothing would resize its
// window): the window covers the whole screen, and so does the table drawn in it.
TEST(RealScreen, TheProgramInFullscreenFillsAScreenWithoutAWindowManager) {
    if (const std::string tool = MissingTool(); !tool.empty())
        GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, imagemagick)";
    XServer server;
    std::string error;
    ASSERT_TRUE(server.Start("1600x900", error)) << error;  // not the window's own 1280 x 720
    EnvOverride display("DISPLAY", server.display());
    EnvOverride videoDriver("SDL_VIDEODRIVER", "x11");

    Program game({"--fullscreen", "--scene", "game"}, kChildEnvironment);
    ASSERT_TRUE(game.started());
    int x = -1, y = -1, w = 0, h = 0;
    for (int tries = 0; tries < 600 && !WindowGeometry(x, y, w, h, false); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_GT(w, 0) << "no window named Tarneeb\n" << game.errors();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 1600) << "the window does not cover the screen";
    EXPECT_EQ(h, 900);

    // The screen once the table is on it (the art is painted first): next to nothing is black.
    const std::string shot = ShotPath("program-fullscreen-root");
    double black = 1;
    int shotWidth = 0, shotHeight = 0;
    for (int tries = 0; tries < 120 && black > 0.05; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(Shell("import -window root " + shot), 0) << "no screenshot " << shot;
        black = BlackShareOf(shot, shotWidth, shotHeight);
        ASSERT_GE(black, 0) << "the screenshot " << shot << " cannot be read";
    }
    EXPECT_EQ(shotWidth, 1600);
    EXPECT_EQ(shotHeight, 900);
    EXPECT_LE(black, 0.05) << "a share of " << black << " of the screen shows no table (" << shot << ")";

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(60), 0) << game.errors();
}

TEST_F(RealWindow, TheProgramEndsCleanlyWhenTheSystemAsksItToQuit) {
    Program game({"--verbose"}, kChildEnvironment);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForLine("scene start", 120)) << game.errors();
    // SDL turns the request into its quit event, the one closing the window sends.
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(60), 0) << game.errors();
}

}  // namespace
