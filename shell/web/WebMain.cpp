// The game in a browser: the web build's main(). It reads the page's address (PageOptions),
// registers the three scenes as the desktop app does, and hands the engine to the web loop,
// which runs it from the page's animation frames (platform/web/WebLoop.h). main() returns at
// once; the engine and the loop live for the page's life.
//
// For tests the page also exports tarneeb_probe() (TestProbe's JSON snapshot of the scene) and,
// from the loop, tarneeb_frames_drawn().
#include <emscripten.h>

#include <memory>
#include <string>

#include "core/MenuGlobalData.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/web/PageOptions.h"
#include "platform/web/WebLoop.h"
#include "shell/GameScene.h"
#include "shell/MenuScene.h"
#include "shell/StartScene.h"
#include "shell/TestProbe.h"

namespace {

// clang-format off
EM_JS(void, page_query, (char* into, int size), { stringToUTF8(location.search, into, size); });
EM_JS(void, page_console, (int level, const char* line, int length), {
    var text = UTF8ToString(line, length);
    if (level === 2) console.error(text); else if (level === 1) console.warn(text); else console.log(text);
});
// clang-format on

void Console(int level, std::string_view line) { page_console(level, line.data(), static_cast<int>(line.size())); }

// The page's life: what main() sets up stays until the tab closes.
std::unique_ptr<Engine> g_engine;
std::unique_ptr<WebLoop> g_loop;

}  // namespace

int main() {
    // The game's errors go to the browser's console as errors; its debug log stays quiet, as the
    // desktop game's does without --verbose.
    Debug::SetSink([](Debug::Level level, std::string_view line) {
        if (level == Debug::Level::Error) Console(2, line);
    });
    char query[2048] = {};
    page_query(query, static_cast<int>(sizeof query));
    const PageOptions options = PageOptions::FromQuery(query);
    for (const std::string& line : options.refused) Console(1, "tarneeb: the page's address: " + line);

    g_engine = std::make_unique<Engine>();
    g_loop = std::make_unique<WebLoop>(*g_engine, options.clock);
    // The browser build has no link configured and no push service; Expert is not built for it
    // (MenuSceneSettings::offerExpert follows TARNEEB_EXPERT).
    RegisterStartScene(StartSceneSettings{});
    RegisterMenuScene(MenuSceneSettings{});
    RegisterGameScene();
    g_engine->LoadScene(options.scene);
    g_loop->Start();
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tarneeb_probe() {
    static std::string json;
    json = TestProbe::Json();
    return json.c_str();
}
