// Debug: the game's two logs, the debug log and the error log, as plain lines.
// The app writes both to standard error; tests and tools replace the sink to capture
// or silence them. Process-wide; single-threaded like the rest of the game.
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

    /// Replaces where lines go; an empty sink restores the default (standard error).
    static void SetSink(Sink sink);
    /// Silences the debug log of the default sink (the error log still shows).
    static void SetQuiet(bool quiet);
};
