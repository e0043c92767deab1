/*
 * Turns a scene into a flat list of screen-space draws, and keeps that list while the inputs it
 * was made from stay the same. Plan asks StillHolds first; on a mismatch, Build clears the old
 * plan and runs PlanCamera once per camera, which collects, sorts and places the drawables and
 * hands each to PlanSprite or PlanText. Along the way the plain fields it reads are recorded, and
 * the next StillHolds compares against those records. The build counter doubles as the clock by
 * which remembered picture opacity ages.
 */
#include "FramePlan.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "Scene.h"
#include "SpriteRenderer.h"
#include "Texture.h"

namespace {

// Plans a picture's opacity is remembered without being shown.
constexpr std::int64_t kKeepUnused = 600;

// Clamping comes before the conversion, so an out-of-range colour saturates instead of wrapping
// round. 0.5 gives 127.5, which rounds to 128.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Tint(FrameDraw& draw, const Color& color) {
    draw.r = Channel(color.r);
    draw.g = Channel(color.g);
    draw.b = Channel(color.b);
    draw.a = Channel(color.a);
}

}  // namespace

FrameQuad FrameDraw::TextQuad(float blockWidth, float blockHeight) const {
    // The text is rasterised at its on-screen line height; only a non-uniform scale stretches it.
    FrameQuad q;
    // With along 2 and across 1, a 200 x 40 block becomes 400 x 40. The division is sound for
    // draws from PlanText, which drops a text whose line height rounds below 2 pixels, and so one
    // whose across is 0.
    q.w = blockWidth * along / across;
    q.h = blockHeight;
    switch (alignment) {
        case TextMesh::Alignment::Left: q.pivotX = 0; break;
        case TextMesh::Alignment::Center: q.pivotX = q.w * 0.5f; break;
        case TextMesh::Alignment::Right: q.pivotX = q.w; break;
    }
    q.pivotY = q.h * 0.5f;
    // Subtracting the pivot puts it exactly on the anchor, so turning the quad leaves the anchor
    // in place. A right-aligned quad 400 wide with its anchor at x 1000 starts at 600.
    q.x = anchorX - q.pivotX;
    q.y = anchorY - q.pivotY;
    return q;
}

const FramePlan& FramePlanner::Plan(const Scene& scene, int outputWidth, int outputHeight) {
    rebuilt_ = !StillHolds(scene, outputWidth, outputHeight);
    if (rebuilt_) Build(scene, outputWidth, outputHeight);
    return plan_;
}

bool FramePlanner::StillHolds(const Scene& scene, int outputWidth, int outputHeight) const {
    const Engine* engine = Engine::currentOrNull();
    // This test must stay ahead of the loops below: they follow raw pointers into the scene, which
    // are good only while the change count is unchanged. With no live engine there is no count to
    // compare, so the plan is made again on every call.
    if (!valid_ || !engine || engine->changeCount() != changeCount_ || &scene != scene_ ||
        outputWidth != plan_.width || outputHeight != plan_.height)
        return false;
    // Nothing was marked since the plan was made, so everything it read is still there.
    for (const WatchedCamera& w : watchedCameras_)
        if (w.camera->depth != w.depth || w.camera->cullingMask.bits != w.mask.bits) return false;
    for (const Watched& w : watched_) {
        if (w.sprite) {
            if (w.sprite->sortingOrder != w.sortingOrder) return false;
            continue;
        }
        const TextMesh& t = *w.text;
        if (t.sortingOrder != w.sortingOrder || t.fontSize != w.fontSize || !(t.color == w.color) ||
            t.alignment != w.alignment || t.bold != w.bold)
            return false;
    }
    return true;
}

void FramePlanner::Build(const Scene& scene, int outputWidth, int outputHeight) {
    ++built_;
    const Engine* engine = Engine::currentOrNull();
    // Without an engine the 0 is only a filler, since StillHolds then refuses the plan before
    // comparing counts.
    changeCount_ = engine ? engine->changeCount() : 0;
    scene_ = &scene;
    valid_ = true;
    watchedCameras_.clear();
    watched_.clear();
    plan_.width = outputWidth;
    plan_.height = outputHeight;
    plan_.clips.clear();
    plan_.draws.clear();
    cameras_ = Camera::AllCameras();
    // A stable sort keeps cameras of equal depth in the order AllCameras gave them, so their views
    // do not swap between plans.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras_) {
        watchedCameras_.push_back({camera, camera->depth, camera->cullingMask});
        const Camera::Viewport vp = Camera::LetterboxFor(outputWidth, outputHeight);
        // The edges are rounded, not the size, so the clip ends where the view ends. With x 10.4
        // and width 100.3 the edges are 10 and 111, giving 101 pixels; rounding the width alone
        // would give 100.
        const int x0 = static_cast<int>(std::lround(vp.x)), y0 = static_cast<int>(std::lround(vp.y));
        const int x1 = static_cast<int>(std::lround(vp.x + vp.width)), y1 = static_cast<int>(std::lround(vp.y + vp.height));
        plan_.clips.push_back({x0, y0, x1 - x0, y1 - y0});
        PlanCamera(scene, *camera, static_cast<int>(plan_.clips.size()) - 1);
    }
    if (built_ % 64 == 0) ForgetUnused();
}

void FramePlanner::PlanCamera(const Scene& scene, const Camera& camera, int clip) {
    const GameObject& eye = camera.gameObject();
    const Vector3 eyePos = eye.position();
    const Quaternion toCamera = eye.rotation().inverse();

    items_.clear();
    std::size_t order = 0;
    scene.WalkActive([&](GameObject& o) {
        // Counted before anything is skipped, so the number is the object's place in the walk. The
        // third object gives its sprite 6 and its text 7, which keeps the keys unique within a
        // camera.
        ++order;
        if (o.destroyPending() || !camera.cullingMask.Contains(o.layer())) return;
        const SpriteRenderer* sprite = o.GetComponent<SpriteRenderer>();
        const TextMesh* text = o.GetComponent<TextMesh>();
        if (sprite && !sprite->isActiveAndEnabled()) sprite = nullptr;
        if (text && !text->isActiveAndEnabled()) text = nullptr;
        if (!sprite && !text) return;
        const float depth = (toCamera * (o.position() - eyePos)).z;
        if (depth < 0) return;  // behind the camera
        if (sprite) {
            items_.push_back({depth, sprite->sortingOrder, order * 2, &o, sprite, nullptr});
            // Recorded before PlanSprite or PlanText can drop the item. A text left out because
            // its alpha is 0 is thus still watched, and a later change to its colour makes a new
            // plan.
            watched_.push_back({sprite, nullptr, sprite->sortingOrder, 0, {}, {}, false});
        }
        if (text) {
            items_.push_back({depth, text->sortingOrder, order * 2 + 1, &o, nullptr, text});
            watched_.push_back({nullptr, text, text->sortingOrder, text->fontSize, text->color, text->alignment, text->bold});
        }
    });
    // No two items share an order value, so the result is fully determined and a stable sort is
    // not needed.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.order < b.order;
    });

    // The same mapping as Camera::WorldToScreenPoint, so what is drawn is where a click hits it.
    const Camera::Viewport vp = Camera::LetterboxFor(plan_.width, plan_.height);
    const float scale = vp.width / Camera::kViewWidth;
    const float cx = vp.x + vp.width * 0.5f, cy = vp.y + vp.height * 0.5f;
    for (const Item& item : items_) {
        const Vector3 local = toCamera * (item.object->position() - eyePos);
        const Quaternion turn = toCamera * item.object->rotation();
        const Vector3 ax = turn * Vector3{1, 0, 0};
        const Vector3 ay = turn * Vector3{0, 1, 0};
        const float lx = std::hypot(ax.x, ax.y);
        if (lx < 1e-6f) continue;  // seen edge-on
        const float nx = ax.x / lx, ny = ax.y / lx;
        // The signed length of the local y axis at right angles to the on-screen x axis; negative
        // means the object shows its back. Half a turn about y gives nx -1 and across -1: a half
        // turn on screen plus a top-to-bottom flip, which together look like a left-to-right
        // mirror.
        const float across = nx * ay.y - ny * ay.x;
        Placement at;
        at.x = cx + local.x * scale;
        at.y = cy - local.y * scale;  // world y points up, screen y down
        at.scale = scale;
        // A counter-clockwise turn in the world is a counter-clockwise turn on screen, which is
        // a negative angle clockwise.
        at.angle = -std::atan2(ny, nx) * 180.0 / 3.14159265358979323846;
        at.xLength = lx;
        at.yLength = std::fabs(across);
        at.mirrored = across < 0;
        at.clip = clip;
        if (item.sprite)
            PlanSprite(*item.sprite, *item.object, at);
        else
            PlanText(*item.text, *item.object, at);
    }
}

void FramePlanner::PlanSprite(const SpriteRenderer& sprite, const GameObject& object, const Placement& at) {
    const Texture* picture = sprite.sprite();
    const Color color = sprite.color();
    if (!picture || picture->width <= 0 || picture->height <= 0 || color.a <= 0) return;
    const Vector3 s = object.lossyScale();
    float w = sprite.width() * s.x * at.xLength * at.scale;
    float h = sprite.height() * s.y * at.yLength * at.scale;
    FrameDraw draw;
    // A negative scale makes the size negative; it becomes a flip here so the quad keeps a
    // positive size.
    if (w < 0) {
        w = -w;
        draw.flipX = true;
    }
    if (h < 0) {
        h = -h;
        draw.flipY = true;
    }
    // Toggled rather than set, so a negative y scale on a mirrored object cancels out.
    if (at.mirrored) draw.flipY = !draw.flipY;
    if (w < 0.01f || h < 0.01f) return;
    draw.kind = FrameDraw::Kind::Sprite;
    draw.clip = at.clip;
    draw.angle = at.angle;
    Tint(draw, color);
    draw.quad = {at.x - w * 0.5f, at.y - h * 0.5f, w, h, w * 0.5f, h * 0.5f};
    draw.picture = picture;
    draw.pictureId = picture->id;
    // This speaks of the picture's own pixels only; the tint's alpha may still be below 255.
    draw.opaque = Opaque(*picture);
    plan_.draws.push_back(draw);
}

void FramePlanner::PlanText(const TextMesh& mesh, const GameObject& object, const Placement& at) {
    if (mesh.committedText().empty() || mesh.color.a <= 0) return;
    const Vector3 s = object.lossyScale();
    const float across = std::fabs(s.y) * at.yLength;
    const float along = std::fabs(s.x) * at.xLength;
    const int pixelSize = static_cast<int>(std::lround(mesh.fontSize * across * at.scale));
    if (pixelSize < 2 || along <= 0) return;
    FrameDraw draw;
    draw.kind = FrameDraw::Kind::Text;
    draw.clip = at.clip;
    draw.angle = at.angle;
    draw.flipX = s.x < 0;
    draw.flipY = (s.y < 0) != at.mirrored;
    Tint(draw, mesh.color);
    draw.mesh = &mesh;
    draw.text = &mesh.committedText();
    draw.pixelSize = pixelSize;
    draw.along = along;
    draw.across = across;
    draw.bold = mesh.bold;
    draw.alignment = mesh.alignment;
    draw.anchorX = at.x;
    draw.anchorY = at.y;
    plan_.draws.push_back(draw);
}

bool FramePlanner::Opaque(const Texture& picture) {
    // The pixels are scanned only when an id is new. Later calls return the remembered answer
    // without looking at them, until ForgetUnused drops the entry.
    auto [it, fresh] = opaque_.try_emplace(picture.id);
    it->second.lastUsed = built_;
    if (fresh) {
        // A picture whose pixels are gone (kept only as a backend's upload) counts as see-through:
        // blending an opaque picture only costs time.
        bool opaque = !picture.pixels.empty();
        for (const std::uint32_t p : picture.pixels) opaque = opaque && (p & 0xFFu) == 0xFFu;
        it->second.opaque = opaque;
    }
    return it->second.opaque;
}

void FramePlanner::ForgetUnused() {
    for (auto it = opaque_.begin(); it != opaque_.end();) {
        // Age counts plans made, not frames, so entries do not age while a plan is being reused.
        // As Build calls this every 64th plan, a picture last used in plan 10 goes at plan 640.
        if (built_ - it->second.lastUsed > kKeepUnused)
            it = opaque_.erase(it);
        else
            ++it;
    }
}
