#include "App.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "GameScene.h"
#include "MenuScene.h"
#include "StartScene.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/OffscreenCapture.h"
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

// The three scenes, with the configured values handed to the scenes that use them.
void RegisterScenes(const AppSettings& settings) {
    RegisterStartScene(StartSceneSettings{.pushAppId = settings.pushAppId});
    RegisterMenuScene(MenuSceneSettings{.rateUrl = settings.rateUrl, .otherGameUrl = settings.otherGameUrl});
    RegisterGameScene();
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
               "       tarneeb --headless (--frames N | --seconds S) [--screenshot FILE] [settings]\n"
               "\n"
               "Plays Tarneeb: you and your computer partner against two computer players.\n"
               "The game opens in its start scene; touch or click to go on to the menu.\n"
               "\n"
               "  --windowed            play in a window (the default)\n"
               "  --fullscreen          play on the whole screen\n"
               "  --size WxH            the window's size in pixels (default 1280x720)\n"
               "  --headless            run without a window or sound, for tests and pictures\n"
               "  --frames N            headless: run N frames (60 a second of game time)\n"
               "  --seconds S           headless: run S seconds of game time\n"
               "  --screenshot FILE     headless: save the last frame as a PNG picture\n"
               "  --scene NAME          open start (default), menu or game\n"
               "  --quiet               do not print the debug log\n"
               "  --help                show this text\n"
               "\n"
               "Settings (each overrides its environment variable, which overrides the default):\n") +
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
    error = o.settings.ApplyEnvironment(environment);
    if (!error.empty()) return std::nullopt;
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
            o.quiet = true;
        } else if (flag == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, from 320x180 to 7680x4320, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 1, kMaxFrames, o.frames)) {
                error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, o.seconds)) {
                error = "--seconds needs a number of seconds above 0, not \"" + v + "\"";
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
            if (o.scene != "start" && o.scene != "menu" && o.scene != "game") {
                error = "--scene needs start, menu or game, not \"" + o.scene + "\"";
                return std::nullopt;
            }
        } else if (AppSettings::IsFlag(flag)) {
            if (!value(v)) return std::nullopt;
            error = o.settings.ApplyFlag(flag, v);
            if (!error.empty()) return std::nullopt;
        } else {
            error = "unknown argument \"" + flag + "\" (try --help)";
            return std::nullopt;
        }
    }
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
        err << "tarneeb: " << error << "\n";
        return kBadArguments;
    }
    if (options->help) {
        out << Usage();
        return kDone;
    }
    Debug::SetQuiet(options->quiet);
    const int status = options->headless ? RunHeadless(*options, err) : RunWindowed(*options, err);
    Debug::SetQuiet(false);
    return status;
}

int App::RunWindowed(const Options& o, std::ostream& err) {
    SdlWindowSettings windowSettings;
    windowSettings.width = o.width;
    windowSettings.height = o.height;
    windowSettings.fullscreen = o.fullscreen;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(windowSettings, error);
    if (!window) {
        err << "tarneeb: " << error << "\n";
        return kCannotStart;
    }
    Engine engine;
    SdlAudio audio;  // without an audio device it says so once and the game plays silently
    SdlDevice device;
    engine.SetAudioOutput(&audio);
    Device::SetBackend(&device);
    RegisterScenes(o.settings);
    engine.LoadScene(o.scene);

    SceneWatch watch;
    window->Attach(engine);
    while (window->Step()) watch.Check(engine);
    window->Detach();

    Device::SetBackend(nullptr);
    engine.SetAudioOutput(nullptr);
    return kDone;
}

int App::RunHeadless(const Options& o, std::ostream& err) {
    Engine engine;
    std::unique_ptr<OffscreenCapture> capture;
    try {
        // Also the text rasteriser the art is painted with; frames are drawn only for the picture.
        capture = std::make_unique<OffscreenCapture>(engine);
    } catch (const FontSet::Unavailable& e) {
        err << "tarneeb: " << e.what() << "\n";
        return kCannotStart;
    }
    HeadlessDevice device;
    Device::SetBackend(&device);
    RegisterScenes(o.settings);
    engine.LoadScene(o.scene);

    HeadlessDriver driver(engine);
    SceneWatch watch;
    const double end = o.seconds - 1e-9;
    for (std::int64_t frame = 0; !engine.quitRequested(); ++frame) {
        if (o.frames > 0 ? frame >= o.frames : engine.time() >= end) break;
        engine.RunFrame(driver.step());
        watch.Check(engine);
    }

    int status = kDone;
    if (!o.screenshot.empty()) {
        capture->DrawNow(engine.scene());
        if (!capture->SavePng(o.screenshot)) {
            err << "tarneeb: the picture could not be written to " << o.screenshot << "\n";
            status = kCannotStart;
        }
    }
    Device::SetBackend(nullptr);
    return status;
}
