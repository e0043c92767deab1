// SceneRenderer: draws the loaded scene into an SDL renderer, the same way in the window and in
// the offscreen capture. What is drawn where comes from its FramePlanner (platform/FramePlan.h,
// shared with every backend); this class adds what is SDL's: it owns what it uploads (one
// texture per painted Texture, one per text mesh's text) and its fonts; the window or the
// capture owns the SDL renderer it draws to.
//
// On a graphics card the frame is kept in a texture of its own: each frame draws again only the
// rectangles where its list of draws differs from the last one's (every draw that meets them,
// clipped to them, so the pixels are those of a whole frame), then copies the texture to the
// screen. A set in motion redraws a few cards' worth of pixels, not the felt and every card.
//
// Pictures are filtered when scaled or turned. SDL's software renderer scales and turns a
// picture anew on every draw; a still table shows the same scaled felt and the same turned
// cards frame after frame. There, a picture drawn at the same size and angle in two frames
// running is prepared once at that size and angle and then only copied: each pixel the mean of
// several filtered samples, so a turned card's edges and letters come out smooth (the software
// renderer's own turned drawing samples the nearest texel, and stays for pictures in motion).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FramePlan.h"
#include "platform/Handle.h"
#include "FontSet.h"

class Component;
class Scene;
class TextMesh;
union SDL_Event;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct Texture;

class SceneRenderer {
public:
    /// What the last drawn frame contained (for tests and the benchmark).
    struct FrameStats {
        int sprites = 0;
        int texts = 0;
        int uploads = 0;        ///< textures made in this frame (painted pictures and texts)
        int prepared = 0;       ///< sprites copied from a picture prepared at their size and angle
        long redrawnPixels = 0; ///< on a graphics card: the pixels drawn again (the rest was kept)
    };

    /// Draws into `renderer` (not owned; it must outlive this). Opens the fonts at once and
    /// throws FontSet::Unavailable, naming the package fonts-dejavu-core, when they are missing.
    explicit SceneRenderer(SDL_Renderer* renderer, const FontSet::Paths& fonts = FontSet::Paths{});
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    const FrameStats& lastFrame() const { return stats_; }
    /// Frees each painted picture's pixels (Texture::ReleasePixels) once it is a texture on the
    /// graphics card, and keeps that texture as long as this renderer lives: the window holds its
    /// art once instead of twice. Off unless set (the game's window sets it); SDL's software
    /// renderer keeps the pixels, as it prepares still pictures from them.
    void SetReleasePixels(bool release) { releasePixels_ = release; }
    /// On a graphics card the frame is kept in a texture and only what differs from the last
    /// frame is drawn again (the default); off, every frame is drawn whole. The pixels are the
    /// same either way. SDL's software renderer always draws whole frames.
    void SetKeepFrame(bool keep) { keepFrame_ = keep; }
    /// Frame plans made so far (a plan is made only when something changed).
    std::int64_t plansBuilt() const { return planner_.plansBuilt(); }
    int framesDrawn() const { return framesDrawn_; }

    /// Clears the output (outputWidth x outputHeight pixels) to black and draws every enabled
    /// camera's view of `scene`, letterboxed. Does not present.
    void Draw(const Scene& scene, int outputWidth, int outputHeight);
    /// Draws like Draw, but only when `force` is set, the output size changed, or the frame would
    /// look different from the last one drawn (something moved, appeared, went, or changed its
    /// picture, colour or text). Returns whether it drew; when it did not, the output is untouched.
    /// When the frame plan still holds (FramePlanner), it costs next to nothing.
    bool DrawIfChanged(const Scene& scene, int outputWidth, int outputHeight, bool force);

private:
    // One textured quad of the frame, in output pixels. Two frames with equal lists look equal.
    struct DrawCall {
        SDL_Texture* texture = nullptr;
        std::uint64_t source = 0;        // painted texture id, or the text cache entry's version
        float x = 0, y = 0, w = 0, h = 0;
        float pivotX = 0, pivotY = 0;    // rotation centre, relative to the quad's top left
        double angle = 0;                // degrees, clockwise on screen
        int flip = 0;                    // SDL_RendererFlip bits
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        int clip = 0;                    // index into DrawList::clips
        bool isText = false;
        bool opaque = false;             // no pixel of the picture is see-through
        const Texture* picture = nullptr;  // the painted picture (sprites), for preparing
        bool operator==(const DrawCall&) const = default;
    };
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };
    struct DrawList {
        int width = 0, height = 0;
        std::vector<Clip> clips;         // one per camera: its letterboxed view
        std::vector<DrawCall> calls;
        bool operator==(const DrawList&) const = default;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::int64_t lastUsed = 0;       // plan number
        int pad = 0;                     // texels of clear border around the picture
        bool only = false;               // the picture's pixels were released: never dropped
    };
    // A picture at one size, angle and flip on screen (software renderer only).
    struct PreparedKey {
        std::uint64_t source = 0;
        int w = 0, h = 0;                // quarter pixels
        int angle = 0;                   // hundredths of a degree
        int flip = 0;
        auto operator<=>(const PreparedKey&) const = default;
    };
    struct Prepared {
        SDL_Texture* texture = nullptr;  // null while seen once only
        int w = 0, h = 0;                // its size, pixels; its middle is the sprite's
        bool opaque = false;
        std::int64_t lastUsed = 0;       // frames drawn before the last that showed it
    };
    struct CachedText {
        Handle<Component> owner;         // reads as null once the text mesh is gone
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int alignment = 0;               // lines of a block are aligned within it
        SDL_Texture* texture = nullptr;  // null for empty text
        int width = 0, height = 0;
        std::uint64_t version = 0;       // 0 until first made; new with every rebuild
        std::int64_t lastUsed = 0;
    };

    /// The backend's draws for a plan: its textures uploaded, its texts rasterised and placed.
    DrawList Resolve(const FramePlan& plan);
    void ResolveSprite(const FrameDraw& draw, DrawList& list);
    void ResolveText(const FrameDraw& draw, DrawList& list);
    /// What a sprite's and a text's calls take alike from the plan: the quad, the turn, the
    /// flip, the colour and the clip.
    static void Place(const FrameDraw& draw, const FrameQuad& quad, DrawCall& call);
    void Render(const DrawList& list);
    /// Draws the calls of `list`; with `within`, only those that meet it, clipped to it.
    void DrawCalls(const DrawList& list, const SDL_Rect* within);
    /// The texture that keeps the frame (graphics cards only), at the output's size; false when
    /// the frame is drawn whole instead.
    bool FrameTexture(int width, int height);
    /// The rectangles where `now` may differ from `before`.
    void Damage(const DrawList& before, const DrawList& now, std::vector<SDL_Rect>& rects);
    static SDL_Rect BoundsOfCall(const DrawCall& call);
    static int WatchReset(void* self, SDL_Event* event);
    void DrawTurned(const DrawCall& call);
    /// The sprite's picture prepared at its size and angle, once it was drawn so in the frame
    /// before; null when it is to be drawn directly.
    const Prepared* PreparedFor(const DrawCall& call);
    SDL_Texture* Prepare(const DrawCall& call, Prepared& into);
    const CachedTexture* Upload(const Texture& texture);
    CachedText& TextFor(const TextMesh& mesh, int pixelSize);
    void DropUnused();

    SDL_Renderer* renderer_;
    FontSet fonts_;
    std::map<std::uint64_t, CachedTexture> textures_;
    std::map<const Component*, CachedText> texts_;
    std::map<PreparedKey, Prepared> prepared_;
    std::size_t preparedBytes_ = 0;
    bool software_ = false;              // SDL's software renderer draws
    bool targets_ = false;               // the renderer can draw into textures
    bool keepFrame_ = true;              // SetKeepFrame
    SDL_Texture* frame_ = nullptr;       // the kept frame (FrameTexture)
    int frameWidth_ = 0, frameHeight_ = 0;
    bool frameValid_ = false;            // it holds the last frame drawn
    std::vector<SDL_Rect> damage_;       // kept for its capacity
    std::vector<std::uint16_t> lcs_;     // kept for its capacity
    bool releasePixels_ = false;         // SetReleasePixels
    std::uint64_t nextTextVersion_ = 1;
    std::int64_t planNumber_ = 0;
    FramePlanner planner_;
    DrawList last_;
    bool haveLast_ = false;
    FrameStats stats_;
    int framesDrawn_ = 0;
};
