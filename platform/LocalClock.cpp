#include "LocalClock.h"

#include <chrono>

namespace {
LocalClock::Source& source() {
    static LocalClock::Source s;
    return s;
}
}  // namespace

int LocalClock::Millisecond() {
    if (source()) return source()() % 1000;
    // Time zones shift whole minutes, so the millisecond part of local time is that of UTC.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

void LocalClock::SetSource(Source s) { source() = std::move(s); }
