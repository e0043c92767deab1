// The table camera: where the view lies in windows of other shapes, the pointer ray through a
// screen point and back, and the list of enabled cameras.
#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"

namespace {

// Compares one component at a time, so a failure names the axis that is off. The failing line
// reported is the one in here, so the loops below add a SCOPED_TRACE to tell which window they
// were at. The default tolerance suits coordinates in the hundreds and thousands; unit directions
// pass a much tighter one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A window size in pixels and the viewport expected for it, as x, y, width and height. For
// 1000x1000 the full width needs a height of 1000 * 9 / 16 = 562.5, and the 437.5 left over is
// halved into y = 218.75. Edges are not rounded to whole pixels: 800x451 leaves one spare row and
// so starts at y = 0.5.
struct WindowCase {
    int width, height;
    Camera::Viewport view;
};

// The largest 16:9 rectangle, centred: bars above and below a tall window, left and right of a
// wide one, none for a window of the table's own shape.
const std::vector<WindowCase> kWindows = {
    {1920, 1080, {0, 0, 1920, 1080}},
    {1280, 720, {0, 0, 1280, 720}},
    {1000, 1000, {0, 218.75f, 1000, 562.5f}},
    {2560, 1080, {320, 0, 1920, 1080}},
    {1080, 1920, {0, 656.25f, 1080, 607.5f}},
    {800, 451, {0, 0.5f, 800, 450}},
};

class CameraTest : public SceneFixture {};

TEST_F(CameraTest, LetterboxIsTheLargestCentredTableShape) {
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
        const Camera::Viewport vp = Camera::LetterboxFor(w.width, w.height);
        EXPECT_NEAR(vp.x, w.view.x, 1e-3f);
        EXPECT_NEAR(vp.y, w.view.y, 1e-3f);
        EXPECT_NEAR(vp.width, w.view.width, 1e-3f);
        EXPECT_NEAR(vp.height, w.view.height, 1e-3f);
    }
    // A window without a size must give an empty view. A 0 / 0 slipping through would give NaN,
    // which is not equal to 0 and so fails here.
    const Camera::Viewport none = Camera::LetterboxFor(0, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

TEST_F(CameraTest, TheViewsCornersAndCentreLandOnTheTablesEdges) {
    Camera& camera = AddTableCamera();
    // The view is 1920 x 1080 units about the camera, so from (960, 540) it spans 0 to 1920 across
    // and 0 to 1080 upwards.
    camera.gameObject().SetPosition({960, 540, -500});  // a table whose origin is its bottom-left corner
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
        engine.SetScreenSize(w.width, w.height);
        const Camera::Viewport& v = w.view;
        // Screen y grows downwards and world y upwards, so the view's top-left corner is at world
        // y 1080. The ray starts in the camera's own plane, hence z = -500.
        ExpectNear(camera.ScreenPointToRay(v.x, v.y).origin, {0, 1080, -500});
        ExpectNear(camera.ScreenPointToRay(v.x + v.width, v.y + v.height).origin, {1920, 0, -500});
        ExpectNear(camera.ScreenPointToRay(v.x + v.width / 2, v.y + v.height / 2).origin, {960, 540, -500});
        // The z of a screen point is the distance in front of the camera: 0 - (-500) = 500.
        ExpectNear(camera.WorldToScreenPoint({1920, 1080, 0}), {v.x + v.width, v.y, 500});
        ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {v.x, v.y + v.height, 500});
        // Rays run parallel, so the direction is the same from a screen point in the bars as from
        // one inside the view.
        const Ray ray = camera.ScreenPointToRay(0, 0);
        ExpectNear(ray.direction, {0, 0, 1}, 1e-6f);
    }
}

TEST_F(CameraTest, ScreenToWorldAndBackAgreeUnderLetterboxing) {
    Camera& camera = AddTableCamera();
    // The table camera, one moved over the table, and a turned and tilted one (for completeness).
    const struct {
        Vector3 position;
        Quaternion rotation;
    } poses[] = {
        {{0, 0, -500}, Quaternion::identity()},
        {{250, -120, -300}, Quaternion::identity()},
        {{40, 60, -500}, Quaternion::AngleAxis(30, {1, 0, 0}) * Quaternion::RollZ(20)},
    };
    // The poses replace one another on the same camera, so both position and rotation are set each
    // time.
    for (const auto& pose : poses) {
        camera.gameObject().SetPosition(pose.position);
        camera.gameObject().SetRotation(pose.rotation);
        for (const WindowCase& w : kWindows) {
            SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << " camera at " << pose.position.x);
            engine.SetScreenSize(w.width, w.height);
            const float screen[][2] = {
                {0, 0},  // in the bars, or the view's corner
                {static_cast<float>(w.width), static_cast<float>(w.height)},
                {w.view.x + w.view.width * 0.3f, w.view.y + w.view.height * 0.8f},
                {-200, 5000},  // off the screen: still mapped, not clamped
            };
            for (const auto& s : screen) {
                const Ray ray = camera.ScreenPointToRay(s[0], s[1]);
                EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
                // The direction depends on the camera's rotation alone, not on the screen point.
                ExpectNear(ray.direction, pose.rotation * Vector3{0, 0, 1}, 1e-5f);
                // The direction has length 1, so a point 300 along the ray must come back with
                // depth 300, and the ray's origin with depth 0.
                ExpectNear(camera.WorldToScreenPoint(ray.GetPoint(300)), {s[0], s[1], 300});
                ExpectNear(camera.WorldToScreenPoint(ray.origin), {s[0], s[1], 0});
            }
            // The opposite round trip: a world point goes to the screen, and the ray through that
            // pixel, followed for the depth p.z, must end at the same world point.
            for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{-700, 410, 25}, Vector3{3000, -2000, 80}}) {
                const Vector3 p = camera.WorldToScreenPoint(world);
                const Ray ray = camera.ScreenPointToRay(p.x, p.y);
                ExpectNear(ray.GetPoint(p.z), world);
            }
        }
    }
}

TEST_F(CameraTest, ScreenDirectionsFollowTheCamerasTurn) {
    Camera& camera = AddTableCamera();
    // Later checks subtract this point, so they measure only the direction and length of a step on
    // the screen, not where the camera stands.
    const Vector3 centre = camera.ScreenPointToRay(960, 540).origin;
    ExpectNear(camera.ScreenPointToRay(1060, 540).origin - centre, {100, 0, 0});
    ExpectNear(camera.ScreenPointToRay(960, 440).origin - centre, {0, 100, 0});  // screen up is world up

    // A quarter turn carries the camera's right to world up and its up to world left, so the same
    // two screen steps now give (0, 100) and (-100, 0).
    camera.gameObject().SetRotation(Quaternion::RollZ(90));
    ExpectNear(camera.ScreenPointToRay(1060, 540).origin - centre, {0, 100, 0});
    ExpectNear(camera.ScreenPointToRay(960, 440).origin - centre, {-100, 0, 0});

    // From x = 480 to 530 is 50 pixels, which at two units each makes 100. The rotation is reset
    // first, or the step would still point upwards.
    engine.SetScreenSize(960, 540);  // half the pixels: each pixel covers two world units
    camera.gameObject().SetRotation(Quaternion::identity());
    ExpectNear(camera.ScreenPointToRay(530, 270).origin - camera.ScreenPointToRay(480, 270).origin, {100, 0, 0});
}

TEST_F(CameraTest, AllCamerasListsEnabledCamerasInTheOrderTheyWereEnabled) {
    Camera& a = AddTableCamera("a");
    Camera& b = AddTableCamera("b");
    Camera& c = AddTableCamera("c");
    // The object is switched off before it gets its camera, so that camera has not been enabled
    // and must stay out of the list.
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Camera>();
    using List = std::vector<Camera*>;
    // The lists hold pointers, so the comparison checks which cameras are there and in what order.
    EXPECT_EQ(Camera::AllCameras(), (List{&a, &b, &c}));

    a.SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(), (List{&b, &c}));
    // Enabling again puts a camera at the end; it does not get its former place back.
    a.SetEnabled(true);
    EXPECT_EQ(Camera::AllCameras(), (List{&b, &c, &a}));

    // Switching the whole object off and on has the same effect on the list as switching the
    // component.
    c.gameObject().SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (List{&b, &a}));
    c.gameObject().SetActive(true);
    EXPECT_EQ(Camera::AllCameras(), (List{&b, &a, &c}));

    // From here on b must not be used: the frame below completes its destruction, and the list has
    // to be the same before and after it.
    GameObject::Destroy(b.gameObject());
    EXPECT_EQ(Camera::AllCameras(), (List{&a, &c})) << "a camera waiting to be destroyed is no longer listed";
    runFrames(1);
    EXPECT_EQ(Camera::AllCameras(), (List{&a, &c}));

    GameObject& copy = GameObject::Instantiate(hidden);
    EXPECT_EQ(Camera::AllCameras(), (List{&a, &c})) << "the copy of an inactive object is inactive too";
    // Activating the copy is what enables its camera, so it joins last.
    copy.SetActive(true);
    EXPECT_EQ(Camera::AllCameras(), (List{&a, &c, copy.GetComponent<Camera>()}));
}

TEST_F(CameraTest, ASceneChangeTakesTheOldScenesCamerasAway) {
    engine.RegisterScene("menu", [](Scene& scene) { scene.CreateObject("menu camera").AddComponent<Camera>(); });
    AddTableCamera();
    // Shows that the old camera was listed before the change, so its absence afterwards means
    // something.
    ASSERT_EQ(Camera::AllCameras().size(), 1u);
    engine.LoadScene("menu");
    runFrames(1);
    const auto cameras = Camera::AllCameras();
    // Stops the test if the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras.front()->gameObject().name(), "menu camera");
}

}  // namespace
