// Texture: a picture our own code painted (card faces, avatars, banners): RGBA pixels in rows
// from the top. Textures are immutable once shared; a backend uploads each one to the screen
// once, keyed by its id.
//
// Releasing the pixels. Once a backend has made its own copy of a picture (a texture on the
// graphics card, an image in the browser), the pixel array is a second copy of the same picture.
// The backend may then call ReleasePixels(): the pixels are freed, while id, width and height
// stay. From then on the backend's upload is the only copy, so a backend that releases keeps
// that upload as long as it may draw the picture again (it cannot make it anew), and code that
// reads pixels does so only for pictures no releasing backend has drawn (the headless capture
// never releases, so tests and screenshots read them as before).
//
// SpriteCollection: a numbered set of pictures, either given at once or painted one by one on
// first need, so that a scene pays only for the pictures the player is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct Texture {
    Texture(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height, 0u) {}

    /// A process-unique id, so a backend can cache what it made of the texture.
    const std::uint64_t id = NextId();
    const int width;
    const int height;
    /// 0xRRGGBBAA, row by row from the top left; empty once released.
    mutable std::vector<std::uint32_t> pixels;

    /// Whether ReleasePixels has been called.
    bool released() const { return released_; }
    /// Frees the pixels (see the top of this header): only a backend that holds its own upload
    /// of the picture calls it, right after uploading.
    void ReleasePixels() const {
        std::vector<std::uint32_t>().swap(pixels);
        released_ = true;
    }

private:
    static std::uint64_t NextId() {
        static std::uint64_t next = 1;
        return next++;
    }
    mutable bool released_ = false;
};

/// A numbered set of pictures; a sprite shows the one at its sprite index. Its pictures are
/// either given in `sprites`, or painted by `paint` the first time each one is asked for (at()),
/// in the frame that first draws it: the picture is there before that frame is shown.
struct SpriteCollection {
    using Paint = std::function<std::shared_ptr<const Texture>(int index)>;

    SpriteCollection() = default;
    explicit SpriteCollection(std::vector<std::shared_ptr<const Texture>> pictures) : sprites(std::move(pictures)) {}
    /// `count` pictures, picture i painted by paint(i) on first need.
    SpriteCollection(int count, Paint paint) : sprites(std::size_t(count)), paint_(std::move(paint)) {}

    int size() const { return int(sprites.size()); }
    /// Picture `index`, painted now if this is its first need; null outside the collection.
    const std::shared_ptr<const Texture>& at(int index) const {
        static const std::shared_ptr<const Texture> kNone;
        if (index < 0 || index >= size()) return kNone;
        std::shared_ptr<const Texture>& picture = sprites[std::size_t(index)];
        if (!picture && paint_) picture = paint_(index);
        return picture;
    }
    /// Whether picture `index` exists without painting it now.
    bool painted(int index) const { return index >= 0 && index < size() && sprites[std::size_t(index)]; }

    /// The pictures; in a collection that paints on first need, null until painted.
    mutable std::vector<std::shared_ptr<const Texture>> sprites;

private:
    Paint paint_;
};
