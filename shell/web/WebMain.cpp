// The game in a browser: the web build's main(). It reads the page's address (PageOptions),
// registers the three scenes as the desktop app does, and hands the engine to the web loop,
// which runs it from the page's animation frames (platform/web/WebLoop.h). main() returns at
// once; the engine and the loop live for the page's life.
//
// What lasts between runs (the settings, the statistics) is kept in the page's persistent storage:
// the data folder's path is an IndexedDB file system (emscripten's IDBFS), filled from the page's
// storage before the store opens and the first scene is built, and written back after every file
// the store writes or moves aside (DataFolder's after-write hook). Should the page have no
// storage, the game says so on the console and keeps its files for the page's life.
//
// For tests the page also exports tarneeb_probe() (TestProbe's JSON snapshot of the scene) and,
// from the loop, tarneeb_frames_drawn(); window.tarneebStorageWrites counts the write-backs done.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/MenuGlobalData.h"
#include "platform/DataFolder.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/web/PageOptions.h"
#include "platform/web/WebLoop.h"
#include "shell/GameScene.h"
#include "shell/GameStore.h"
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
// The data folder's storage. storage_fill mounts IDBFS at the path and fills it from the page's
// storage, then calls tarneeb_storage_ready(ok); storage_keep writes the folder back, one write-back
// at a time (a write asked for while one runs is made once that one ends).
EM_JS(void, storage_fill, (const char* path), {
    var dir = UTF8ToString(path);
    var ready = function(ok) { Module['_tarneeb_storage_ready'](ok ? 1 : 0); };
    try {
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn('tarneeb: the page cannot keep the settings and statistics (' + e + '); they last while it is open');
        ready(false);
        return;
    }
    Module.tarneebStorage = {dir: dir, running: false, again: false};
    window.tarneebStorageWrites = 0;
    FS.syncfs(true, function(err) {
        if (err) console.warn('tarneeb: the kept settings and statistics of the page cannot be read (' + err + '); the game starts from the defaults');
        ready(!err);
    });
});
EM_JS(void, storage_keep, (), {
    var s = Module.tarneebStorage;
    if (!s) return;
    if (s.running) { s.again = true; return; }
    s.running = true;
    var run = function() {
        s.again = false;
        FS.syncfs(false, function(err) {
            if (err) console.warn('tarneeb: the settings and statistics could not be kept in the page (' + err + ')');
            else window.tarneebStorageWrites += 1;
            if (s.again) run(); else s.running = false;
        });
    };
    run();
});
// clang-format on

void Console(int level, std::string_view line) { page_console(level, line.data(), static_cast<int>(line.size())); }

// The page's life: what main() sets up stays until the tab closes.
std::unique_ptr<Engine> g_engine;
std::unique_ptr<WebLoop> g_loop;
std::string g_firstScene;

/// The data folder's path in the page: the default one of the page's environment.
std::string DataPath() {
    return DataFolder::DefaultPath([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace

// The page's storage is filled (or cannot be had): the store opens, the game begins.
extern "C" EMSCRIPTEN_KEEPALIVE void tarneeb_storage_ready(int kept) {
    if (kept) DataFolder::SetAfterWrite([](const std::string&) { storage_keep(); });
    GameStore::Current().Open(DataPath());
    g_engine->LoadScene(g_firstScene);
    g_loop->Start();
}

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
    // The first scene is built once the kept files are in (tarneeb_storage_ready).
    g_firstScene = options.scene;
    storage_fill(DataPath().c_str());
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tarneeb_probe() {
    static std::string json;
    json = TestProbe::Json();
    return json.c_str();
}
