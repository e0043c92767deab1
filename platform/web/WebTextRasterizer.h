// WebTextRasterizer: paints text into textures for the art our code makes (card indices, suit
// symbols, signs) through the page's canvas, in the web font the renderer draws text meshes in.
// The web loop owns it and installs it while it lives; the font must have loaded first (the page
// starts the game only then).
#pragma once

#include <memory>
#include <string_view>

#include "platform/TextRasterizer.h"

class WebTextRasterizer : public TextRasterizer {
public:
    /// `pixelHeight` is the height of a line; the texture is as wide as the widest line and a
    /// line high for each line. Null for empty text or a size under 2 pixels.
    std::shared_ptr<Texture> Render(std::string_view text, int pixelHeight, Color color, bool bold) override;
};
