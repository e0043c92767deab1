// Texture: a picture our own code painted (card faces, avatars, banners): RGBA pixels in rows
// from the top. Textures are immutable once shared; a backend uploads each one to the screen
// once, keyed by its id.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Texture {
    Texture(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height, 0u) {}

    /// A process-unique id, so a backend can cache what it made of the texture.
    const std::uint64_t id = NextId();
    const int width;
    const int height;
    /// 0xRRGGBBAA, row by row from the top left.
    std::vector<std::uint32_t> pixels;

private:
    static std::uint64_t NextId() {
        static std::uint64_t next = 1;
        return next++;
    }
};

/// A numbered set of pictures; a sprite shows the one at its sprite index.
struct SpriteCollection {
    std::vector<std::shared_ptr<const Texture>> sprites;
};
