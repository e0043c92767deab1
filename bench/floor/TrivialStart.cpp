// The floor under the game's start-up: the least an SDL program does to show a picture. In a
// window (the game's window flags and renderer choice) it opens a 1280 x 720 window, makes one
// 960 x 540 texture from pixels it computes, draws it and presents the frame; headless (--headless,
// as `tarneeb --headless --frames 1`) it draws the same into a 1920 x 1080 image with SDL's
// software renderer. Then it ends, or, with --seconds S, keeps the window open for S seconds
// (for its peak memory beside the game's).
//   tarneeb-floor-start [--headless] [--seconds S]
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

/// A felt-like picture: a green gradient, darker towards the rim, in integer arithmetic.
std::vector<std::uint32_t> Felt(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 2, dy = y - h / 2;
            const int shade = 255 - std::min(255, (dx * dx + dy * dy) / (w * 2));
            const std::uint32_t g = static_cast<std::uint32_t>(40 + shade / 3);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                0xff000000u | (g << 8) | (g / 4);
        }
    return pixels;
}

int Fail(const char* what) {
    std::fprintf(stderr, "tarneeb-floor-start: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: tarneeb-floor-start [--headless] [--seconds S]\n");
            return 2;
        }
    }
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("no video");
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* image = nullptr;
    if (headless) {
        image = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!image) return Fail("no image");
        renderer = SDL_CreateSoftwareRenderer(image);
    } else {
        window = SDL_CreateWindow("Tarneeb floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) return Fail("no window");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return Fail("no renderer");
    const int w = 960, h = 540;
    const std::vector<std::uint32_t> felt = Felt(w, h);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return Fail("no texture");
    SDL_UpdateTexture(texture, nullptr, felt.data(), w * 4);
    const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    do {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) seconds = 0;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (seconds > 0) SDL_Delay(16);
    } while (seconds > 0 && SDL_GetPerformanceCounter() < end);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    if (image) SDL_FreeSurface(image);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
