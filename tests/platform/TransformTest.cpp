// World poses through parents, re-parenting that keeps the world pose, handles and searches.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformTest, WorldPoseComesThroughRotatedAndScaledParents) {
    GameObject& seat = GameObject::Create("seat");
    seat.SetPosition({100, 0, 0});
    seat.SetLocalRotation(Quaternion::RollZ(90));
    seat.SetLocalScale({2, 2, 2});
    GameObject& card = GameObject::Create("card");
    card.SetParent(&seat, false);
    card.SetLocalPosition({10, 0, 0});
    ExpectNear(card.position(), {100, 20, 0});
    ExpectNear(card.lossyScale(), {2, 2, 2});
    ExpectNear(card.rotation() * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseWhenAsked) {
    GameObject& slot = GameObject::Create("slot");
    slot.SetPosition({300, 200, 0});
    slot.SetLocalRotation(Quaternion::RollZ(-30));
    slot.SetLocalScale({0.5f, 0.5f, 1});
    GameObject& card = GameObject::Create("card");
    card.SetPosition({350, 260, 0});
    card.SetLocalRotation(Quaternion::RollZ(45));

    card.SetParent(&slot, true);
    ExpectNear(card.position(), {350, 260, 0});
    ExpectNear(card.rotation() * Vector3{1, 0, 0}, Quaternion::RollZ(45) * Vector3{1, 0, 0});
    ExpectNear(card.lossyScale(), {1, 1, 1});

    card.SetParent(nullptr, false);
    EXPECT_EQ(card.parent(), nullptr);
    EXPECT_EQ(engine.scene().roots().back().get(), &card);
}

TEST_F(TransformTest, SetParentBetweenTurnedAndScaledParentsKeepsTheCardsCorners) {
    // A card moving from one seat's slot to the throw spot of another: both turned and scaled,
    // the card itself turned and scaled in its slot. Its corners must not move.
    GameObject& from = GameObject::Create("slot");
    from.SetPosition({-300, 120, 0});
    from.SetLocalRotation(Quaternion::RollZ(60));
    from.SetLocalScale({1.5f, 1.5f, 1.5f});
    GameObject& to = GameObject::Create("throw spot");
    to.SetPosition({200, -80, -5});
    to.SetLocalRotation(Quaternion::RollZ(-135));
    to.SetLocalScale({0.8f, 0.8f, 0.8f});
    GameObject& card = GameObject::Create("card");
    card.SetParent(&from, false);
    card.SetLocalPosition({30, -10, 0});
    card.SetLocalRotation(Quaternion::RollZ(15));
    card.SetLocalScale({0.5f, 0.5f, 1});

    const Vector3 corners[] = {{-50, -75, 0}, {50, -75, 0}, {50, 75, 0}, {-50, 75, 1}};
    std::vector<Vector3> before;
    for (const Vector3& c : corners) before.push_back(card.TransformPoint(c));
    card.SetParent(&to, true);
    ASSERT_EQ(card.parent(), &to);
    for (std::size_t i = 0; i < before.size(); ++i) ExpectNear(card.TransformPoint(corners[i]), before[i]);

    card.SetParent(nullptr, true);
    for (std::size_t i = 0; i < before.size(); ++i) ExpectNear(card.TransformPoint(corners[i]), before[i]);
    ExpectNear(card.lossyScale(), {0.75f, 0.75f, 1.5f});
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    b.SetParent(&a);
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, SearchesSkipInactiveObjectsAndTemplates) {
    GameObject& block = GameObject::Create("block");
    block.SetTag("block");
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetTag("block");
    hidden.SetActive(false);
    engine.scene().CreateTemplate("block").SetTag("block");
    EXPECT_EQ(engine.scene().Find("block"), &block);
    EXPECT_EQ(engine.scene().Find("hidden"), nullptr);
    EXPECT_EQ(engine.scene().FindAllWithTag("block"), (std::vector<GameObject*>{&block}));
}

struct Marker : Behaviour<Marker> {
    int id = 0;
};

TEST_F(TransformTest, FindObjectsOfTypeListsEveryLiveOneInSceneOrder) {
    GameObject& seat = GameObject::Create("seat");
    seat.AddComponent<Marker>().id = 1;
    seat.AddComponent<Marker>().id = 2;
    GameObject& hand = GameObject::Create("hand");
    hand.AddComponent<Marker>().id = 3;
    hand.SetParent(&seat);
    GameObject::Create("off").AddComponent<Marker>().id = 4;
    engine.scene().Find("off")->SetActive(false);
    GameObject& dying = GameObject::Create("dying");
    dying.AddComponent<Marker>().id = 5;
    GameObject::Destroy(dying);
    GameObject::Destroy(*seat.GetComponents<Marker>().front());
    engine.scene().CreateTemplate("shape").AddComponent<Marker>().id = 6;
    GameObject::Create("last").AddComponent<Marker>().id = 7;

    std::vector<int> ids;
    for (const Marker* m : engine.scene().FindObjectsOfType<Marker>()) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 7}));
    EXPECT_EQ(engine.scene().FindObjectOfType<Marker>()->id, 2);
}

}  // namespace
