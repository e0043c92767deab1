/*
 * Paints scenes on the page's canvas through small JavaScript bridges, and skips the frames that
 * would change nothing. DrawFrame asks the planner for a plan and compares it with the stored
 * values of the last one drawn. When they differ, or the engine reports a change, Draw walks the
 * plan in order, sending clips, sprites and texts to the page, and Remember then stores the new
 * values. A sprite's picture goes to the page before its first use, and from then on is named by
 * its id alone.
 */
#include "WebRenderer.h"

#include <emscripten.h>

#include <cmath>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Texture.h"

namespace {

// clang-format off
EM_JS(void, page_begin, (int width, int height), { TarneebPage.begin(width, height); });
EM_JS(void, page_clip, (int x, int y, int w, int h), { TarneebPage.clip(x, y, w, h); });
// firstFrame is called after every drawn frame, not just the first.
EM_JS(void, page_end, (), { TarneebPage.end(); TarneebPage.firstFrame(); });
// subarray makes a view of the WebAssembly memory, not a copy. The next upload overwrites the same
// buffer, so the view holds the right bytes only during this call.
EM_JS(void, page_upload, (double id, const std::uint8_t* rgba, int width, int height), {
    TarneebPage.upload(id, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, page_sprite, (double id, float x, float y, float w, float h, double angle, int flipX, int flipY,
                          int r, int g, int b, int a), {
    TarneebPage.sprite(id, x, y, w, h, angle, flipX !== 0, flipY !== 0, r, g, b, a);
});
// The length counts UTF-8 bytes, not characters. Flags cross as integers, and "!== 0" turns them
// into real booleans.
EM_JS(void, page_text, (const char* text, int length, int lineHeight, int bold, int align, float x, float y,
                        double angle, int flipX, int flipY, float stretch, int r, int g, int b, int a), {
    TarneebPage.text(UTF8ToString(text, length), lineHeight, bold !== 0, align, x, y, angle, flipX !== 0,
                     flipY !== 0, stretch, r, g, b, a);
});
// clang-format on

int AlignCode(TextMesh::Alignment a) {
    switch (a) {
        case TextMesh::Alignment::Left: return 0;
        case TextMesh::Alignment::Center: return 1;
        case TextMesh::Alignment::Right: return 2;
    }
    // Reached only by a value outside the enum, which is then centred.
    return 1;
}

}  // namespace

void WebRenderer::DrawFrame(const Scene& scene) {
    const FramePlan& plan = planner_.Plan(scene, engine_.screenWidth(), engine_.screenHeight());
    // Asked on every frame, even when the plan alone would settle it. True skips the comparison
    // and draws.
    const bool force = engine_.TakeChanged();
    if (!force && haveShown_ && SameAsShown(plan)) {
        ++skipped_;
        return;
    }
    Draw(plan);
    Remember(plan);
    ++drawn_;
}

// The comparison is exact, floats included, so the smallest movement causes a redraw. The sizes
// are compared first, which keeps the indexing below within both lists. Pictures are compared by
// id, not by their pixels.
bool WebRenderer::SameAsShown(const FramePlan& plan) const {
    if (plan.width != shownWidth_ || plan.height != shownHeight_ || plan.clips != shownClips_ ||
        plan.draws.size() != shown_.size())
        return false;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const FrameDraw& d = plan.draws[i];
        const Shown& s = shown_[i];
        if (d.kind != s.kind || d.clip != s.clip || d.angle != s.angle || d.flipX != s.flipX || d.flipY != s.flipY ||
            d.r != s.r || d.g != s.g || d.b != s.b || d.a != s.a)
            return false;
        // Only the fields that matter to the kind are compared. A text draw without a string never
        // matches, so its frame is drawn again.
        if (d.kind == FrameDraw::Kind::Sprite) {
            if (!(d.quad == s.quad) || d.pictureId != s.pictureId) return false;
        } else if (d.pixelSize != s.pixelSize || d.along != s.along || d.across != s.across || d.bold != s.bold ||
                   d.alignment != s.alignment || d.anchorX != s.anchorX || d.anchorY != s.anchorY ||
                   !d.text || *d.text != s.text) {
            return false;
        }
    }
    return true;
}

void WebRenderer::Remember(const FramePlan& plan) {
    shownWidth_ = plan.width;
    shownHeight_ = plan.height;
    shownClips_ = plan.clips;
    // Resizing keeps the existing entries, so their strings can reuse their memory from frame to
    // frame.
    shown_.resize(plan.draws.size());
    for (std::size_t i = 0; i < plan.draws.size(); ++i) {
        const FrameDraw& d = plan.draws[i];
        Shown& s = shown_[i];
        s.kind = d.kind;
        s.clip = d.clip;
        s.angle = d.angle;
        s.flipX = d.flipX;
        s.flipY = d.flipY;
        s.r = d.r, s.g = d.g, s.b = d.b, s.a = d.a;
        s.quad = d.quad;
        s.pictureId = d.pictureId;
        // The string is copied because the draw only points to it, and comparing with the pointer
        // later could miss a change made in place. An entry that held a text may now hold a
        // sprite, so its old string is cleared.
        if (d.kind == FrameDraw::Kind::Text && d.text)
            s.text = *d.text;
        else
            s.text.clear();
        s.pixelSize = d.pixelSize;
        s.along = d.along;
        s.across = d.across;
        s.bold = d.bold;
        s.alignment = d.alignment;
        s.anchorX = d.anchorX;
        s.anchorY = d.anchorY;
    }
    haveShown_ = true;
}

bool WebRenderer::Upload(const FrameDraw& draw) {
    // This must come before the pixel checks: a picture already sent has given up its pixels and
    // would be refused by them.
    if (uploaded_.count(draw.pictureId) != 0) return true;
    const Texture* picture = draw.picture;
    if (!picture || picture->width <= 0 || picture->height <= 0) return false;
    // The product is taken in size_t because two ints can overflow: 50000 x 50000 is
    // 2,500,000,000, above the int limit of 2,147,483,647. The page reads width x height x 4
    // bytes, so fewer pixels would let it read past the buffer.
    if (picture->released() ||
        picture->pixels.size() < static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height)) {
        Debug::LogError("WebRenderer: a picture without its pixels cannot be uploaded");
        return false;
    }
    // 0xRRGGBBAA words to the canvas's bytes R, G, B, A.
    rgba_.resize(picture->pixels.size() * 4);
    std::size_t o = 0;
    // The word 0x11223344 becomes the bytes 11, 22, 33, 44. Copying the memory as it stands would
    // give 44, 33, 22, 11, since WebAssembly is little-endian.
    for (const std::uint32_t p : picture->pixels) {
        rgba_[o++] = static_cast<std::uint8_t>(p >> 24);
        rgba_[o++] = static_cast<std::uint8_t>(p >> 16);
        rgba_[o++] = static_cast<std::uint8_t>(p >> 8);
        rgba_[o++] = static_cast<std::uint8_t>(p);
    }
    // The id travels as a double, which holds whole numbers exactly up to 2^53. The upload must
    // come before the release below, which gives up the source pixels.
    page_upload(static_cast<double>(draw.pictureId), rgba_.data(), picture->width, picture->height);
    // The page's image is the picture's only copy from now on: it is kept as long as the page.
    picture->ReleasePixels();
    uploaded_.insert(draw.pictureId);
    return true;
}

void WebRenderer::Draw(const FramePlan& plan) {
    page_begin(plan.width, plan.height);
    // No clip has been sent yet, so the first valid index always differs from it.
    int clip = -1;
    for (const FrameDraw& d : plan.draws) {
        // A clip is sent only when the index changes: draws with clips 0, 0, 1, 0 send three. An
        // index outside the list leaves the current clip in force.
        if (d.clip != clip && d.clip >= 0 && static_cast<std::size_t>(d.clip) < plan.clips.size()) {
            clip = d.clip;
            const FrameClip& c = plan.clips[static_cast<std::size_t>(clip)];
            page_clip(c.x, c.y, c.w, c.h);
        }
        if (d.kind == FrameDraw::Kind::Sprite) {
            // A picture that cannot be uploaded costs only its own sprite; the rest of the frame
            // is still drawn.
            if (!Upload(d)) continue;
            page_sprite(static_cast<double>(d.pictureId), d.quad.x, d.quad.y, d.quad.w, d.quad.h, d.angle, d.flipX,
                        d.flipY, d.r, d.g, d.b, d.a);
        } else if (d.text && !d.text->empty()) {
            // The ratio of the two scales: along 3 and across 2 give 1.5. An across of zero or
            // less gives 1, which avoids dividing by zero.
            const float stretch = d.across > 0 ? d.along / d.across : 1.0f;
            page_text(d.text->data(), static_cast<int>(d.text->size()), d.pixelSize, d.bold, AlignCode(d.alignment),
                      d.anchorX, d.anchorY, d.angle, d.flipX, d.flipY, stretch, d.r, d.g, d.b, d.a);
        }
    }
    page_end();
}

