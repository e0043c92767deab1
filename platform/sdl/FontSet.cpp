/*
 * Turns text into white SDL surfaces at a wanted line height, keeping opened fonts for reuse. The
 * constructor opens the regular and bold fonts at one reference size and measures how much line
 * height a point gives. At uses that ratio to choose a point size and finds or opens the font, and
 * RenderWhite draws line by line with it and stacks the lines into one block. SDL_ttf is started
 * and shut down with the object, so its fonts must not be used after it is gone.
 */
#include "FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Debug.h"

namespace {
constexpr int kReferencePoints = 100;  // the size at which each font's line height is measured
constexpr std::size_t kMaxFonts = 24;  // sizes kept open at once
}  // namespace

FontSet::FontSet() : FontSet(Paths{}) {}

FontSet::FontSet(const Paths& paths) : paths_(paths) {
    if (TTF_Init() != 0) throw Unavailable(std::string("SDL_ttf could not start: ") + TTF_GetError());
    const std::string* files[2] = {&paths_.regular, &paths_.bold};
    for (int bold = 0; bold < 2; ++bold) {
        TTF_Font* font = TTF_OpenFont(files[bold]->c_str(), kReferencePoints);
        if (!font) {
            // Copied before the clean-up, as later SDL_ttf calls may replace the error text. The
            // clean-up is done by hand because a constructor that throws gets no destructor call.
            const std::string why = TTF_GetError();
            for (auto& entry : fonts_) TTF_CloseFont(entry.second);
            TTF_Quit();
            throw Unavailable("cannot open the font " + *files[bold] + " (" + why +
                              "); install the Debian package fonts-dejavu-core");
        }
        lineSkipPerPoint_[bold] = static_cast<float>(TTF_FontLineSkip(font)) / kReferencePoints;
        fonts_[{bold != 0, kReferencePoints}] = font;
    }
}

FontSet::~FontSet() {
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    TTF_Quit();
}

// The set keeps ownership of the font, and a later call may close it, so callers should not hold
// on to the pointer. A failed open is not stored; the next call tries again.
TTF_Font* FontSet::At(bool bold, int lineHeight) {
    const float perPoint = lineSkipPerPoint_[bold ? 1 : 0];
    // If a font measures 117 pixels at 100 points, the ratio is 1.17 and a line height of 35 gives
    // 29.9, rounded to 30 points. Tiny heights are held at 1 point.
    const int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(lineHeight) / perPoint)));
    const auto key = std::make_pair(bold, points);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    // When full, everything but the two reference fonts is closed at once: 24 open fonts drop to 2
    // before the new one is added.
    if (fonts_.size() >= kMaxFonts) {
        for (auto it = fonts_.begin(); it != fonts_.end();) {
            if (it->first.second == kReferencePoints) {
                ++it;
            } else {
                TTF_CloseFont(it->second);
                it = fonts_.erase(it);
            }
        }
    }
    TTF_Font* font = TTF_OpenFont((bold ? paths_.bold : paths_.regular).c_str(), points);
    if (!font) {
        Debug::LogError("the font could not be opened at " + std::to_string(points) + " points: " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

// The caller must free the returned surface. It is null for empty text, a line height below 2, a
// font that cannot be opened, or when no line gives a visible width.
SDL_Surface* FontSet::RenderWhite(std::string_view text, int lineHeight, bool bold, Align align) {
    if (text.empty() || lineHeight < 2) return nullptr;
    TTF_Font* font = At(bold, lineHeight);
    if (!font) return nullptr;
    const int lineSkip = TTF_FontLineSkip(font);

    std::vector<SDL_Surface*> lines;
    int width = 0;
    while (true) {
        const std::size_t cut = text.find('\n');
        const std::string line(text.substr(0, cut));
        SDL_Surface* surface = nullptr;
        if (!line.empty()) {
            surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface) Debug::LogError(std::string("a line of text could not be drawn: ") + TTF_GetError());
        }
        if (surface) width = std::max(width, surface->w);
        // Empty and failed lines are stored as null so that they still take up their row: "a\n\nb"
        // makes a block three lines high.
        lines.push_back(surface);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }

    SDL_Surface* block = nullptr;
    if (width > 0 && lines.size() == 1) {
        block = lines[0];
        // Ownership passes to the caller without a copy; the null keeps the loop at the end from
        // freeing it.
        lines[0] = nullptr;
    } else if (width > 0) {
        block = SDL_CreateRGBSurfaceWithFormat(0, width, lineSkip * static_cast<int>(lines.size()), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
        if (block) {
            SDL_FillRect(block, nullptr, 0);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                SDL_Surface* line = lines[i];
                if (!line) continue;
                int x = 0;
                // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when set
                // right.
                if (align == Align::Center) x = (width - line->w) / 2;
                if (align == Align::Right) x = width - line->w;
                SDL_Rect to{x, lineSkip * static_cast<int>(i), line->w, line->h};
                // Copies colour and alpha unchanged. Blending onto the transparent block would
                // darken the soft edges of the white letters.
                SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(line, nullptr, block, &to);
            }
        }
    }
    for (SDL_Surface* line : lines)
        if (line) SDL_FreeSurface(line);
    return block;
}
