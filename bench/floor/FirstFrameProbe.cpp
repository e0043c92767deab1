// Loaded into a program (LD_PRELOAD) to time its first visible frame: at the first present of a
// frame that is not all black, it prints the milliseconds since FIRST_FRAME_T0 (the launcher's
// wall clock at exec, in seconds with a fraction, as bash's EPOCHREALTIME) to standard error as
// "first visible frame after N ms", and ends the program at once. Frames that are mostly black
// (a cleared window before anything is painted) do not count.
#include <SDL.h>

#include <dlfcn.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool Painted(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return true;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return true;  // cannot read it back: count the frame
    std::size_t lit = 0, seen = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 97, ++seen)
        if ((pixels[i] & 0xf0f0f0u) != 0) ++lit;
    return lit * 4 > seen;  // a quarter of the picture shows something
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (Painted(renderer)) {
        timeval now{};
        gettimeofday(&now, nullptr);
        const char* t0 = std::getenv("FIRST_FRAME_T0");
        const double start = t0 ? std::atof(t0) : 0.0;
        const double ms = (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1e6 - start) * 1000.0;
        real(renderer);
        std::fprintf(stderr, "first visible frame after %.1f ms\n", ms);
        std::fflush(stderr);
        _exit(0);
    }
    real(renderer);
}
