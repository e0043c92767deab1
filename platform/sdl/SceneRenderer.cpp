#include "SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Debug.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/Texture.h"

namespace {

constexpr std::int64_t kKeepUnused = 600;  // frames a texture survives without being shown
// Prepared pictures: how many drawn frames one survives unused, and how much they may hold in
// all (a window dragged to many sizes must not pile up a felt at each).
constexpr int kKeepPrepared = 120;
constexpr std::size_t kPreparedBudget = std::size_t{64} << 20;

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontSet::Paths& fonts)
    : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    targets_ = known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    SDL_AddEventWatch(&SceneRenderer::WatchReset, this);
}

int SceneRenderer::WatchReset(void* self, SDL_Event* event) {
    // Where the graphics card's textures can be lost (a device reset), the kept frame is gone:
    // the next frame is drawn whole.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SceneRenderer*>(self)->frameValid_ = false;
    return 0;
}

SceneRenderer::~SceneRenderer() {
    SDL_DelEventWatch(&SceneRenderer::WatchReset, this);
    if (frame_) SDL_DestroyTexture(frame_);
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [key, p] : prepared_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [owner, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

void SceneRenderer::Draw(const Scene& scene, int outputWidth, int outputHeight) {
    DrawIfChanged(scene, outputWidth, outputHeight, true);
}

bool SceneRenderer::DrawIfChanged(const Scene& scene, int outputWidth, int outputHeight, bool force) {
    stats_ = {};
    const FramePlan& plan = planner_.Plan(scene, outputWidth, outputHeight);
    if (!force && haveLast_ && !planner_.rebuilt()) return false;  // nothing changed: nothing to do
    DrawList list = Resolve(plan);
    if (!force && haveLast_ && list == last_) return false;
    Render(list);
    last_ = std::move(list);
    haveLast_ = true;
    ++framesDrawn_;
    DropUnused();
    return true;
}

// ---------------------------------------------------------------- the plan, made SDL's

SceneRenderer::DrawList SceneRenderer::Resolve(const FramePlan& plan) {
    ++planNumber_;
    DrawList list;
    list.width = plan.width;
    list.height = plan.height;
    list.clips.reserve(plan.clips.size());
    for (const FrameClip& c : plan.clips) list.clips.push_back({c.x, c.y, c.w, c.h});
    list.calls.reserve(plan.draws.size());
    for (const FrameDraw& draw : plan.draws) {
        if (draw.kind == FrameDraw::Kind::Sprite)
            ResolveSprite(draw, list);
        else
            ResolveText(draw, list);
    }
    return list;
}

namespace {
int FlipOf(const FrameDraw& draw) {
    return (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
}
}  // namespace

void SceneRenderer::Place(const FrameDraw& draw, const FrameQuad& q, DrawCall& call) {
    call.x = q.x;
    call.y = q.y;
    call.w = q.w;
    call.h = q.h;
    call.pivotX = q.pivotX;
    call.pivotY = q.pivotY;
    call.angle = draw.angle;
    call.flip = FlipOf(draw);
    call.r = draw.r;
    call.g = draw.g;
    call.b = draw.b;
    call.a = draw.a;
    call.clip = draw.clip;
}

void SceneRenderer::ResolveSprite(const FrameDraw& draw, DrawList& list) {
    const Texture& picture = *draw.picture;
    const CachedTexture* uploaded = Upload(picture);
    if (!uploaded) return;
    DrawCall call;
    call.texture = uploaded->texture;
    call.opaque = uploaded->opaque;  // as the upload found it (the pixels may be gone since)
    call.source = draw.pictureId;
    call.picture = &picture;
    Place(draw, draw.quad, call);
    if (uploaded->pad > 0) {
        // The quad grows by the clear border about its middle, so the picture keeps its size on screen.
        const float cx = call.x + call.pivotX, cy = call.y + call.pivotY;
        call.w *= static_cast<float>(picture.width + 2 * uploaded->pad) / static_cast<float>(picture.width);
        call.h *= static_cast<float>(picture.height + 2 * uploaded->pad) / static_cast<float>(picture.height);
        call.pivotX = call.w * 0.5f;
        call.pivotY = call.h * 0.5f;
        call.x = cx - call.pivotX;
        call.y = cy - call.pivotY;
    }
    list.calls.push_back(call);
}

void SceneRenderer::ResolveText(const FrameDraw& draw, DrawList& list) {
    const CachedText& text = TextFor(*draw.mesh, draw.pixelSize);
    if (!text.texture) return;
    const FrameQuad q = draw.TextQuad(static_cast<float>(text.width), static_cast<float>(text.height));
    DrawCall call;
    call.texture = text.texture;
    call.source = text.version;
    call.isText = true;
    Place(draw, q, call);
    list.calls.push_back(call);
}

// ---------------------------------------------------------------- drawing

namespace {

// The pixels a call may touch: its quad's box, turned about its pivot, with a pixel to spare
// for filtering and rounding.
SDL_Rect BoundsOf(float x, float y, float w, float h, float pivotX, float pivotY, double angle) {
    float x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    if (angle != 0) {
        const double radians = angle * 3.14159265358979323846 / 180.0;
        const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
        const float px = x + pivotX, py = y + pivotY;
        x0 = y0 = std::numeric_limits<float>::max();
        x1 = y1 = std::numeric_limits<float>::lowest();
        for (const float cx : {x, x + w})
            for (const float cy : {y, y + h}) {
                const float dx = cx - px, dy = cy - py;
                const float sx = px + c * dx - s * dy, sy = py + s * dx + c * dy;
                x0 = std::min(x0, sx), x1 = std::max(x1, sx);
                y0 = std::min(y0, sy), y1 = std::max(y1, sy);
            }
    }
    const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
    return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Adds a box to a short list of rectangles that cover everything added: a box that meets one
// of them joins it (and what it then meets), and past a handful they all become one.
void AddDamage(std::vector<SDL_Rect>& rects, SDL_Rect box) {
    constexpr std::size_t kMostRects = 8;
    for (std::size_t i = 0; i < rects.size();) {
        if (Meets(rects[i], box)) {
            box = Union(rects[i], box);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(box);
    if (rects.size() > kMostRects) {
        SDL_Rect all = rects[0];
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects.clear();
        rects.push_back(all);
    }
}

}  // namespace

SDL_Rect SceneRenderer::BoundsOfCall(const DrawCall& call) {
    return BoundsOf(call.x, call.y, call.w, call.h, call.pivotX, call.pivotY, call.angle);
}

bool SceneRenderer::FrameTexture(int width, int height) {
    if (software_ || !targets_ || !keepFrame_) return false;
    if (frame_ && frameWidth_ == width && frameHeight_ == height) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frameValid_ = false;
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!frame_) {
        targets_ = false;  // drawn whole every frame then
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frameWidth_ = width;
    frameHeight_ = height;
    return true;
}

void SceneRenderer::Damage(const DrawList& before, const DrawList& now, std::vector<SDL_Rect>& rects) {
    // A pixel looks as before when the calls that cover it are the same calls in the same order.
    // The calls common to both lists in order (their longest common run, found after the common
    // start and end are set aside) change no pixel; every other call, gone or new, damages its box.
    rects.clear();
    const std::vector<DrawCall>& a = before.calls;
    const std::vector<DrawCall>& b = now.calls;
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
    std::size_t endA = a.size(), endB = b.size();
    while (endA > start && endB > start && a[endA - 1] == b[endB - 1]) --endA, --endB;
    const std::size_t n = endA - start, m = endB - start;
    if (n == 0 && m == 0) return;
    constexpr std::size_t kLongestCompared = 40000;
    if (n * m > kLongestCompared) {
        rects.push_back({0, 0, now.width, now.height});
        return;
    }
    // lengths[i][j]: the longest common run of a[start + i ..] and b[start + j ..].
    lcs_.assign((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return lcs_[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = a[start + i] == b[start + j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                    : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[start + i] == b[start + j]) {
            ++i, ++j;
        } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
            AddDamage(rects, BoundsOfCall(a[start + i++]));
        } else {
            AddDamage(rects, BoundsOfCall(b[start + j++]));
        }
    }
}

void SceneRenderer::Render(const DrawList& plan) {
    // On a graphics card the frame is kept in a texture of its own, and only the rectangles
    // where it differs from the last one drawn are drawn again (every call that meets them,
    // clipped to them: the same pixels as a whole frame); the texture is then copied whole to
    // the screen. A set in motion touches a few cards' worth of pixels a frame, not the felt
    // and every card again. SDL's software renderer draws the whole frame, as it always did.
    if (!FrameTexture(plan.width, plan.height)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        DrawCalls(plan, nullptr);
        return;
    }
    if (!frameValid_ || !haveLast_ || last_.width != plan.width || last_.height != plan.height) {
        damage_.clear();
        damage_.push_back({0, 0, plan.width, plan.height});
    } else {
        Damage(last_, plan, damage_);
    }
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect whole{0, 0, plan.width, plan.height};
    for (const SDL_Rect& damaged : damage_) {
        SDL_Rect rect;
        if (!SDL_IntersectRect(&damaged, &whole, &rect)) continue;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFillRect(renderer_, &rect);
        DrawCalls(plan, &rect);
        stats_.redrawnPixels += rect.w * rect.h;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    frameValid_ = true;
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

void SceneRenderer::DrawCalls(const DrawList& plan, const SDL_Rect* within) {
    int clip = -1;
    for (const DrawCall& call : plan.calls) {
        if (within && !Meets(BoundsOfCall(call), *within)) continue;
        if (call.clip != clip) {
            clip = call.clip;
            const Clip& c = plan.clips[static_cast<std::size_t>(clip)];
            SDL_Rect rect{c.x, c.y, c.w, c.h};
            if (within && !SDL_IntersectRect(&rect, within, &rect)) rect = {0, 0, 0, 0};
            SDL_RenderSetClipRect(renderer_, &rect);
        }
        if (const Prepared* p = call.isText ? nullptr : PreparedFor(call)) {
            SDL_SetTextureColorMod(p->texture, call.r, call.g, call.b);
            SDL_SetTextureAlphaMod(p->texture, call.a);
            SDL_SetTextureBlendMode(p->texture, p->opaque && call.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const float cx = call.x + call.pivotX, cy = call.y + call.pivotY;
            const SDL_Rect dst{static_cast<int>(std::lround(cx - static_cast<float>(p->w) * 0.5f)),
                               static_cast<int>(std::lround(cy - static_cast<float>(p->h) * 0.5f)), p->w, p->h};
            SDL_RenderCopy(renderer_, p->texture, nullptr, &dst);
            ++stats_.sprites;
            ++stats_.prepared;
            continue;
        }
        SDL_SetTextureColorMod(call.texture, call.r, call.g, call.b);
        SDL_SetTextureAlphaMod(call.texture, call.a);
        // An opaque picture drawn at full alpha is copied, not blended: several times faster
        // in the software renderer (the felt covers the whole screen).
        SDL_SetTextureBlendMode(call.texture, call.opaque && call.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (call.angle == 0 && call.flip == SDL_FLIP_NONE) {
            const SDL_FRect dst{call.x, call.y, call.w, call.h};
            SDL_RenderCopyF(renderer_, call.texture, nullptr, &dst);
        } else {
            DrawTurned(call);
        }
        ++(call.isText ? stats_.texts : stats_.sprites);
    }
}

void SceneRenderer::DrawTurned(const DrawCall& call) {
    // Two textured triangles: SDL's software renderer maps them directly, where a turned copy
    // would first build a turned picture on every call (several times slower).
    const double radians = call.angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const float px = call.x + call.pivotX, py = call.y + call.pivotY;
    const float u0 = (call.flip & SDL_FLIP_HORIZONTAL) ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = (call.flip & SDL_FLIP_VERTICAL) ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const SDL_Color tint{call.r, call.g, call.b, call.a};
    auto corner = [&](float x, float y, float u, float v) {
        // Clockwise on screen (y down) by the angle, about the pivot.
        const float dx = x - px, dy = y - py;
        return SDL_Vertex{SDL_FPoint{px + c * dx - s * dy, py + s * dx + c * dy}, tint, SDL_FPoint{u, v}};
    };
    const SDL_Vertex quad[4] = {corner(call.x, call.y, u0, v0), corner(call.x + call.w, call.y, u1, v0),
                                corner(call.x + call.w, call.y + call.h, u1, v1), corner(call.x, call.y + call.h, u0, v1)};
    static const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, call.texture, quad, 4, kTriangles, 6);
}

const SceneRenderer::Prepared* SceneRenderer::PreparedFor(const DrawCall& call) {
    if (!software_ || !call.picture) return nullptr;
    const PreparedKey key{call.source, static_cast<int>(std::lround(call.w * 4)), static_cast<int>(std::lround(call.h * 4)),
                          static_cast<int>(std::lround(call.angle * 100)), call.flip};
    // Drawn frames are counted by framesDrawn_, which counts this one only once it is done.
    auto found = prepared_.find(key);
    if (found == prepared_.end()) {
        // First seen: drawn directly. Seen again in the next drawn frame: worth preparing.
        prepared_[key].lastUsed = framesDrawn_;
        return nullptr;
    }
    Prepared& p = found->second;
    const bool stillSince = p.lastUsed >= framesDrawn_ - 1;
    p.lastUsed = framesDrawn_;
    if (!p.texture && (!stillSince || !Prepare(call, p))) return nullptr;
    return &p;
}

namespace {

// One texel of a painted picture (0xRRGGBBAA), premultiplied, channels 0..255.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};
Premultiplied TexelAt(const Texture& src, int x, int y) {
    x = std::clamp(x, 0, src.width - 1);
    y = std::clamp(y, 0, src.height - 1);
    const std::uint32_t p = src.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width) +
                                       static_cast<std::size_t>(x)];
    const float a = static_cast<float>(p & 0xFFu), k = a / 255.0f;
    return {static_cast<float>(p >> 24) * k, static_cast<float>((p >> 16) & 0xFFu) * k,
            static_cast<float>((p >> 8) & 0xFFu) * k, a};
}
// The picture between its texels at (u, v), in texels from its top left (the edge repeats).
Premultiplied Bilinear(const Texture& src, float u, float v) {
    const float fu = u - 0.5f, fv = v - 0.5f;
    const float x0 = std::floor(fu), y0 = std::floor(fv);
    const float tx = fu - x0, ty = fv - y0;
    const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    const Premultiplied a = TexelAt(src, ix, iy), b = TexelAt(src, ix + 1, iy);
    const Premultiplied c = TexelAt(src, ix, iy + 1), d = TexelAt(src, ix + 1, iy + 1);
    const float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
    return {a.r * wa + b.r * wb + c.r * wc + d.r * wd, a.g * wa + b.g * wb + c.g * wc + d.g * wd,
            a.b * wa + b.b * wb + c.b * wc + d.b * wd, a.a * wa + b.a * wb + c.a * wc + d.a * wd};
}

}  // namespace

SDL_Texture* SceneRenderer::Prepare(const DrawCall& call, Prepared& into) {
    const Texture& src = *call.picture;
    const double radians = call.angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const bool straight = call.angle == 0;
    // The box the turned quad covers, its middle on the quad's.
    const float ex = std::fabs(c) * call.w + std::fabs(s) * call.h, ey = std::fabs(s) * call.w + std::fabs(c) * call.h;
    const int bw = std::max(1, straight ? static_cast<int>(std::lround(call.w)) : static_cast<int>(std::ceil(ex)) + 2);
    const int bh = std::max(1, straight ? static_cast<int>(std::lround(call.h)) : static_cast<int>(std::ceil(ey)) + 2);
    const std::size_t bytes = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4;
    if (preparedBytes_ + bytes > kPreparedBudget) return nullptr;  // drawn directly until some age out
    // Each pixel is the mean of n x n filtered samples across it: enough samples to take in
    // every texel a shrunk picture puts under a pixel, and at least 3 x 3 where the turned
    // outline crosses pixels, so edges and letters come out smooth instead of stepped.
    const float texelsPerPixel = std::max(static_cast<float>(src.width) / call.w, static_cast<float>(src.height) / call.h);
    const int n = std::clamp(static_cast<int>(std::ceil(texelsPerPixel - 0.01f)), straight ? 1 : 3, 4);
    const float sw = static_cast<float>(src.width), sh = static_cast<float>(src.height);
    const bool flipH = (call.flip & SDL_FLIP_HORIZONTAL) != 0, flipV = (call.flip & SDL_FLIP_VERTICAL) != 0;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
    bool opaque = call.opaque;
    const float inv = 1.0f / static_cast<float>(n * n);
    for (int j = 0; j < bh; ++j) {
        for (int i = 0; i < bw; ++i) {
            Premultiplied sum;
            for (int sj = 0; sj < n; ++sj) {
                for (int si = 0; si < n; ++si) {
                    const float px = static_cast<float>(i) + (static_cast<float>(si) + 0.5f) / static_cast<float>(n);
                    const float py = static_cast<float>(j) + (static_cast<float>(sj) + 0.5f) / static_cast<float>(n);
                    float u, v;  // where the sample falls on the picture, 0..1 across the quad
                    if (straight) {
                        u = px / static_cast<float>(bw);
                        v = py / static_cast<float>(bh);
                    } else {
                        // The sample, from the box's middle, turned back into the quad's axes.
                        const float dx = px - static_cast<float>(bw) * 0.5f, dy = py - static_cast<float>(bh) * 0.5f;
                        u = (c * dx + s * dy) / call.w + 0.5f;
                        v = (-s * dx + c * dy) / call.h + 0.5f;
                        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;  // outside: clear
                    }
                    if (flipH) u = 1 - u;
                    if (flipV) v = 1 - v;
                    const Premultiplied t = Bilinear(src, u * sw, v * sh);
                    sum.r += t.r, sum.g += t.g, sum.b += t.b, sum.a += t.a;
                }
            }
            const float a = sum.a * inv;
            if (a < 254.5f) opaque = false;
            if (a < 0.5f) continue;
            const auto channel = [&](float premultiplied) {
                return static_cast<std::uint32_t>(std::clamp(premultiplied / sum.a * 255.0f + 0.5f, 0.0f, 255.0f));
            };
            argb[static_cast<std::size_t>(j) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(i)] =
                (static_cast<std::uint32_t>(a + 0.5f) << 24) | (channel(sum.r) << 16) | (channel(sum.g) << 8) |
                channel(sum.b);
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bw, bh);
    if (!texture) return nullptr;  // drawn directly then
    SDL_UpdateTexture(texture, nullptr, argb.data(), bw * 4);
    into = {texture, bw, bh, opaque, framesDrawn_};
    preparedBytes_ += bytes;
    return texture;
}

const SceneRenderer::CachedTexture* SceneRenderer::Upload(const Texture& picture) {
    auto found = textures_.find(picture.id);
    if (found != textures_.end()) {
        found->second.lastUsed = planNumber_;
        return &found->second;
    }
    if (picture.released()) {  // another renderer's upload is its only copy now
        Debug::LogError("SceneRenderer: a picture whose pixels were released elsewhere cannot be uploaded");
        return nullptr;
    }
    bool opaque = true;
    for (const std::uint32_t p : picture.pixels) opaque = opaque && (p & 0xFFu) == 0xFFu;
    // A graphics card fills a turned quad's pixels whole up to its outline: a picture with
    // see-through parts gets a clear border there, so that its own soft outline, filtered, is
    // the edge seen (the software renderer's still pictures are prepared smooth instead).
    const int pad = software_ || opaque ? 0 : 1;
    const int tw = picture.width + 2 * pad, th = picture.height + 2 * pad;
    // ARGB8888 is native to every SDL renderer (and to the capture's image), so drawing needs no
    // format conversion; our 0xRRGGBBAA words only move their alpha byte to the top.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!texture) {
        Debug::LogError(std::string("SceneRenderer: a picture could not be uploaded: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th), 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                                   static_cast<std::size_t>(x)];
            argb[static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(x + pad)] =
                (p >> 8) | (p << 24);
        }
    SDL_UpdateTexture(texture, nullptr, argb.data(), tw * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Filtered wherever a picture is scaled or turned (a shrunk card's letters stay whole).
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++stats_.uploads;
    const bool only = releasePixels_ && !software_;
    if (only) picture.ReleasePixels();
    CachedTexture& entry = textures_[picture.id];
    entry = {texture, opaque, planNumber_, pad, only};
    return &entry;
}

SceneRenderer::CachedText& SceneRenderer::TextFor(const TextMesh& mesh, int pixelSize) {
    CachedText& entry = texts_[&mesh];
    entry.lastUsed = planNumber_;
    const std::string& wanted = mesh.committedText();
    const int alignment = static_cast<int>(mesh.alignment);
    if (entry.owner.get() == &mesh && entry.version != 0 && entry.pixelSize == pixelSize && entry.bold == mesh.bold &&
        entry.alignment == alignment && entry.text == wanted)
        return entry;

    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.owner = Handle<Component>(const_cast<TextMesh*>(&mesh));
    entry.text = wanted;
    entry.pixelSize = pixelSize;
    entry.bold = mesh.bold;
    entry.alignment = alignment;
    entry.texture = nullptr;
    entry.width = entry.height = 0;
    entry.version = nextTextVersion_++;

    // White text, tinted when drawn: a colour change needs no new texture.
    const FontSet::Align align = mesh.alignment == TextMesh::Alignment::Left     ? FontSet::Align::Left
                                 : mesh.alignment == TextMesh::Alignment::Right ? FontSet::Align::Right
                                                                                : FontSet::Align::Center;
    SDL_Surface* block = fonts_.RenderWhite(wanted, pixelSize, mesh.bold, align);
    if (!block) return entry;

    entry.texture = SDL_CreateTextureFromSurface(renderer_, block);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
        entry.width = block->w;
        entry.height = block->h;
        ++stats_.uploads;
    } else {
        Debug::LogError(std::string("SceneRenderer: a text could not be uploaded: ") + SDL_GetError());
    }
    SDL_FreeSurface(block);
    return entry;
}

void SceneRenderer::DropUnused() {
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        // A picture seen once and not in the next drawn frame will not be prepared.
        const std::int64_t idle = framesDrawn_ - it->second.lastUsed;
        if (idle > kKeepPrepared || (!it->second.texture && idle > 1)) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
                preparedBytes_ -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
            }
            it = prepared_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.only && planNumber_ - it->second.lastUsed > kKeepUnused) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.owner || planNumber_ - it->second.lastUsed > kKeepUnused) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}
