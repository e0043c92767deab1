// App: the `tarneeb` program. It reads the command line and the environment, registers the
// three scenes ("start", "menu", "game") and opens the start scene, either in a real window
// (SDL, with sound when there is an audio device) or headless for a fixed number of frames or
// seconds, optionally saving the last frame as PNG. main() calls Main; the tests call it too.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AppSettings.h"

class App {
public:
    /// What the command line asked for.
    struct Options {
        bool help = false;
        bool headless = false;
        bool fullscreen = false;
        int width = 1280, height = 720;  ///< the window's size, points; headless: the picture's, pixels
        bool sizeGiven = false;          ///< --size was given (headless without it: the table's 1920 x 1080)
        std::int64_t frames = 0;         ///< headless: frames to run (0: not given)
        double seconds = 0;              ///< headless: game-clock seconds to run (0: not given)
        std::string screenshot;          ///< headless: where the last frame goes as PNG
        std::string scene = "start";     ///< the scene to open (also "settings" or "statistics": the menu on that screen)
        std::string dataDir;             ///< --data-dir: where settings and statistics are kept (empty: the default)
        bool verbose = false;            ///< the debug log on standard error too (--verbose)
        AppSettings settings;
    };

    /// Exit statuses.
    static constexpr int kDone = 0;
    static constexpr int kCannotStart = 1;   ///< no display, no font, the screenshot not written
    static constexpr int kBadArguments = 2;  ///< a bad flag or a bad configured value

    /// The --help text.
    static std::string Usage();
    /// The options of `args` (without the program's name) over the environment's settings; null
    /// with one message in `error` when something is wrong.
    static std::optional<Options> Parse(const std::vector<std::string>& args, const AppSettings::Lookup& environment,
                                        std::string& error);
    /// The whole program: parses, then runs until the window closes, the game quits or the
    /// headless run is over. Help goes to `out`, messages to `err`; returns the exit status.
    static int Main(const std::vector<std::string>& args, const AppSettings::Lookup& environment, std::ostream& out,
                    std::ostream& err);

private:
    static int RunWindowed(const Options& options, std::ostream& err);
    static int RunHeadless(const Options& options, std::ostream& err);
};
