// TextRasterizer: paints a line of text into a new texture, for the art our own code makes at
// start-up (card indices, suit symbols, the +1 sign). The window and the headless backends
// install one (DejaVu Sans through SDL_ttf); without one, Render answers null and the art falls
// back to shapes only.
#pragma once

#include <memory>
#include <string_view>

#include "Color.h"
#include "Texture.h"

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    /// The text (UTF-8, drawn left to right as given) at `pixelHeight`, in `color` on transparent.
    virtual std::shared_ptr<Texture> Render(std::string_view text, int pixelHeight, Color color, bool bold) = 0;

    /// The installed rasteriser, or null.
    static TextRasterizer* instance() { return instance_; }
    static void Install(TextRasterizer* rasterizer) { instance_ = rasterizer; }

private:
    static inline TextRasterizer* instance_ = nullptr;
};
