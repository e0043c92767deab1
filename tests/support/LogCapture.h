// LogCapture: collects the game's debug and error lines while it lives, for assertions on the
// game's own log lines. Restores the default sink when it goes.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Debug.h"

class LogCapture {
public:
    LogCapture() {
        Debug::SetSink([this](Debug::Level level, std::string_view line) {
            (level == Debug::Level::Log ? logs : errors).emplace_back(line);
        });
    }
    ~LogCapture() { Debug::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// How many debug lines equal `line` exactly.
    int count(const std::string& line) const {
        return static_cast<int>(std::count(logs.begin(), logs.end(), line));
    }
    void clear() {
        logs.clear();
        errors.clear();
    }

    std::vector<std::string> logs;
    std::vector<std::string> errors;
};
