// SdlTextRasterizer: paints text into textures for the art our code makes (card indices, suit
// symbols, signs), with the same DejaVu fonts the scene renderer draws text meshes in. The
// window and the offscreen capture each own one and install it while they live.
#pragma once

#include <memory>
#include <string_view>

#include "platform/TextRasterizer.h"
#include "FontSet.h"

class SdlTextRasterizer : public TextRasterizer {
public:
    /// Throws FontSet::Unavailable when the fonts are missing.
    SdlTextRasterizer() = default;

    /// `pixelHeight` is the height of a line; the texture is as wide as the text and one line
    /// high (more for text with '\n'). Null for empty text.
    std::shared_ptr<Texture> Render(std::string_view text, int pixelHeight, Color color, bool bold) override;

private:
    FontSet fonts_;
};
