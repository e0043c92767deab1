// ProcessMemory: what this process holds in memory, read for the soak tests: the resident set
// from /proc/self/statm, and the heap bytes the program holds right now (the sanitizer
// allocator's count in an AddressSanitizer build, glibc's count otherwise). Reads only.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>

// AddressSanitizer's allocator counts the bytes handed out and not yet freed; declared weak so
// that a build without the sanitizer links and falls back to glibc's figures.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

class ProcessMemory {
public:
    /// The resident set size in bytes; 0 when /proc cannot be read.
    static std::int64_t ResidentBytes() {
        std::ifstream statm("/proc/self/statm");
        std::int64_t size = 0, resident = 0;
        if (!(statm >> size >> resident)) return 0;
        return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
    }

    /// The heap bytes in use by the program (allocated and not yet freed).
    static std::int64_t HeapBytesInUse() {
        if (&__sanitizer_get_current_allocated_bytes != nullptr)
            return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
        const struct mallinfo2 info = mallinfo2();
        return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    }

    /// Whether the heap figure comes from the sanitizer allocator.
    static bool SanitizerCounts() { return &__sanitizer_get_current_allocated_bytes != nullptr; }
};
