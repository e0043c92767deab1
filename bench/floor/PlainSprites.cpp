// The floor under the game's frame while a set animates: a plain SDL program drawing what such a
// frame draws, the felt and 24 card-sized sprites moving across it, every frame, in a 1280 x 720
// window with the game's window flags, renderer choice and frame cap (60 a second). It prints the
// share of one core it used over the run.
//   tarneeb-floor-sprites [--seconds S]      (default 10)
#include <SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Computes each pixel on the CPU through `colour`, row by row, and uploads them once, so per-frame
// work is only copying the finished texture. Returns null if SDL can't create the texture;
// otherwise the caller must destroy it.
SDL_Texture* TextureOf(SDL_Renderer* renderer, int w, int h, std::uint32_t (*colour)(int x, int y, int w, int h)) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                colour(x, y, w, h);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
        // The pitch is in bytes: rows are packed with no padding, four bytes to a pixel.
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
}

// Green falls with the squared distance from the centre and stays within 40 to 125, so it fits its
// byte. At 960 x 540 the centre gives 40 + 255 / 3 = 125, and the top left corner 303300 / 1920 =
// 157, so 40 + 98 / 3 = 72.
std::uint32_t FeltColour(int x, int y, int w, int h) {
    const int dx = x - w / 2, dy = y - h / 2;
    const std::uint32_t g = static_cast<std::uint32_t>(40 + (255 - std::min(255, (dx * dx + dy * dy) / (w * 2))) / 3);
    return 0xff000000u | (g << 8) | (g / 4);
}

/// A card: white with a soft, transparent rim and a red mark, so that drawing it blends.
std::uint32_t CardColour(int x, int y, int w, int h) {
    const int rim = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
    // Alpha climbs 0, 64, 128, 192 over the four outermost pixels; a fifth step would be 256, too
    // big for its byte, hence the fixed 255.
    const std::uint32_t alpha = rim >= 4 ? 255u : static_cast<std::uint32_t>(64 * rim);
    const bool mark = std::abs(x - w / 2) + std::abs(y - h / 2) < w / 5;
    const std::uint32_t rgb = mark ? 0xc02030u : 0xf4f1e8u;
    return (alpha << 24) | rgb;
}

// User and system time of the whole process, all threads together; only the difference between two
// calls is of use.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: tarneeb-floor-sprites [--seconds S]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarneeb-floor-sprites: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tarneeb floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                    : nullptr;
    // Without an accelerated renderer the software one has no vsync asked for, and the delay at
    // the loop's end alone paces the frames.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "tarneeb-floor-sprites: no window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* felt = TextureOf(renderer, 960, 540, FeltColour);
    SDL_Texture* card = TextureOf(renderer, 100, 140, CardColour);
    if (!felt || !card) return 1;

    // Read after the textures are made, so that start-up and painting stay out of the share.
    const double cpu0 = CpuSeconds();
    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    const double frame = 1.0 / 60.0;
    long frames = 0;
    for (bool running = true; running;) {
        const Uint64 began = SDL_GetPerformanceCounter();
        const double t = static_cast<double>(began - start) / static_cast<double>(freq);
        if (t >= seconds) break;
        SDL_Event e;
        // A quit still lets this frame be drawn and the figures be printed, over the shorter time.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, felt, nullptr, nullptr);
        // Thirteen cards of a hand along the bottom, and eleven flying between the seats.
        for (int i = 0; i < 24; ++i) {
            SDL_Rect r{0, 0, 100, 140};
            if (i < 13) {
                // Cards 60 apart and 100 wide overlap by 40; the last begins at 970.
                r.x = 250 + i * 60;
                r.y = 560 + static_cast<int>(8 * std::sin(t * 3 + i));
            } else {
                const double a = t * 1.5 + i;
                // The centre, 590 by 290, is that of a 100 x 140 card in 1280 x 720. The factor
                // 1.3 keeps x and y out of step, so the paths are no plain ellipse.
                r.x = 590 + static_cast<int>(380 * std::cos(a));
                r.y = 290 + static_cast<int>(200 * std::sin(a * 1.3));
            }
            SDL_RenderCopy(renderer, card, nullptr, &r);
        }
        SDL_RenderPresent(renderer);
        ++frames;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - began) / static_cast<double>(freq);
        // Sleeps only what drawing and any vsync wait left of the frame, cut to whole
        // milliseconds: 5 ms spent gives 11. The test also keeps a negative value out of the
        // unsigned conversion.
        if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    }
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    std::printf("cpu %.1f %% of one core over %.1f s, %ld frames\n", 100.0 * (CpuSeconds() - cpu0) / wall, wall, frames);
    // Textures go before their renderer, since destroying it frees them too.
    SDL_DestroyTexture(card);
    SDL_DestroyTexture(felt);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
