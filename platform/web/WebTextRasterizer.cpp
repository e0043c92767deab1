/*
 * Measures a text on the page, makes a texture of that size and has the page paint straight into
 * its pixels. The measuring must come first, because the texture's width depends on it.
 */
#include "WebTextRasterizer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// clang-format off
EM_JS(double, page_measure, (const char* text, int length, int lineHeight, int bold), {
    return TarneebPage.measure(UTF8ToString(text, length), lineHeight, bold !== 0);
});
EM_JS(void, page_rasterize, (const char* text, int length, int lineHeight, int bold, int r, int g, int b, int a,
                             int width, int height, std::uint32_t* into), {
    TarneebPage.rasterize(UTF8ToString(text, length), lineHeight, bold !== 0, r, g, b, a, width, height, into);
});
// clang-format on

int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::shared_ptr<Texture> WebTextRasterizer::Render(std::string_view text, int pixelHeight, Color color, bool bold) {
    if (text.empty() || pixelHeight < 2) return nullptr;
    const int length = static_cast<int>(text.size());
    const double measured = page_measure(text.data(), length, pixelHeight, bold);
    // Rounded up so that a part of a pixel still gets a column: 40.2 becomes 41.
    const int width = static_cast<int>(std::ceil(measured));
    // Each newline adds a line, even at the end: "a\n" at height 20 makes a texture 40 high.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (width <= 0) return nullptr;
    auto texture = std::make_shared<Texture>(width, pixelHeight * lines);
    // The page gets the address of the pixels, so the texture must already have its full size.
    // Colour parts are clamped and rounded: 0.5 becomes 128.
    page_rasterize(text.data(), length, pixelHeight, bold, Channel(color.r), Channel(color.g), Channel(color.b),
                   Channel(color.a), texture->width, texture->height, texture->pixels.data());
    return texture;
}
