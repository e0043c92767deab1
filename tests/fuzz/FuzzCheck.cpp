/*
 * Builds one file:line message for a failed check, then throws or aborts by a process-wide flag
 * that starts as abort.
 */
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool throwing = false;
}  // namespace

void FuzzCheck::Fail(const char* file, int line, const std::string& what) {
    const std::string message = std::string(file) + ":" + std::to_string(line) + ": " + what;
    if (throwing) throw Failure(message);
    std::fprintf(stderr, "fuzz check failed: %s\n", message.c_str());
    std::abort();
}

void FuzzCheck::ThrowOnFailure(bool on) { throwing = on; }
