// FramePlan: what one frame shows, worked out once for every backend. FramePlanner walks the
// scene's enabled cameras (lowest depth first) and the sprites and text meshes each one sees,
// and lists them in drawing order (far to near, then by sorting order, then in scene order), each
// placed in output pixels by the same mapping as Camera::WorldToScreenPoint, so that what is
// drawn is where a pointer hits it. A backend (the SDL renderer, the browser's canvas) owns a
// planner, uploads the pictures, rasterises the texts and fills in the one thing only it knows:
// how large a text comes out (FrameDraw::TextQuad). Nothing here knows SDL or the browser.
//
// The plan is the scene's own view, not a copy: its pictures, meshes and texts point into the
// scene. Read it right after Plan() returned it, in the same frame, and keep nothing of it.
//
// A plan is made again only when something it shows may have changed: the engine was told of a
// change (Engine::MarkChanged: every setter of a pose, picture, colour, activity, parent, camera
// and the screen size tells it), the output size or the scene is another, or one of the plain
// fields that drawing reads differs from when the plan was made (a camera's depth and mask; a
// sprite's or a text's sorting order; a text's size, colour, alignment and boldness, which
// game code may set without a commit). A frame in which nothing changed costs a look at those
// fields and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Color.h"
#include "LayerMask.h"
#include "TextMesh.h"

class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
struct Texture;

/// A rectangle of output pixels, origin top left.
struct FrameClip {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FrameClip&) const = default;
};

/// A quad in output pixels: its top left corner, its size, and the point it turns about,
/// relative to its top left.
struct FrameQuad {
    float x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0, pivotY = 0;
    bool operator==(const FrameQuad&) const = default;
};

/// One draw of the frame: a painted picture (a sprite) or a line or block of text.
struct FrameDraw {
    enum class Kind : std::uint8_t { Sprite, Text };
    Kind kind = Kind::Sprite;
    int clip = 0;              ///< index into FramePlan::clips: the letterboxed view of its camera
    double angle = 0;          ///< degrees, clockwise on screen, about the pivot
    bool flipX = false;        ///< the picture (or text) is mirrored left to right
    bool flipY = false;        ///< ... top to bottom
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  ///< the tint (sprites) or the colour (texts)

    // ---- sprites
    FrameQuad quad;            ///< the picture's quad; it turns about its middle
    const Texture* picture = nullptr;
    std::uint64_t pictureId = 0;
    bool opaque = false;       ///< no pixel of the picture is see-through

    // ---- texts
    const TextMesh* mesh = nullptr;
    const std::string* text = nullptr;  ///< the mesh's committed text, never empty
    int pixelSize = 0;         ///< the height of a line on screen, pixels
    float along = 1;           ///< the mesh's scale on screen along its line ...
    float across = 1;          ///< ... and across it: the block shows along / across times as wide
    bool bold = false;
    TextMesh::Alignment alignment = TextMesh::Alignment::Center;
    float anchorX = 0, anchorY = 0;  ///< the mesh's point on screen: the block's aligned edge, mid-height

    /// Where a text block rasterised at pixelSize, `blockWidth` x `blockHeight` pixels, goes:
    /// widened by along / across, its aligned edge (middle, left or right) and its mid-height on the
    /// anchor, turned about that point.
    FrameQuad TextQuad(float blockWidth, float blockHeight) const;
};

struct FramePlan {
    int width = 0, height = 0;         ///< the output, pixels
    std::vector<FrameClip> clips;      ///< one per camera drawn, in drawing order
    std::vector<FrameDraw> draws;      ///< in drawing order
};

/// Builds FramePlans for one backend, each only when something changed since the last.
class FramePlanner {
public:
    /// The plan of `scene` for an output of `outputWidth` x `outputHeight` pixels: made anew when
    /// something changed since the last call, else the last one (see the top of this file).
    const FramePlan& Plan(const Scene& scene, int outputWidth, int outputHeight);
    /// Whether the last Plan() made the plan anew.
    bool rebuilt() const { return rebuilt_; }
    /// Plans made so far.
    std::int64_t plansBuilt() const { return built_; }
    /// The next Plan() makes a new plan whatever changed.
    void Invalidate() { valid_ = false; }

private:
    // Where an object shows through a camera: its screen point, the view's pixels per world unit,
    // the turn of its local x axis on screen and how long its local axes appear (tilted about x
    // or y it shows foreshortened, as in an orthographic view; turned over, mirrored).
    struct Placement {
        float x = 0, y = 0;
        float scale = 1;
        double angle = 0;
        float xLength = 1, yLength = 1;
        bool mirrored = false;
        int clip = 0;
    };
    // A drawable of one camera's view, before sorting.
    struct Item {
        float depth;           // camera-space z: larger is farther, drawn first
        int sortingOrder;
        std::size_t order;     // scene order (depth-first walk), sprite before text on one object
        const GameObject* object;
        const SpriteRenderer* sprite;
        const TextMesh* text;
    };
    // What drawing read of a plain field, to tell whether the plan still holds.
    struct WatchedCamera {
        const Camera* camera;
        float depth;
        LayerMask mask;
    };
    struct Watched {
        const SpriteRenderer* sprite;  // one of the two
        const TextMesh* text;
        int sortingOrder;
        float fontSize;
        Color color;
        TextMesh::Alignment alignment;
        bool bold;
    };
    struct Seen {
        bool opaque = false;
        std::int64_t lastUsed = 0;     // plan number
    };

    bool StillHolds(const Scene& scene, int outputWidth, int outputHeight) const;
    void Build(const Scene& scene, int outputWidth, int outputHeight);
    void PlanCamera(const Scene& scene, const Camera& camera, int clip);
    void PlanSprite(const SpriteRenderer& sprite, const GameObject& object, const Placement& at);
    void PlanText(const TextMesh& mesh, const GameObject& object, const Placement& at);
    bool Opaque(const Texture& picture);
    void ForgetUnused();

    FramePlan plan_;
    std::vector<Item> items_;           // kept for its capacity
    std::vector<Camera*> cameras_;      // kept for its capacity
    std::unordered_map<std::uint64_t, Seen> opaque_;  // by picture id
    std::vector<WatchedCamera> watchedCameras_;
    std::vector<Watched> watched_;
    const Scene* scene_ = nullptr;      // what the plan was made of, and when
    std::uint64_t changeCount_ = 0;
    bool valid_ = false;
    bool rebuilt_ = false;
    std::int64_t built_ = 0;
};
