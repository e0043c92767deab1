// The game's processor time while sets animate in a real window: the game scene at Hard in a
// 1280 x 720 window with the window's own loop (frame cap, drawing only what changed), the
// human's seat played at once by pointer gestures (SceneHumanDriver), so that card flights,
// gatherings and signs follow one another as in a quick player's round. From the end of the
// first set it samples the process's share of one core for S seconds (a round's sets last
// longer), and prints it with the frames drawn. Beside it in scripts/bench.sh stands the plain
// program of bench/floor/PlainSprites.cpp. Needs a display (the script starts Xvfb).
//   tarneeb-window-sets [--seconds S]      (default 10)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ai/AIAgentHard.h"
#include "core/MenuGlobalData.h"
#include "flow/GameMind.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "core/CardDeck.h"
#include "platform/headless/SyntheticInput.h"
#include "platform/sdl/SdlWindow.h"
#include "shell/GameScene.h"
#include "table/SceneManager.h"
#include "tools/sim/SceneHumanDriver.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: tarneeb-window-sets [--seconds S]\n");
            return 2;
        }
    }
    Debug::SetSink([](Debug::Level, std::string_view) {});
    CardDeck::SetSeedSource([] { return 417; });  // the same deal every run
    MenuGlobalData::difficaulty = 1;

    Engine engine;
    SyntheticInput pointer{SyntheticInput::Pointer::Mouse};
    SceneHumanDriver* human = nullptr;
    bool firstSetDone = false;
    engine.RegisterScene("game", [&](Scene& scene) {
        BuildGameScene(scene, GameSceneSettings{});
        GameMind* mind = scene.Find("GameMind")->GetComponent<GameMind>();
        human = &scene.CreateObject("HumanPlayer")
                     .AddComponent<SceneHumanDriver>(HumanStrategy(std::make_shared<AIAgentHard>(), mind), &pointer,
                                                     scene.Find("TableCamera")->GetComponent<Camera>(),
                                                     scene.Find("SceneManager")->GetComponent<SceneManager>());
        human->onMoment = [&](const char* moment) {
            if (std::strcmp(moment, "set") == 0) firstSetDone = true;
        };
    });
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(SdlWindowSettings{}, error);
    if (!window) {
        std::fprintf(stderr, "tarneeb-window-sets: %s\n", error.c_str());
        return 1;
    }
    window->Attach(engine);
    engine.SetInputDevice(&pointer);  // the gestures go straight in; the window still draws
    engine.LoadScene("game");

    // Up to the end of the first set (the deal, the bidding, the trump, four cards).
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto giveUp = now() + std::chrono::seconds(120);
    while (!firstSetDone && now() < giveUp && window->Step()) {
    }
    if (!firstSetDone) {
        std::fprintf(stderr, "tarneeb-window-sets: the first set did not end within two minutes\n");
        return 1;
    }
    const double cpu0 = CpuSeconds();
    const auto wall0 = now();
    const std::int64_t presented0 = window->framesPresented(), run0 = window->framesRun();
    double wall = 0;
    while (wall < seconds && !human->finished() && window->Step())
        wall = std::chrono::duration<double>(now() - wall0).count();
    std::printf("cpu %.1f %% of one core over %.1f s, %lld frames drawn of %lld run\n",
                100.0 * (CpuSeconds() - cpu0) / wall, wall,
                static_cast<long long>(window->framesPresented() - presented0),
                static_cast<long long>(window->framesRun() - run0));
    window->Detach();
    CardDeck::SetSeedSource({});
    return 0;
}
