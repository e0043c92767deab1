/*
 * Has the fonts draw the text in white, then multiplies each pixel by the wanted colour into a new
 * texture.
 */
#include "SdlTextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// The clamp keeps the result within 0 to 255, one byte when packed: 255 by 0.5 gives 128.
std::uint32_t Scaled(Uint8 channel, float by) {
    return static_cast<std::uint32_t>(std::lround(channel * std::clamp(by, 0.0f, 1.0f)));
}
}  // namespace

std::shared_ptr<Texture> SdlTextRasterizer::Render(std::string_view text, int pixelHeight, Color color, bool bold) {
    SDL_Surface* white = fonts_.RenderWhite(text, pixelHeight, bold, FontSet::Align::Left);
    if (!white) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(white);
    if (!argb) return nullptr;
    auto texture = std::make_shared<Texture>(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch counts bytes and may include padding, so the row offset is added before the
        // cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], argb->format, &r, &g, &b, &a);
            // Red goes in the top byte and alpha in the lowest, unlike the ARGB source.
            texture->pixels[static_cast<std::size_t>(y) * argb->w + x] =
                (Scaled(r, color.r) << 24) | (Scaled(g, color.g) << 16) | (Scaled(b, color.b) << 8) | Scaled(a, color.a);
        }
    }
    SDL_FreeSurface(argb);
    return texture;
}
