// The headless capture draws what a player would see: the table's pictures where the camera puts
// them, in depth order, turned and tinted, text aligned and stacked, bars around the view; and it
// draws only when something on screen changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestTable.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/TextRasterizer.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/OffscreenCapture.h"
#include "platform/sdl/FontSet.h"
#include "tests/support/LogCapture.h"

namespace {

// Draws scenes without a window and judges the result by reading single pixels back from the
// capture. World points are turned into screen points by the scene's own camera, and the colour
// found there is sorted by loose predicates, so that filtering and rounding do not matter. The
// fixture ties an engine, a headless driver and the capture together; running frames draws only
// after a change, while DrawNow draws regardless. Tests either load the shared table or build a
// bare scene with their own camera, and pixels may be read only after a frame was drawn.
struct Rgb {
    int r, g, b;
};
// Pixels hold red in the top byte and alpha in the lowest, which is dropped: 0xC81E1EFF becomes
// 200, 30, 30.
Rgb Split(std::uint32_t c) { return {int(c >> 24), int((c >> 16) & 255), int((c >> 8) & 255)}; }

// Compares channels with each other rather than with fixed values, so shading in the felt does not
// matter as long as green clearly leads.
bool IsFelt(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 30; }
bool IsWhite(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool IsBlack(Rgb c) { return c.r < 6 && c.g < 6 && c.b < 6; }
bool IsRedMark(Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }
// 255 * 0.35 is about 89, and each channel may lie from 78 to 100.
bool IsTintedWhite(Rgb c) {  // white times 0.35
    auto near = [](int v) { return v > 89 - 12 && v < 89 + 12; };
    return near(c.r) && near(c.g) && near(c.b);
}
bool IsButtonBlue(Rgb c) { return c.b > 130 && c.r < 70 && c.g < 100; }
// Whole-number weights that add up to ten, so white stays 255; a red of 200, 30, 30 gives (600 +
// 180 + 30) / 10 = 81.
int Luminance(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// Takes an offset in the card's own unturned frame and returns the world point where it lands once
// the card is turned about its centre.
Vector3 Turned(Vector3 centre, float degrees, float x, float y) {
    const Vector3 offset = Quaternion::RollZ(degrees) * Vector3{x, y, 0};
    return centre + offset;
}

class CaptureTest : public ::testing::Test {
protected:
    // The engine is given a plain pointer to the capture, which the fixture goes on owning; the
    // destructor has to take it back.
    CaptureTest() {
        engine.SetScreenSize(1280, 720);
        capture = std::make_unique<OffscreenCapture>(engine);
        engine.SetRenderer(capture.get());
    }
    // The body runs before any member is destroyed, so the engine lets go of the capture while it
    // still exists.
    ~CaptureTest() override { engine.SetRenderer(nullptr); }

    // Once this returns, the builder has filled table and one frame has been drawn. Screen and
    // AtWorld depend on both, so they must not be used earlier.
    void LoadTable() {
        engine.RegisterScene("table", [this](Scene& s) { table = BuildTestTable(s); });
        engine.LoadScene("table");
        driver.runFrames(1);
    }
    Vector3 Screen(Vector3 world) const { return table.camera->WorldToScreenPoint(world); }
    // The screen point is cut down to whole pixels, so sample points should lie well inside the
    // area they test, not on its edge.
    Rgb AtWorld(Vector3 world) const {
        const Vector3 s = Screen(world);
        return Split(capture->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y)));
    }

    // Members are destroyed in reverse order: the capture goes before the driver and the engine,
    // and the log capture, made first, outlasts them all and sees their messages.
    LogCapture logs;
    Engine engine;
    HeadlessDriver driver{engine};
    std::unique_ptr<OffscreenCapture> capture;
    TestTable table;
};

TEST_F(CaptureTest, TheTableShowsWhereTheCameraPutsIt) {
    LoadTable();
    // Only the success of saving is checked here; the cases below read their colours through
    // PixelAt, not from this file.
    const std::string png = ::testing::TempDir() + "tarneeb_backend_table.png";
    ASSERT_TRUE(capture->SavePng(png));

    struct Case {
        const char* where;
        Vector3 world;
        bool (*expected)(Rgb);
    };
    // The two turned points mirror each other. If the card were turned the wrong way, the first
    // would miss it and the second would hit it, so together they pin down the direction of the
    // turn.
    const Case cases[] = {
        {"felt, top left corner", {30, 1050, 0}, IsFelt},
        {"felt, bottom right corner", {1890, 30, 0}, IsFelt},
        {"plain card, its own part", TestTable::kPlainCardAt + Vector3{-60, 80, 0}, IsWhite},
        {"plain card, its mark", TestTable::kPlainCardAt + Vector3{-10, 0, 0}, IsRedMark},
        {"dimmed card, its own part", TestTable::kTintedCardAt + Vector3{50, -80, 0}, IsTintedWhite},
        {"where the dimmed card lies over the plain one", {620, 650, 0}, IsTintedWhite},
        {"turned card, a point it covers only turned left",
         Turned(TestTable::kTurnedCardAt, TestTable::kTurnDegrees, -60, 100), IsWhite},
        {"beside the turned card, a point it would cover turned right",
         Turned(TestTable::kTurnedCardAt, -TestTable::kTurnDegrees, 60, 100), IsFelt},
        {"the button", TestTable::kButtonAt + Vector3{-120, 40, 0}, IsButtonBlue},
    };
    for (const Case& c : cases) {
        const Rgb got = AtWorld(c.world);
        EXPECT_TRUE(c.expected(got)) << c.where << ": got rgb(" << got.r << ", " << got.g << ", " << got.b << ")";
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

// A still table drawn again is copied from pictures prepared at their size and angle; it must
// look as it did when each was scaled and turned on the spot.
TEST_F(CaptureTest, AStillTableDrawnAgainLooksTheSame) {
    LoadTable();
    // Collects the picture row by row, 921600 pixels in all, so the same index in two grabs means
    // the same place on screen.
    const auto grab = [this] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) pixels.push_back(capture->PixelAt(x, y));
        return pixels;
    };
    // The first frame prepares only what it draws twice (the two cards of one picture).
    EXPECT_LE(capture->sceneRenderer().lastFrame().prepared, 1) << "a picture is prepared only once seen still";
    // This copy has to be taken before DrawNow replaces the picture.
    const std::vector<std::uint32_t> direct = grab();
    // Nothing has changed since the last frame, so running the driver would not draw; DrawNow
    // forces the second drawing that uses prepared pictures.
    capture->DrawNow(engine.scene());
    const SceneRenderer::FrameStats& stats = capture->sceneRenderer().lastFrame();
    EXPECT_EQ(stats.prepared, 5) << "the felt, the three cards and the button";
    const std::vector<std::uint32_t> prepared = grab();
    // Both are filtered, each its own way: shades may differ a little everywhere; a pixel that
    // plainly changed colour may lie only along the edges of the turned card, which the direct
    // drawing steps and the prepared picture smooths.
    const auto plainlyDiffer = [](std::uint32_t a, std::uint32_t b) {
        const Rgb p = Split(a), q = Split(b);
        return std::abs(p.r - q.r) > 48 || std::abs(p.g - q.g) > 48 || std::abs(p.b - q.b) > 48;
    };
    int differing = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) differing += plainlyDiffer(direct[i], prepared[i]);
    // The limit allows about 0.3 percent of the 921600 pixels, enough for the edges of one card
    // but not for a picture that moved or changed colour.
    EXPECT_LT(differing, 2500) << differing << " of " << direct.size() << " pixels differ";
    const Vector3 inside = Turned(TestTable::kTurnedCardAt, TestTable::kTurnDegrees, -60, 100);
    EXPECT_TRUE(IsWhite(AtWorld(inside)));
    EXPECT_TRUE(IsTintedWhite(AtWorld(TestTable::kTintedCardAt + Vector3{50, -80, 0})));
}

TEST_F(CaptureTest, TheDimmedCardIsDarkerThanThePlainOne) {
    LoadTable();
    const Rgb plain = AtWorld(TestTable::kPlainCardAt + Vector3{-60, 80, 0});
    const Rgb dimmed = AtWorld(TestTable::kTintedCardAt + Vector3{50, -80, 0});
    // White at 255 against a tint near 89 gives 178 < 255, so the dimmed card must be less than
    // half as bright, not merely a little darker.
    EXPECT_LT(Luminance(dimmed) * 2, Luminance(plain));
}

TEST_F(CaptureTest, ASquareScreenHasBlackBarsAboveAndBelowTheView) {
    LoadTable();
    engine.SetScreenSize(1000, 1000);
    driver.runFrames(1);
    // Checked with ASSERT because the points below reach up to 995 and are meaningless on a
    // picture of another size.
    ASSERT_EQ(capture->width(), 1000);
    ASSERT_EQ(capture->height(), 1000);
    // The view is 1000 x 562.5 pixels, from y = 218.75 to 781.25.
    struct Case {
        int x, y;
        bool bar;
    };
    // The points beside each edge keep about five pixels away from it (214 and 224 around 218.75,
    // 776 and 786 around 781.25), so the half-covered rows do not decide the result.
    const Case cases[] = {{500, 5, true},   {10, 214, true},   {500, 224, false}, {990, 500, false},
                          {500, 776, false}, {500, 786, true}, {990, 995, true}};
    for (const Case& c : cases) {
        const Rgb got = Split(capture->PixelAt(c.x, c.y));
        if (c.bar)
            EXPECT_TRUE(IsBlack(got)) << "(" << c.x << ", " << c.y << ") should be a bar";
        else
            EXPECT_TRUE(IsFelt(got)) << "(" << c.x << ", " << c.y << ") should be felt";
    }
}

TEST_F(CaptureTest, TheArabicCaptionIsDrawnCentredOnItsObject) {
    LoadTable();
    const Vector3 at = Screen(TestTable::kCaptionAt);
    const int half = 200;
    // The starting values lie beyond any pixel, so the first gold pixel found sets both ends.
    int count = 0, minX = 1 << 30, maxX = -1;
    for (int y = static_cast<int>(at.y) - 60; y < static_cast<int>(at.y) + 60; ++y)
        for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
            const Rgb c = Split(capture->PixelAt(x, y));
            if (c.r > 200 && c.g > 150 && c.b < 140) {  // the caption's gold
                ++count;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    // This must hold before the extent is used: without any gold pixel minX and maxX would still
    // be their starting values.
    ASSERT_GT(count, 200) << "no caption pixels near " << at.x << ", " << at.y;
    EXPECT_GT(maxX - minX, 60);
    // Dividing by 2.0 keeps the half pixel when the sum is odd.
    EXPECT_NEAR((minX + maxX) / 2.0, at.x, 6.0);
}

TEST_F(CaptureTest, NearerDrawsOverFartherThenSortingOrderThenSceneOrder) {
    GameObject& eye = GameObject::Create("Camera");
    eye.SetPosition(TestTable::kCameraAt);
    Camera& camera = eye.AddComponent<Camera>();
    // Gives each square its own collection holding a single plain picture, so the colour found at
    // a point tells which object was drawn last there.
    auto square = [](const char* name, std::uint32_t rgba) -> SpriteRenderer& {
        GameObject& o = GameObject::Create(name);
        auto& s = o.AddComponent<SpriteRenderer>();
        auto set = std::make_shared<SpriteCollection>();
        set->sprites.push_back(PaintPlain(4, 4, rgba));
        s.SetCollection(set);
        return s;
    };
    // The order of these two calls matters: the tie in the first case is settled by which object
    // was made first.
    SpriteRenderer& red = square("Red", 0xC81E1EFFu);   // made first: earlier in scene order
    SpriteRenderer& blue = square("Blue", 0x1E1EC8FFu);
    struct Case {
        float redZ, blueZ;
        int redOrder, blueOrder;
        bool redOnTop;
    };
    // Smaller z is nearer here. The rows with equal z test sorting order and scene order, and the
    // last two give the farther square the higher sorting order to show that depth is compared
    // first.
    const Case cases[] = {
        {-1, -1, 0, 0, false},  // a tie: the later object draws last
        {-1, -1, 1, 0, true},   // a higher sorting order draws last
        {-1, -1, 0, 1, false},
        {-2, -1, 0, 5, true},   // nearer wins over any sorting order
        {-1, -2, 5, 0, false},
    };
    for (const Case& c : cases) {
        red.gameObject().SetPosition({960, 540, c.redZ});
        blue.gameObject().SetPosition({960, 540, c.blueZ});
        red.sortingOrder = c.redOrder;
        blue.sortingOrder = c.blueOrder;
        driver.runFrames(1);
        // Both squares are centred on this point, so the pixel shows whichever one was drawn last.
        const Vector3 at = camera.WorldToScreenPoint({960, 540, 0});
        const Rgb got = Split(capture->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)));
        // Red is 200, 30, 30 and blue is 30, 30, 200, so comparing the two channels is enough to
        // tell them apart.
        EXPECT_EQ(got.r > got.b, c.redOnTop) << "red z " << c.redZ << " order " << c.redOrder << ", blue z " << c.blueZ
                                              << " order " << c.blueOrder;
    }
}

// Pictures are filtered: a turned card lying still has smooth edges (no steps of whole pixels,
// as the nearest texel gives), and a shrunk picture's fine detail is averaged, not picked.
TEST_F(CaptureTest, TurnedAndShrunkPicturesAreDrawnSmooth) {
    GameObject& eye = GameObject::Create("Camera");
    eye.SetPosition(TestTable::kCameraAt);
    Camera& camera = eye.AddComponent<Camera>();
    // Builds a one-picture collection by asking colourAt for the packed colour of each texel,
    // stored row by row.
    const auto picture = [](int w, int h, auto colourAt) {
        auto t = std::make_shared<Texture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = colourAt(x, y);
        auto set = std::make_shared<SpriteCollection>();
        set->sprites.push_back(std::move(t));
        return set;
    };
    GameObject& square = GameObject::Create("Square");
    square.SetPosition({600, 540, -1});
    square.SetRotation(Quaternion::RollZ(30));
    auto& squareSprite = square.AddComponent<SpriteRenderer>();
    squareSprite.SetCollection(picture(64, 64, [](int, int) { return 0xFFFFFFFFu; }));
    squareSprite.SetSize(300, 300);
    GameObject& stripes = GameObject::Create("Stripes");
    stripes.SetPosition({1400, 540, -1});
    auto& stripesSprite = stripes.AddComponent<SpriteRenderer>();
    // Stripes one texel wide are the hardest case for shrinking: picking single texels gives pure
    // black or white, while averaging gives shades between.
    stripesSprite.SetCollection(picture(180, 180, [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0x000000FFu; }));
    stripesSprite.SetSize(180, 180);  // 120 pixels at 1280 x 720: one and a half stripes a pixel

    // Black at 0 and white at 255 both fall outside this range, so only blended pixels are
    // counted.
    const auto grey = [](Rgb c) { return Luminance(c) > 40 && Luminance(c) < 215; };
    // Counts the pixels that pass the test inside a square around a world point, half being in
    // world units. The corners are sorted with min and max because they need not arrive in the
    // same order on screen as in the world.
    const auto count = [&](Vector3 centre, float half, auto test) {
        const Vector3 a = camera.WorldToScreenPoint(centre - Vector3{half, half, 0});
        const Vector3 b = camera.WorldToScreenPoint(centre + Vector3{half, half, 0});
        int n = 0;
        for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y)
            for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x)
                n += test(Split(capture->PixelAt(x, y)));
        return n;
    };
    struct Frame {
        const char* what;
        bool turnedSmooth;  // the first drawing of a turned picture maps it directly, stepped
    };
    for (const Frame& f : {Frame{"first drawn", false}, Frame{"drawn still again", true}}) {
        // Two forced drawings of an unchanged scene: the first maps the pictures directly, the
        // second uses the prepared ones.
        capture->DrawNow(engine.scene());
        // The stripes average to grey: 60 x 60 pixels of them inside their 120.
        EXPECT_GT(count({1400, 540, 0}, 45, grey), 60 * 60 * 8 / 10) << f.what << ": the stripes are picked, not averaged";
        if (!f.turnedSmooth) continue;
        // The turned square, 200 pixels a side: its outline of about 800 pixels crosses
        // pixels, and each of those shows a shade between the square and the black.
        const int shaded = count({600, 540, 0}, 210, grey);
        // The two limits work together: too few shaded pixels mean stepped edges, and too many
        // mean that the blur reaches into the square.
        EXPECT_GT(shaded, 300) << f.what << ": the turned square's edges are stepped";
        EXPECT_LT(shaded, 2400) << f.what << ": the turned square is blurred";
        EXPECT_TRUE(IsWhite(Split(capture->PixelAt(int(camera.WorldToScreenPoint({600, 540, 0}).x),
                                                   int(camera.WorldToScreenPoint({600, 540, 0}).y)))));
    }
    EXPECT_GE(capture->sceneRenderer().lastFrame().prepared, 2) << "both drawn from prepared pictures";
}

// A text mesh alone on a black screen, to see where its pixels fall.
class TextLayoutTest : public CaptureTest {
protected:
    // Builds the camera as well as the text, so a test calls it once and before it uses camera.
    // The scene keeps the mesh; the reference returned lets a test change it, followed by Commit.
    TextMesh& PlaceText(const std::string& text, TextMesh::Alignment alignment) {
        GameObject& eye = GameObject::Create("Camera");
        eye.SetPosition(TestTable::kCameraAt);
        camera = &eye.AddComponent<Camera>();
        GameObject& o = GameObject::Create("Text");
        o.SetPosition({960, 540, 0});
        auto& mesh = o.AddComponent<TextMesh>();
        // A font size of 72 world units is 72 * 720 / 1080 = 48 pixels a line on this screen.
        mesh.fontSize = 72;
        mesh.alignment = alignment;
        mesh.SetText(text);
        mesh.Commit();
        return mesh;
    }
    // The starting values describe an empty extent: a maxX or maxY of -1 means that nothing was
    // lit, which callers check before measuring.
    struct Extent {
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    };
    // Scans the whole picture and keeps the outermost pixels brighter than half. Faint glyph edges
    // are left out, and both ends of the extent are included.
    Extent Lit() const {
        Extent e;
        for (int y = 0; y < capture->height(); ++y)
            for (int x = 0; x < capture->width(); ++x)
                if (Luminance(Split(capture->PixelAt(x, y))) > 128) {
                    e.minX = std::min(e.minX, x);
                    e.maxX = std::max(e.maxX, x);
                    e.minY = std::min(e.minY, y);
                    e.maxY = std::max(e.maxY, y);
                }
        return e;
    }
    Camera* camera = nullptr;
};

TEST_F(TextLayoutTest, AlignmentIsAboutTheObjectsX) {
    struct Case {
        TextMesh::Alignment alignment;
        const char* name;
    };
    const Case cases[] = {{TextMesh::Alignment::Left, "left"},
                          {TextMesh::Alignment::Center, "center"},
                          {TextMesh::Alignment::Right, "right"}};
    // The letter H has upright strokes at both sides, so the lit pixels reach close to the true
    // ends of the line.
    TextMesh& mesh = PlaceText("HHHH", TextMesh::Alignment::Left);
    const float x = camera->WorldToScreenPoint({960, 540, 0}).x;
    for (const Case& c : cases) {
        mesh.alignment = c.alignment;
        mesh.Commit();
        driver.runFrames(1);
        const Extent e = Lit();
        ASSERT_GE(e.maxX, 0) << c.name << ": nothing drawn";
        const int width = e.maxX - e.minX;
        // With more than 60 pixels of width, the left end, the middle and the right end lie at
        // least 30 apart, so the tolerances of 8 and 3 cannot confuse one alignment with another.
        ASSERT_GT(width, 60) << c.name;
        switch (c.alignment) {
            case TextMesh::Alignment::Left:
                EXPECT_NEAR(e.minX, x, 8) << c.name;
                break;
            case TextMesh::Alignment::Center:
                EXPECT_NEAR((e.minX + e.maxX) / 2.0, x, 3) << c.name;
                break;
            case TextMesh::Alignment::Right:
                EXPECT_NEAR(e.maxX, x, 8) << c.name;
                break;
        }
    }
}

TEST_F(TextLayoutTest, LinesAreStackedOneLineHeightApart) {
    TextMesh& mesh = PlaceText("HH", TextMesh::Alignment::Center);
    driver.runFrames(1);
    const Extent one = Lit();
    mesh.SetText("HH\nHH\nHH");
    mesh.Commit();
    driver.runFrames(1);
    const Extent three = Lit();
    ASSERT_GE(one.maxY, 0);
    ASSERT_GE(three.maxY, 0);
    // Three lines span two line heights more than one line; a line is 72 world units.
    const double lineHeight = 72.0 * capture->height() / 1080.0;
    // Subtracting the extent of one line removes the height of the letters, leaving just the
    // distance from first to last line: 2 * 48 = 96 pixels.
    EXPECT_NEAR((three.maxY - three.minY) - (one.maxY - one.minY), 2 * lineHeight, 4);
    EXPECT_NEAR(three.maxX - three.minX, one.maxX - one.minX, 2) << "same lines, same width";
    // The block stays centred on the object.
    EXPECT_NEAR((three.minY + three.maxY) / 2.0, (one.minY + one.maxY) / 2.0, 4);
}

TEST_F(CaptureTest, AFrameIsDrawnOnlyWhenSomethingOnScreenChanged) {
    LoadTable();
    // A few frames pass before the count is taken, so that anything still being drawn after
    // loading does not count against the idle check.
    driver.runFrames(2);
    const std::int64_t drawn = capture->framesDrawn();
    driver.runFrames(5);
    EXPECT_EQ(capture->framesDrawn(), drawn) << "an idle table is not redrawn";

    GameObject* plain = table.plainCard.get();
    GameObject* turned = table.turnedCard.get();
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The changes add up from case to case. The plain card is moved and dimmed before it is
    // hidden, since a change to a hidden card would not show on screen.
    const Case cases[] = {
        {"a card moved", [&] { plain->SetPosition(plain->position() + Vector3{40, 0, 0}); }},
        {"a card turned", [&] { turned->SetRotation(Quaternion::RollZ(10)); }},
        {"a card dimmed", [&] { plain->GetComponent<SpriteRenderer>()->SetColor({0.5f, 0.5f, 0.5f, 1}); }},
        {"a caption changed",
         [&] {
             auto* text = table.caption->GetComponent<TextMesh>();
             text->SetText("Tarneeb");
             text->Commit();
         }},
        {"a card hidden", [&] { plain->SetActive(false); }},
        {"a card appeared",
         [&] {
             GameObject& o = GameObject::Create("NewCard");
             o.SetPosition({300, 300, -4});
             auto& s = o.AddComponent<SpriteRenderer>();
             // Borrows the felt's collection, so the new object has a picture to show without
             // another one being painted.
             s.SetCollection(table.felt->GetComponent<SpriteRenderer>()->collection());
         }},
        // A plain field, set without telling the engine: the drawn frame itself must show it.
        {"the camera stopped showing the button's layer",
         [&] { table.camera->cullingMask = LayerMask::Everything().Without(TestTable::kButtonLayer); }},
        {"the game asked for a redraw", [&] { engine.MarkChanged(); }},
        {"the screen size changed", [&] { engine.SetScreenSize(1024, 768); }},
    };
    for (const Case& c : cases) {
        const std::int64_t before = capture->framesDrawn();
        c.make();
        driver.runFrames(1);
        // Exactly one more frame is expected: none would mean that the change was missed, and the
        // three further frames must add nothing.
        EXPECT_EQ(capture->framesDrawn(), before + 1) << c.change << ": not redrawn";
        driver.runFrames(3);
        EXPECT_EQ(capture->framesDrawn(), before + 1) << c.change << ": redrawn again with nothing new";
    }
}

TEST_F(CaptureTest, AMovedCardIsDrawnWhereItWent) {
    LoadTable();
    const Vector3 to{1500, 700, -1};
    // The target must not be white beforehand, or the check after the move could pass without the
    // card having arrived.
    EXPECT_FALSE(IsWhite(AtWorld(to + Vector3{-50, 70, 0})));
    table.plainCard->SetPosition(to);
    driver.runFrames(1);
    EXPECT_TRUE(IsWhite(AtWorld(to + Vector3{-50, 70, 0})));
    EXPECT_TRUE(IsFelt(AtWorld(TestTable::kPlainCardAt + Vector3{-60, 80, 0}))) << "the old place shows felt";
}

TEST_F(CaptureTest, SavesAPngOfTheScreensSize) {
    LoadTable();
    const std::string path = ::testing::TempDir() + "tarneeb_backend_size.png";
    ASSERT_TRUE(capture->SavePng(path));
    std::ifstream in(path, std::ios::binary);
    // The first 24 bytes of a PNG hold the 8-byte signature, then the length and name of the
    // header block, and then the width at byte 16 and the height at byte 20.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    // A read that ends early sets the stream's fail state, so a truncated file stops the test
    // before its missing bytes are used.
    ASSERT_TRUE(in) << "short file";
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
    // Joins four bytes with the highest first: 0, 0, 5, 0 gives 5 * 256 = 1280, and 0, 0, 2, 208
    // gives 512 + 208 = 720.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 1280);
    EXPECT_EQ(be32(20), 720);
}

TEST_F(CaptureTest, AnUnwritablePathIsOneErrorLine) {
    LoadTable();
    EXPECT_FALSE(capture->SavePng("/nonexistent-dir/x.png"));
    // Checked with ASSERT because the next line reads the first entry, and because the failure
    // must be reported once, not repeated.
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_NE(logs.errors[0].find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST_F(CaptureTest, InstallsATextRasteriserWhileItLives) {
    ASSERT_EQ(TextRasterizer::instance() != nullptr, true);
    const auto texture = TextRasterizer::instance()->Render("10", 40, {1, 0, 0, 1}, true);
    ASSERT_TRUE(texture);
    EXPECT_GT(texture->width, 20);
    EXPECT_NEAR(texture->height, 40, 3);
    int red = 0, other = 0;
    for (std::uint32_t p : texture->pixels) {
        // Alpha is the lowest byte. Pixels less than half covered are skipped, and each one that
        // remains must be nearly pure red, so a swapped channel order would be counted under
        // other.
        if ((p & 255u) < 128) continue;  // transparent around the glyphs
        ((p >> 8 & 255u) < 30 && (p >> 16 & 255u) < 30 && (p >> 24) > 200 ? red : other) += 1;
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
    // Destroying the capture early shows that the rasteriser is withdrawn with it, so later
    // callers find null instead of a dangling pointer.
    capture.reset();
    EXPECT_EQ(TextRasterizer::instance(), nullptr);
}

TEST(FontSetTest, AMissingFontNamesThePackageToInstall) {
    FontSet::Paths paths;
    // Only the bold path is replaced; the other paths keep their defaults, so the error must name
    // this one.
    paths.bold = "/nonexistent/DejaVuSans-Bold.ttf";
    try {
        FontSet fonts(paths);
        // Reached only if the constructor did not throw; the failure is then reported here instead
        // of the test passing without having checked a message.
        FAIL() << "opened a font that does not exist";
    } catch (const FontSet::Unavailable& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos) << what;
        EXPECT_NE(what.find("fonts-dejavu-core"), std::string::npos) << what;
    }
}

}  // namespace
