/*
 * Draws the engine's scene in software into a memory image and hands that image out as PNG bytes,
 * a PNG file or single pixel colours. Both draw calls meet in Draw, which first brings the image
 * to the engine's screen size and then draws or keeps the last frame. The surface, the SDL
 * renderer on it and the SceneRenderer on that form a chain: built in this order, taken down in
 * reverse. Encoding goes through a small in-memory SDL stream, so a file is touched only once the
 * whole picture exists.
 */
#include "OffscreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "PictureFile.h"
#include "platform/Debug.h"
#include "platform/MessageText.h"
#include "platform/Engine.h"

OffscreenCapture::OffscreenCapture(Engine& engine) : engine_(engine) {
    // Set before anything initialises SDL; an environment variable still wins, as SDL intends.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    MatchScreenSize();
    TextRasterizer::Install(&rasterizer_);
}

OffscreenCapture::~OffscreenCapture() {
    // Uninstalls only its own rasteriser; one that was installed later by someone else stays in
    // place.
    if (TextRasterizer::instance() == &rasterizer_) TextRasterizer::Install(nullptr);
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Does nothing while the size is unchanged, so the image and the scene's textures survive from
// frame to frame. Otherwise the whole chain is rebuilt and the old picture is lost.
void OffscreenCapture::MatchScreenSize() {
    const int width = engine_.screenWidth(), height = engine_.screenHeight();
    if (surface_ && width == width_ && height == height_) return;
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared at once because the creation below can throw, and the destructor would otherwise
    // destroy the same renderer twice.
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("OffscreenCapture: no image of that size: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("OffscreenCapture: no software renderer: ") + SDL_GetError());
    width_ = width;
    height_ = height;
    scene_ = std::make_unique<SceneRenderer>(renderer_);
}

void OffscreenCapture::DrawFrame(const Scene& scene) { Draw(scene, false); }

void OffscreenCapture::DrawNow(const Scene& scene) { Draw(scene, true); }

void OffscreenCapture::Draw(const Scene& scene, bool force) {
    // Must be read before MatchScreenSize, which updates width_ and height_ and would hide the
    // difference. A resized image starts out empty, so it has to be drawn even if the scene is the
    // same.
    const bool resized = engine_.screenWidth() != width_ || engine_.screenHeight() != height_;
    MatchScreenSize();
    // Called on its own line so that it runs in forced draws too; inside the || below it would be
    // skipped whenever `force` is set.
    const bool changed = engine_.TakeChanged();
    if (scene_->DrawIfChanged(scene, width_, height_, force || changed || resized)) {
        SDL_RenderFlush(renderer_);  // the image must hold the frame before anyone reads it
        ++drawn_;
    } else {
        ++skipped_;
    }
}

namespace {

// An SDL stream that collects what is written to it in memory, so that the encoded picture can
// be written to its file with every write checked (SDL's own file stream does not report a
// failure that shows only when the file is closed: a full disk, /dev/full).
struct MemoryStream {
    std::vector<unsigned char>* bytes;
    std::size_t at = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryStream*>(rw->hidden.unknown.data1)->bytes->size());
}

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m->at)
                                                                           : static_cast<Sint64>(m->bytes->size());
    // Only positions before the start are refused. Seeking to 12 in a stream of 10 bytes works,
    // and a following write of 4 grows it to 16 with the two bytes between set to zero.
    if (base + offset < 0) return -1;
    m->at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(m->at);
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    const std::size_t n = size * count;
    if (m->bytes->size() < m->at + n) m->bytes->resize(m->at + n);
    std::memcpy(m->bytes->data() + m->at, data, n);
    m->at += n;
    // SDL expects the number of objects written, not of bytes.
    return count;
}

// Frees the stream object only; the collected bytes stay with the caller.
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::string OffscreenCapture::EncodePng(std::vector<unsigned char>& png) const {
    png.clear();
    if (!surface_) return "there is no picture";
    MemoryStream stream{&png};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return SDL_GetError();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    // Points at a local variable, which is enough because the stream is closed before this method
    // returns.
    rw->hidden.unknown.data1 = &stream;
    // The final 1 makes SDL_image close the stream, which ends in StreamClose, so it is not freed
    // here.
    if (IMG_SavePNG_RW(surface_, rw, 1) != 0) {
        png.clear();
        return IMG_GetError();
    }
    return {};
}

bool OffscreenCapture::SavePng(const std::string& path) const {
    std::vector<unsigned char> png;
    std::string error = EncodePng(png);
    if (error.empty()) error = PictureFile(path).Write(png);
    if (!error.empty()) {
        Debug::LogError("the screenshot " + MessageText::Quoted(path) + " could not be written: " + error);
        return false;
    }
    return true;
}

std::uint32_t OffscreenCapture::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are stepped in bytes by the pitch, since a row may be padded beyond its pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    // Opaque red gives 0xFF0000FF. A fully transparent black pixel gives 0, the same as a point
    // outside the image.
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}
