// Debug: the game's two logs, the debug log and the error log, as plain lines.
// By default the debug log goes nowhere and the error log to standard error: a normal run of
// the game prints nothing but the faults a player should hear of. The app's --verbose sends the
// debug log to standard error too; tests and tools replace the sink to capture or silence
// both. Process-wide; single-threaded like the rest of the game.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class Debug {
public:
    enum class Level { Log, Error };
    using Sink = std::function<void(Level, std::string_view line)>;

    /// Writes one line to the debug log.
    static void Log(std::string_view line);
    /// Writes one line to the error log.
    static void LogError(std::string_view line);

    /// Replaces where lines go; an empty sink restores the default (standard error, the debug
    /// log only when verbose).
    static void SetSink(Sink sink);
    /// Whether the default sink also writes the debug log to standard error (off at start).
    static void SetVerbose(bool verbose);
};
