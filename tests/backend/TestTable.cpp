/*
 * Builds a small card table in a scene and paints its pictures in memory, so no image files are
 * needed. The Paint functions fill textures pixel by pixel, a helper wraps each in a collection of
 * one and hangs it on a new object, and BuildTestTable places these with a camera and texts. The
 * button targets the root object, where the press counter sits. The returned struct points at
 * objects created in the scene, so it is of use only while they exist.
 */
#include "TestTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ArabicShaper.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Quaternion.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace {

// Packs red into the top byte and alpha into the lowest: Rgba(40, 70, 160) is 0x2846A0FF. A part
// outside 0 to 255 would spill into its neighbours.
constexpr std::uint32_t Rgba(int r, int g, int b, int a = 255) {
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | std::uint32_t(a);
}

std::shared_ptr<const SpriteCollection> One(std::shared_ptr<const Texture> texture) {
    auto set = std::make_shared<SpriteCollection>();
    set->sprites.push_back(std::move(texture));
    return set;
}

GameObject& SpriteObject(Scene& scene, const char* name, Vector3 at, std::shared_ptr<const Texture> picture,
                         float width, float height) {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetCollection(One(std::move(picture)));
    sprite.SetSize(width, height);
    return o;
}

// Inside a rounded rectangle of the given size and corner radius (pixel centres).
bool InRoundedRect(int x, int y, int width, int height, int radius) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float r = static_cast<float>(radius);
    // Moves the point to the nearest spot at least a radius from every side, then measures how far
    // it moved. For 120 by 168 with radius 12, pixel (0, 0) moves 11.5 both ways, 264.5 against
    // 144, so it is outside; pixel (0, 50) moves in x only, 132.25, so it is inside. Twice the
    // radius must not exceed either side, as clamp needs its bounds in order.
    const float cx = std::clamp(px, r, static_cast<float>(width) - r);
    const float cy = std::clamp(py, r, static_cast<float>(height) - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

}  // namespace

std::string TestCaption() {
    const std::string logical = "\u062A\u0645\u0631\u064A\u0631";  // "pass", in typing order
    std::string shaped = ArabicShaper::Shape(logical);
    // The display form, should the shaper not be there: presentation forms, right to left.
    return shaped.empty() ? "\uFEAE\uFEF3\uFEAE\uFEE4\uFE97" : shaped;
}

std::shared_ptr<const Texture> PaintFelt(int width, int height) {
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A woven look: two shades of green in a fine diagonal pattern.
            const int shade = ((x + y) % 4 < 2) ? 0 : 10;
            // Both greens, (30, 110, 50) and (40, 120, 60), pass FeltAt in SdlWindowTest.cpp,
            // which wants green over 80, more than 40 above red and more than 30 above blue.
            t->pixels[std::size_t(y) * width + x] = Rgba(30 + shade, 110 + shade, 50 + shade);
        }
    return t;
}

std::shared_ptr<const Texture> PaintCard(int width, int height, bool red) {
    auto t = std::make_shared<Texture>(width, height);
    const int radius = width / 10, border = 2;
    const std::uint32_t mark = red ? Rgba(200, 20, 30) : Rgba(20, 20, 20);
    const int mx = width / 2, my = height / 2, size = width / 6;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = 0;  // transparent outside the rounded corners
            if (InRoundedRect(x, y, width, height, radius)) {
                // Tests the same pixel against a rectangle 2 smaller on each side: in a middle row
                // of a 120-wide card, x = 1 is edge and x = 2 is white.
                const bool edge = !InRoundedRect(x - border, y - border, width - 2 * border, height - 2 * border,
                                                 std::max(1, radius - border));
                c = edge ? Rgba(150, 150, 150) : Rgba(255, 255, 255);
                if (std::abs(x - mx) + std::abs(y - my) <= size) c = mark;  // a diamond in the middle
            }
            t->pixels[std::size_t(y) * width + x] = c;
        }
    return t;
}

std::shared_ptr<const Texture> PaintPlain(int width, int height, std::uint32_t rgba) {
    auto t = std::make_shared<Texture>(width, height);
    std::fill(t->pixels.begin(), t->pixels.end(), rgba);
    return t;
}

TestTable BuildTestTable(Scene& scene) {
    TestTable table;
    GameObject& root = scene.CreateObject("Table");
    table.root = &root;
    table.counter = &root.AddComponent<PressCounter>();

    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetPosition(TestTable::kCameraAt);
    table.camera = &eye.AddComponent<Camera>();

    table.felt = &SpriteObject(scene, "Felt", {960, 540, 0}, PaintFelt(192, 108), 1920, 1080);
    // Shared by the plain and the tinted card; the tint is set on the renderer, so the pixels stay
    // the same for both.
    const auto red = PaintCard(120, 168, true);
    table.plainCard = &SpriteObject(scene, "PlainCard", TestTable::kPlainCardAt, red, TestTable::kCardWidth,
                                    TestTable::kCardHeight);
    GameObject& turned = SpriteObject(scene, "TurnedCard", TestTable::kTurnedCardAt, PaintCard(120, 168, false),
                                      TestTable::kCardWidth, TestTable::kCardHeight);
    turned.SetRotation(Quaternion::RollZ(TestTable::kTurnDegrees));
    table.turnedCard = &turned;
    GameObject& tinted = SpriteObject(scene, "TintedCard", TestTable::kTintedCardAt, red, TestTable::kCardWidth,
                                      TestTable::kCardHeight);
    tinted.GetComponent<SpriteRenderer>()->SetColor(TestTable::kTint);
    table.tintedCard = &tinted;

    GameObject& caption = scene.CreateObject("Caption");
    caption.SetPosition(TestTable::kCaptionAt);
    auto& text = caption.AddComponent<TextMesh>();
    text.fontSize = TestTable::kCaptionSize;
    text.color = {1.0f, 0.85f, 0.3f, 1};
    text.bold = true;
    text.SetText(TestCaption());
    text.Commit();
    table.caption = &caption;

    GameObject& button = SpriteObject(scene, "DealButton", TestTable::kButtonAt,
                                      PaintPlain(30, 12, Rgba(40, 70, 160)), TestTable::kButtonWidth,
                                      TestTable::kButtonHeight);
    button.SetLayer(TestTable::kButtonLayer);
    auto& box = button.AddComponent<BoxCollider>();
    // The same size as the drawn button, so clicks match the picture. SdlWindowTest.cpp clicks 400
    // to the left and expects no press, so the width must stay under 800.
    box.size = {TestTable::kButtonWidth, TestTable::kButtonHeight, 10};
    auto& press = button.AddComponent<Button>();
    press.target = &root;
    press.operation = "Deal";
    GameObject& label = scene.CreateObject("DealLabel");
    label.SetParent(&button, false);
    // Set after the parent, so it is relative to the button; the -1 in z keeps label and picture
    // off the same depth.
    label.SetLocalPosition({0, 0, -1});
    label.SetLayer(TestTable::kButtonLayer);
    auto& labelText = label.AddComponent<TextMesh>();
    labelText.fontSize = 56;
    labelText.SetText("Deal");
    labelText.Commit();
    table.button = &button;
    return table;
}
