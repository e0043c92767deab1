// FontSet: the game's fonts, DejaVu Sans regular and bold, opened through SDL_ttf at the sizes
// asked for, and the one place text is turned into pixels. The scene renderer and the text
// rasteriser each own one. Text is drawn left to right as given: Arabic arrives shaped.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

class FontSet {
public:
    /// Thrown by the constructor when a font file cannot be opened.
    struct Unavailable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct Paths {
        std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    };
    enum class Align { Left, Center, Right };

    /// Opens both fonts at once; throws Unavailable, naming the Debian package
    /// fonts-dejavu-core, when either cannot be opened.
    FontSet();
    explicit FontSet(const Paths& paths);
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    ~FontSet();

    /// `text` (UTF-8) in white on transparent, `lineHeight` pixels a line: split at '\n', the
    /// lines stacked and each aligned within the block. Null when nothing would show (empty
    /// text, a size under 2 pixels, or an error, which is logged). The caller frees the surface.
    SDL_Surface* RenderWhite(std::string_view text, int lineHeight, bool bold, Align align);

private:
    TTF_Font* At(bool bold, int lineHeight);

    Paths paths_;
    float lineSkipPerPoint_[2] = {1, 1};  // line height in pixels of a one-point font: regular, bold
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;  // by (bold, points)
};
