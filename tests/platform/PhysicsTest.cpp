// Ray casts against box colliders: the box's pose, size and scale, the distance limit, and
// which colliders a cast may see (layers, disabled colliders, inactive or dying objects).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Physics.h"

namespace {

// The camera's pointer ray at the table's centre: from the camera plane straight into the table.
constexpr Ray kDown{{0, 0, -500}, {0, 0, 1}};

// The same ray as kDown, shifted to x, y. It starts 500 in front of the table plane at z = 0, so a
// hit at height z lies at distance 500 + z.
Ray DownAt(float x, float y) { return {{x, y, -500}, {0, 0, 1}}; }

// One box and one ray, with the expected result. Position, rotation and scale go to the object,
// centre and size to the collider in the object's own space.
struct BoxCase {
    const char* why;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 center;
    Vector3 size;
    // The direction may have any length; distances are in world units all the same.
    Ray ray;
    float maxDistance;
    bool hit;
    // Measured from the ray's origin to the point where it enters the box, not to the box's
    // centre.
    float distance;  // when hit
};

class PhysicsTest : public SceneFixture {};

TEST_F(PhysicsTest, OneBoxPosedRotatedAndScaled) {
    const Quaternion none = Quaternion::identity();
    const Vector3 one{1, 1, 1};
    const Vector3 card{100, 150, 2};
    // A card 2 thick has its near face at z = -1, hence 500 - 1 = 499; with a z scale of 3 the
    // face is at -3, hence 497. A square of side 100 turned by 45 degrees reaches 50 * 1.414 =
    // 70.7, so x = 65 hits. The offset centre (0, 100, 0) is doubled to (0, 200, 0) and turned to
    // (-200, 0, 0); the box then spans x from -250 to -150, which takes in -240 and leaves (0,
    // 200) empty.
    const std::vector<BoxCase> cases = {
        {"a card straight below the camera", {}, none, one, {}, card, kDown, 1000, true, 499},
        {"beside the card's edge", {}, none, one, {}, card, DownAt(51, 0), 1000, false, 0},
        {"just on the card's edge", {}, none, one, {}, card, DownAt(50, 75), 1000, true, 499},
        {"a moved card", {300, -200, 0}, none, one, {}, card, DownAt(340, -140), 1000, true, 499},
        {"scale widens the box and thickens it", {}, none, {2, 1, 3}, {}, card, DownAt(90, 0), 1000, true, 497},
        {"scale narrows the box", {}, none, {0.5f, 1, 1}, {}, card, DownAt(30, 0), 1000, false, 0},
        {"a mirrored card is still hit", {}, none, {-1, 1, 1}, {}, card, DownAt(40, 0), 1000, true, 499},
        {"turned a quarter: long side across", {}, Quaternion::RollZ(90), one, {}, card, DownAt(70, 0), 1000, true, 499},
        {"turned a quarter: short side up", {}, Quaternion::RollZ(90), one, {}, card, DownAt(0, 70), 1000, false, 0},
        {"turned an eighth: the corner reaches out", {}, Quaternion::RollZ(45), one, {}, {100, 100, 2}, DownAt(65, 0),
         1000, true, 499},
        {"tilted cube: entered at its edge", {}, Quaternion::AngleAxis(45, {0, 1, 0}), one, {}, {100, 100, 100}, kDown,
         1000, true, 500 - 50 * 1.41421356f},
        {"centre offset follows rotation and scale", {}, Quaternion::RollZ(90), {2, 2, 2}, {0, 100, 0}, {50, 50, 1},
         DownAt(-240, 0), 1000, true, 499},
        {"the unrotated place of the offset is empty", {}, Quaternion::RollZ(90), {2, 2, 2}, {0, 100, 0}, {50, 50, 1},
         DownAt(0, 200), 1000, false, 0},
        {"a flat box (no depth)", {}, none, one, {}, {100, 150, 0}, kDown, 1000, true, 500},
        {"exactly at the distance limit", {}, none, one, {}, card, kDown, 499, true, 499},
        {"beyond the distance limit", {}, none, one, {}, card, kDown, 498, false, 0},
        {"a ray starting inside hits at once", {}, none, one, {}, {100, 100, 100}, {{10, 10, 0}, {0, 0, 1}}, 1000, true,
         0},
        {"a box behind the ray", {}, none, one, {}, card, {{0, 0, 10}, {0, 0, 1}}, 1000, false, 0},
        {"along the table, inside the face's slab", {}, none, one, {}, card, {{-500, 0, 0}, {1, 0, 0}}, 1000, true, 450},
        {"along the table, above the card", {}, none, one, {}, card, {{-500, 0, -5}, {1, 0, 0}}, 1000, false, 0},
        {"a direction not of unit length still measures world units", {}, none, one, {}, card,
         {{0, 0, -500}, {0, 0, 4}}, 1000, true, 499},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject& o = GameObject::Create("box");
        // No frame runs between this posing and the cast, so the cast has to work from the
        // object's present pose, not from one stored at the last frame.
        o.SetPosition(c.position);
        o.SetRotation(c.rotation);
        o.SetLocalScale(c.scale);
        auto& box = o.AddComponent<BoxCollider>();
        box.center = c.center;
        box.size = c.size;

        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, hit, c.maxDistance);
        EXPECT_EQ(found, c.hit);
        // When the two disagree the check above has already failed, and comparing the details
        // would only add noise.
        if (found && c.hit) {
            EXPECT_EQ(hit.collider, &box);
            EXPECT_EQ(hit.object, &o);
            EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
            // The direction is normalized here because the distance counts world units: with (0,
            // 0, 4) the point is still -500 + 499 = -1 in z, not four times as far along.
            const Vector3 expected = c.ray.origin + c.ray.direction.normalized() * c.distance;
            EXPECT_NEAR(hit.point.x, expected.x, 1e-2f);
            EXPECT_NEAR(hit.point.y, expected.y, 1e-2f);
            EXPECT_NEAR(hit.point.z, expected.z, 1e-2f);
        }
        // Both casts have to agree on the same box, including at the edges and at the exact
        // distance limit.
        EXPECT_EQ(Physics::RaycastAll(c.ray, c.maxDistance).size(), c.hit ? 1u : 0u);
        GameObject::Destroy(o);
        // Destroy only marks the object; the frame removes it, so each case begins without the
        // previous box.
        runFrames(1);
    }
}

// Three cards stacked under the camera (nearest first: front, middle, back), the back one
// lying in a pile object; each case changes one thing and lists what the ray then hits.
struct Stack {
    // Plain pointers into the scene, which owns the objects. They hold for one case only, as the
    // frame at its end destroys what they point to.
    GameObject* front;
    GameObject* middle;
    GameObject* back;
    GameObject* pile;
};

struct FilterCase {
    const char* why;
    // Applied to the finished stack just before the casts, with no frame in between, so each
    // change has to count at once.
    std::function<void(Stack&)> change;
    LayerMask mask;
    float maxDistance;
    // Names in order of distance. An empty list also means that the single cast must report no
    // hit.
    std::vector<std::string> hits;
};

TEST_F(PhysicsTest, WhichCollidersACastSeesNearestFirst) {
    const LayerMask all = LayerMask::Everything();
    // The near faces lie at z = -21, -11 and -1, so the distances are 479, 489 and 499; a reach of
    // 485 therefore takes in the front card alone. Moving the back card to z = -40 puts its face
    // at -41, distance 459, ahead of the others. Only the middle card is put on layer 1, which is
    // why the two layer masks split the stack as they do.
    const std::vector<FilterCase> cases = {
        {"everything, nearest first", [](Stack&) {}, all, 1000, {"front", "middle", "back"}},
        {"a mask without the thrown cards' layer", [](Stack&) {}, all.Without(1), 1000, {"front", "back"}},
        {"a mask of that layer only", [](Stack&) {}, LayerMask::Only(1), 1000, {"middle"}},
        {"an empty mask", [](Stack&) {}, LayerMask{0}, 1000, {}},
        {"a disabled collider (a locked card)",
         [](Stack& s) { s.front->GetComponent<BoxCollider>()->SetEnabled(false); }, all, 1000, {"middle", "back"}},
        {"an inactive object", [](Stack& s) { s.front->SetActive(false); }, all, 1000, {"middle", "back"}},
        {"under an inactive parent", [](Stack& s) { s.pile->SetActive(false); }, all, 1000, {"front", "middle"}},
        {"an object waiting to be destroyed", [](Stack& s) { GameObject::Destroy(*s.middle); }, all, 1000,
         {"front", "back"}},
        {"under a parent waiting to be destroyed", [](Stack& s) { GameObject::Destroy(*s.pile); }, all, 1000,
         {"front", "middle"}},
        {"a collider waiting to be destroyed (a thrown card's)",
         [](Stack& s) { GameObject::Destroy(*s.front->GetComponent<BoxCollider>()); }, all, 1000, {"middle", "back"}},
        {"a short reach", [](Stack&) {}, all, 485, {"front"}},
        {"the pile moved away", [](Stack& s) { s.pile->SetPosition({400, 0, 0}); }, all, 1000, {"front", "middle"}},
        {"the back card brought to the front",
         [](Stack& s) { s.back->SetPosition({0, 0, -40}); }, all, 1000, {"back", "front", "middle"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Made in reverse so that scene order cannot pass for distance order.
        Stack s{};
        // Gets no collider, so it never shows up among the hits; it matters only through what its
        // state does to the back card.
        s.pile = &GameObject::Create("pile");
        s.back = &GameObject::Create("back");
        s.back->SetParent(s.pile);
        s.middle = &GameObject::Create("middle");
        s.middle->SetPosition({0, 0, -10});
        s.middle->SetLayer(1);
        s.front = &GameObject::Create("front");
        s.front->SetPosition({0, 0, -20});
        for (GameObject* o : {s.front, s.middle, s.back}) o->AddComponent<BoxCollider>().size = {100, 150, 2};
        // Has to follow the loop that adds the colliders, since some changes fetch a card's
        // BoxCollider and use it without a null check.
        c.change(s);

        std::vector<std::string> names;
        std::vector<float> distances;
        for (const RaycastHit& h : Physics::RaycastAll(kDown, c.maxDistance, c.mask)) {
            names.push_back(h.object->name());
            distances.push_back(h.distance);
        }
        EXPECT_EQ(names, c.hits);
        // Checks the order by the distances themselves, apart from the names listed in the case.
        EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));

        RaycastHit nearest;
        const bool found = Physics::Raycast(kDown, nearest, c.maxDistance, c.mask);
        // An assertion that ends the test, because front() below may not be called on an empty
        // list.
        ASSERT_EQ(found, !c.hits.empty());
        if (found) {
            EXPECT_EQ(nearest.object->name(), c.hits.front());
        }

        // The back card is left out because it goes with its parent, the pile. Objects that the
        // case itself has already marked are skipped.
        for (GameObject* o : {s.front, s.middle, s.pile})
            if (!o->destroyPending()) GameObject::Destroy(*o);
        runFrames(1);
        // Stops the test if anything is left over, since a remaining card would lie under the ray
        // of every later case.
        ASSERT_TRUE(engine.scene().roots().empty());
    }
}

// Both near faces are at z = -1, so both distances are 499 and only the order of creation can
// decide. The second box is the larger one, which shows that size plays no part in the choice.
TEST_F(PhysicsTest, EquallyNearBoxesComeInSceneOrder) {
    GameObject& first = GameObject::Create("first");
    first.AddComponent<BoxCollider>().size = {100, 100, 2};
    GameObject& second = GameObject::Create("second");
    second.AddComponent<BoxCollider>().size = {300, 300, 2};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit, 1000));
    EXPECT_EQ(hit.object, &first);
    const auto all = Physics::RaycastAll(kDown, 1000);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].object, &second);
}

TEST_F(PhysicsTest, AMissLeavesTheHitAlone) {
    RaycastHit hit;
    // A value no cast here would give, so any write to the hit on a miss shows up below. The scene
    // is empty, so the ray has nothing to meet.
    hit.distance = 42;
    EXPECT_FALSE(Physics::Raycast(kDown, hit, 1000));
    EXPECT_EQ(hit.distance, 42);
    EXPECT_EQ(hit.object, nullptr);
}

}  // namespace
