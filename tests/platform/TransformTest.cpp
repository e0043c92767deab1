// World poses through parents, re-parenting that keeps the world pose, handles and searches.
#include <gtest/gtest.h>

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

}  // namespace
