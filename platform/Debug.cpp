/*
 * Passes each line to the installed sink, whatever the verbose setting, or without a sink writes
 * it to standard error, where Log lines are dropped unless verbose is on.
 */
#include "Debug.h"

#include <cstdio>

namespace {
Debug::Sink& sink() {
    static Debug::Sink s;
    return s;
}
bool verbose = false;

void emit(Debug::Level level, std::string_view line) {
    if (sink()) {
        sink()(level, line);
        return;
    }
    if (level == Debug::Level::Log && !verbose) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
}  // namespace

void Debug::Log(std::string_view line) { emit(Level::Log, line); }
void Debug::LogError(std::string_view line) { emit(Level::Error, line); }
void Debug::SetSink(Sink s) { sink() = std::move(s); }
void Debug::SetVerbose(bool v) { verbose = v; }
