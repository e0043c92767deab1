#include "App.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "GameScene.h"
#include "GameStore.h"
#include "MenuScene.h"
#include "StartScene.h"
#include "platform/DataFolder.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/OffscreenCapture.h"
#include "platform/headless/PictureFile.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr std::int64_t kMaxFrames = 100000000;
constexpr double kMaxSeconds = 1000000;

bool ParseInt(const std::string& text, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (text.empty() || text.size() > 12) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    const std::int64_t value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty() || text.size() > 20) return false;
    for (const char c : text)
        if ((c < '0' || c > '9') && c != '.') return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !(value > 0) || value > kMaxSeconds) return false;
    out = value;
    return true;
}

// "1280x720"
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    std::int64_t w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), 320, 7680, w) || !ParseInt(text.substr(x + 1), 180, 4320, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A message as it goes to standard error: "tarneeb: ", the message on one line (any control
// character that came in from outside written as \xNN, so that it cannot start a line of its own
// or paint the terminal), and the line's end.
void Say(std::ostream& err, std::string_view message) {
    std::string line = "tarneeb: ";
    for (const char c : message) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(u));
            line += escaped;
        } else {
            line += c;
        }
    }
    err << line << "\n";
}

// SDL falls back on its offscreen driver when no display opens, and the game would then play on
// in a window nobody sees, never saying why. Unless the player chose a driver in
// SDL_VIDEODRIVER, the window opens on a desktop (X11; Wayland when WAYLAND_DISPLAY names one) or
// on the console (KMS/DRM), or not at all. Set for the opening of the window only.
class OnlyRealDisplays {
public:
    OnlyRealDisplays() {
        const char* chosen = std::getenv(kVariable);
        if (chosen && *chosen) return;
        if (chosen) before_ = chosen;
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        setenv(kVariable, wayland && *wayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm", 1);
        set_ = true;
    }
    ~OnlyRealDisplays() {
        if (!set_) return;
        if (before_)
            setenv(kVariable, before_->c_str(), 1);
        else
            unsetenv(kVariable);
    }
    OnlyRealDisplays(const OnlyRealDisplays&) = delete;
    OnlyRealDisplays& operator=(const OnlyRealDisplays&) = delete;

private:
    static constexpr const char* kVariable = "SDL_VIDEODRIVER";
    bool set_ = false;
    std::optional<std::string> before_;
};

// The three scenes, with the configured values handed to the scenes that use them. The menu
// opens on the settings, statistics or keys screen when --scene asked for one.
void RegisterScenes(const AppSettings& settings, const std::string& scene) {
    RegisterStartScene(StartSceneSettings{.pushAppId = settings.pushAppId});
    MenuSceneSettings menu{.rateUrl = settings.rateUrl, .otherGameUrl = settings.otherGameUrl};
    if (scene == "settings" || scene == "statistics" || scene == "keys") menu.firstScreen = scene;
    RegisterMenuScene(menu);
    RegisterGameScene();
}

// The scene --scene names: the settings, statistics and keys screens are the menu's.
std::string FirstScene(const std::string& scene) {
    return scene == "settings" || scene == "statistics" || scene == "keys" ? "menu" : scene;
}

// What lasts between runs: the data folder of --data-dir, else the default one of the
// environment; without either, nothing is kept (one line in the debug log).
void OpenStore(const App::Options& o, const AppSettings::Lookup& environment) {
    std::string folder = o.dataDir;
    if (folder.empty()) folder = DataFolder::DefaultPath(environment);
    if (folder.empty())
        Debug::Log("no data folder (neither XDG_DATA_HOME nor HOME is set): settings and statistics last for this run only");
    GameStore::Current().Open(folder);
}

// Writes a line to the debug log whenever another scene is on show.
class SceneWatch {
public:
    void Check(const Engine& engine) {
        if (engine.scene().name() == shown_) return;
        shown_ = engine.scene().name();
        Debug::Log("scene " + shown_);
    }

private:
    std::string shown_;
};

}  // namespace

std::string App::Usage() {
    return std::string(
               "usage: tarneeb [--windowed | --fullscreen] [--size WxH] [settings]\n"
               "       tarneeb --headless (--frames N | --seconds S) [--size WxH] [--screenshot FILE] [settings]\n"
               "\n"
               "Plays Tarneeb: you and your computer partner against two computer players.\n"
               "The game opens in its start scene; touch or click to go on to the menu.\n"
               "\n"
               "  --windowed            play in a window (the default)\n"
               "  --fullscreen          play on the whole screen\n"
               "  --size WxH            the window's size (default 1280x720, fitted to the screen);\n"
               "                        headless: the picture's size in pixels (default 1920x1080)\n"
               "  --headless            run without a window or sound, for tests and pictures\n"
               "  --frames N            headless: run N frames (60 a second of game time)\n"
               "  --seconds S           headless: run S seconds of game time\n"
               "  --screenshot FILE     headless: save the last frame as a PNG picture\n"
               "  --scene NAME          open start (default), menu or game; settings, statistics or\n"
               "                        keys open the menu on that screen\n"
               "  --data-dir DIR        keep the settings and statistics in DIR (default:\n"
               "                        $XDG_DATA_HOME/tarneeb, else ~/.local/share/tarneeb)\n"
               "  --verbose             print the game's debug log on standard error\n"
               "  --quiet               print only what stops the game (the default)\n"
               "  --help                show this text\n"
               "\n"
               "Settings (each flag overrides its environment variable):\n") +
           AppSettings::Usage() +
           "\n"
           "Exit status: 0 done, 1 the game could not start (no display, no font), 2 bad arguments.\n";
}

std::optional<App::Options> App::Parse(const std::vector<std::string>& args, const AppSettings::Lookup& environment,
                                       std::string& error) {
    Options o;
    for (const std::string& flag : args) {
        if (flag == "--help" || flag == "-h") {  // help, whatever else is wrong
            o.help = true;
            return o;
        }
    }
    // The settings' flags are checked as they come and taken after the environment, which
    // they override: a variable whose flag is given is not read at all.
    std::vector<std::pair<std::string, std::string>> settingFlags;
    bool windowed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--windowed") {
            windowed = true;
            o.fullscreen = false;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--quiet") {
            o.verbose = false;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, from 320x180 to 7680x4320, not " + AppSettings::Quoted(v);
                return std::nullopt;
            }
            o.sizeGiven = true;
        } else if (flag == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 1, kMaxFrames, o.frames)) {
                error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " +
                        AppSettings::Quoted(v);
                return std::nullopt;
            }
        } else if (flag == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, o.seconds)) {
                error = "--seconds needs a number of seconds above 0, not " + AppSettings::Quoted(v);
                return std::nullopt;
            }
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
        } else if (flag == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene != "start" && o.scene != "menu" && o.scene != "game" && o.scene != "settings" &&
                o.scene != "statistics" && o.scene != "keys") {
                error = "--scene needs start, menu, game, settings, statistics or keys, not " +
                        AppSettings::Quoted(o.scene);
                return std::nullopt;
            }
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder name";
                return std::nullopt;
            }
        } else if (AppSettings::IsFlag(flag)) {
            if (!value(v)) return std::nullopt;
            AppSettings checked;
            error = checked.ApplyFlag(flag, v);
            if (!error.empty()) return std::nullopt;
            settingFlags.emplace_back(flag, v);
        } else {
            error = "unknown argument " + AppSettings::Quoted(flag) + " (try --help)";
            return std::nullopt;
        }
    }
    std::vector<std::string> given;
    for (const auto& [flag, v] : settingFlags) given.push_back(flag);
    error = o.settings.ApplyEnvironment(environment, given);
    if (!error.empty()) return std::nullopt;
    for (const auto& [flag, v] : settingFlags) o.settings.ApplyFlag(flag, v);
    if (o.headless) {
        if (windowed || o.fullscreen) {
            error = "--headless runs without a window: leave out --windowed and --fullscreen";
            return std::nullopt;
        }
        if ((o.frames > 0) == (o.seconds > 0)) {
            error = "--headless needs either --frames N or --seconds S";
            return std::nullopt;
        }
    } else if (o.frames > 0 || o.seconds > 0 || !o.screenshot.empty()) {
        error = "--frames, --seconds and --screenshot go with --headless";
        return std::nullopt;
    }
    return o;
}

int App::Main(const std::vector<std::string>& args, const AppSettings::Lookup& environment, std::ostream& out,
              std::ostream& err) {
    std::string error;
    const std::optional<Options> options = Parse(args, environment, error);
    if (!options) {
        Say(err, error);
        return kBadArguments;
    }
    if (options->help) {
        out << Usage();
        return kDone;
    }
    Debug::SetVerbose(options->verbose);
    OpenStore(*options, environment);
    const int status = options->headless ? RunHeadless(*options, err) : RunWindowed(*options, err);
    GameStore::Current().Open({});  // this run's store goes; nothing more is written
    Debug::SetVerbose(false);
    return status;
}

int App::RunWindowed(const Options& o, std::ostream& err) {
    SdlWindowSettings windowSettings;
    windowSettings.width = o.width;
    windowSettings.height = o.height;
    windowSettings.fullscreen = o.fullscreen;
    windowSettings.releasePixels = true;  // the art is painted once a process and drawn by this window alone
    std::string error;
    std::unique_ptr<SdlWindow> window;
    {
        const OnlyRealDisplays displays;
        window = SdlWindow::Open(windowSettings, error);
    }
    if (!window) {
        Say(err, error);
        return kCannotStart;
    }
    Engine engine;
    SdlAudio audio;  // without an audio device it says so once and the game plays silently
    SdlDevice device;
    engine.SetAudioOutput(&audio);
    Device::SetBackend(&device);
    RegisterScenes(o.settings, o.scene);
    engine.LoadScene(FirstScene(o.scene));

    SceneWatch watch;
    window->Attach(engine);
    window->SetAudio(&audio);
    while (window->Step()) watch.Check(engine);
    window->Detach();
    Debug::Log("window: " + std::to_string(window->framesRun()) + " frames run, " +
               std::to_string(window->framesPresented()) + " drawn; asleep " + std::to_string(window->sleeps()) +
               " times, " + std::to_string(static_cast<int>(window->secondsAsleep())) + " s in all");

    Device::SetBackend(nullptr);
    engine.SetAudioOutput(nullptr);
    return kDone;
}

int App::RunHeadless(const Options& o, std::ostream& err) {
    std::optional<PictureFile> picture;
    if (!o.screenshot.empty()) {
        picture.emplace(o.screenshot);
        if (const std::string error = picture->Prepare(); !error.empty()) {
            Say(err, error);
            return kCannotStart;
        }
    }
    Engine engine;
    if (o.sizeGiven) engine.SetScreenSize(o.width, o.height);  // the picture's size, and what the table is laid out for
    std::unique_ptr<OffscreenCapture> capture;
    try {
        // Also the text rasteriser the art is painted with; frames are drawn only for the picture.
        capture = std::make_unique<OffscreenCapture>(engine);
    } catch (const FontSet::Unavailable& e) {
        Say(err, e.what());
        return kCannotStart;
    }
    HeadlessDevice device;
    Device::SetBackend(&device);
    RegisterScenes(o.settings, o.scene);
    engine.LoadScene(FirstScene(o.scene));

    HeadlessDriver driver(engine);
    SceneWatch watch;
    const double end = o.seconds - 1e-9;
    for (std::int64_t frame = 0; !engine.quitRequested(); ++frame) {
        if (o.frames > 0 ? frame >= o.frames : engine.time() >= end) break;
        engine.RunFrame(driver.step());
        watch.Check(engine);
    }

    int status = kDone;
    if (picture) {
        capture->DrawNow(engine.scene());
        std::vector<unsigned char> png;
        std::string error = capture->EncodePng(png);
        if (!error.empty())
            error = "the picture could not be made: " + error;
        else
            error = picture->Write(png);  // whole or not at all; also to a device such as /dev/full
        if (!error.empty()) {
            Say(err, error);
            status = kCannotStart;
        }
    }
    Device::SetBackend(nullptr);
    return status;
}
