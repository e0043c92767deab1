// The engine's lifecycle order and frame steps, recorded by a probe component.
#include <gtest/gtest.h>

#include "ProbeComponent.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

using Calls = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    ProbeLog log;  // outlives the engine, whose teardown still reports OnDisable and OnDestroy
    Engine engine;
    // Built from the engine by reference, so it is declared after it and destroyed before it.
    HeadlessDriver driver{engine};
};

// The builder runs inside frame 1, the frame that makes the switch. No Awake comes until the
// builder has returned, so "built" is logged before a.Awake although a's probe was already added.
// Then each object gets its Awake and OnEnable as a pair, all Starts follow, and only then the
// first Updates, all still in frame 1.
TEST_F(LifecycleTest, SceneObjectsAwakeAfterTheBuilderAndStartInTheBuildFrame) {
    engine.RegisterScene("game", [this](Scene& scene) {
        GameObject& a = scene.CreateObject("a");
        a.AddComponent<ProbeComponent>(&log, "a");
        log.calls.push_back("built");
        scene.CreateObject("b").AddComponent<ProbeComponent>(&log, "b");
    });
    engine.LoadScene("game");
    EXPECT_TRUE(log.calls.empty()) << "the switch waits for the next frame";
    driver.runFrames(2);
    EXPECT_EQ(log.calls, (Calls{"built", "a.Awake@1", "a.OnEnable@1", "b.Awake@1", "b.OnEnable@1", "a.Start@1",
                                "b.Start@1", "a.Update@1", "b.Update@1", "a.Update@2", "b.Update@2"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsInTheNextFrame) {
    // Adds the late probe from inside an Update, in the middle of frame 2. Its Awake and OnEnable
    // come at once, during AddComponent, while Start and the first Update wait for frame 3. The
    // frame check makes it spawn just once in the three frames run.
    struct Spawner : Behaviour<Spawner> {
        // Null until the test sets it, which happens before any frame runs and so before Update
        // can pass it on.
        ProbeLog* log = nullptr;
        void Update() override {
            if (Engine::current().frameCount() == 2)
                GameObject::Create("late").AddComponent<ProbeComponent>(log, "late");
        }
    };
    GameObject::Create("spawner").AddComponent<Spawner>().log = &log;
    driver.runFrames(3);
    EXPECT_EQ(log.calls, (Calls{"late.Awake@2", "late.OnEnable@2", "late.Start@3", "late.Update@3"}));
}

TEST_F(LifecycleTest, DeactivateReactivateAndDestroy) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.SetParent(&parent);
    auto& probe = child.AddComponent<ProbeComponent>(&log, "c");
    probe.logUpdates = false;
    driver.runFrames(1);
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // The handle turns false once its object is gone, so it can be tested after the destruction,
    // when the reference parent may no longer be used.
    Handle<GameObject> handle(&parent);
    GameObject::Destroy(parent);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    driver.runFrames(1);
    EXPECT_FALSE(handle);
    // The number after @ is the frame count at the call. The toggling happens between frames, so
    // it still reads 1, and the child's probe is told at once though only the parent was switched.
    // Start appears once: enabling the probe again doesn't repeat it. The destruction requested
    // after frame 1 is carried out in frame 2.
    EXPECT_EQ(log.calls, (Calls{"c.Awake@0", "c.OnEnable@0", "c.Start@1", "c.OnDisable@1", "c.OnEnable@1",
                                "c.OnDisable@2", "c.OnDestroy@2"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject& o = GameObject::Create("sleeper");
    // Must come before AddComponent: on an active object the probe would awake right there, as
    // c.Awake@0 does in the test above.
    o.SetActive(false);
    o.AddComponent<ProbeComponent>(&log, "s").logUpdates = false;
    driver.runFrames(2);
    EXPECT_TRUE(log.calls.empty());
    o.SetActive(true);
    driver.runFrames(1);
    // Awake and OnEnable are called by SetActive itself, so they carry the count of the two frames
    // already run. Start waits for the frame after.
    EXPECT_EQ(log.calls, (Calls{"s.Awake@2", "s.OnEnable@2", "s.Start@3"}));
}

TEST_F(LifecycleTest, TemplatesStayAsleepAndTheirCopiesWake) {
    GameObject& prefab = engine.scene().CreateTemplate("h14");
    prefab.AddComponent<ProbeComponent>(&log, "card").logUpdates = false;
    GameObject& pip = engine.scene().CreateTemplate("pip");
    pip.SetParent(&prefab);
    pip.SetLocalPosition({5, 0, 0});
    driver.runFrames(1);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(engine.scene().Find("h14"), nullptr) << "templates are outside the scene graph";

    // Only the copy's root gets the "(Clone)" suffix; its child keeps the plain name. The child's
    // local offset of 5 is kept under the new position, giving x = 100 + 5 = 105.
    GameObject& copy = GameObject::Instantiate(prefab, {100, 50, 0}, Quaternion::identity());
    EXPECT_EQ(copy.name(), "h14(Clone)");
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0).name(), "pip");
    EXPECT_EQ(copy.child(0).position(), (Vector3{105, 50, 0}));
    EXPECT_FALSE(copy.isTemplate());
    driver.runFrames(1);
    EXPECT_EQ(log.calls, (Calls{"card.Awake@1", "card.OnEnable@1", "card.Start@2"}));
}

TEST_F(LifecycleTest, LeavingASceneDisablesEverythingThenDestroysEverything) {
    engine.RegisterScene("menu", [this](Scene& s) {
        s.CreateObject("m1").AddComponent<ProbeComponent>(&log, "m1").logUpdates = false;
        s.CreateObject("m2").AddComponent<ProbeComponent>(&log, "m2").logUpdates = false;
    });
    engine.RegisterScene("game", [this](Scene& s) {
        s.CreateObject("g").AddComponent<ProbeComponent>(&log, "g").logUpdates = false;
    });
    engine.LoadScene("menu");
    driver.runFrames(1);
    // Drops the menu's own Awake, OnEnable and Start calls, so that the list below holds the
    // switch alone.
    log.calls.clear();
    engine.LoadScene("game");
    driver.runFrames(1);
    // Both menu probes are disabled before either is destroyed, so an OnDisable can still reach
    // the other objects of its scene. The new scene awakes only after the old one is gone, all
    // within frame 2.
    EXPECT_EQ(log.calls, (Calls{"m1.OnDisable@2", "m2.OnDisable@2", "m1.OnDestroy@2", "m2.OnDestroy@2",
                                "g.Awake@2", "g.OnEnable@2", "g.Start@2"}));
    EXPECT_EQ(engine.scene().name(), "game");
}

TEST_F(LifecycleTest, LoadingInTheBackgroundKeepsTheOldSceneRunningAFewFrames) {
    engine.RegisterScene("menu", [](Scene& s) { s.CreateObject("menu-root"); });
    engine.RegisterScene("game", [](Scene& s) { s.CreateObject("table"); });
    engine.LoadScene("menu");
    driver.runFrames(1);
    engine.LoadSceneAsync("game", 3);
    // With a count of 3, three more frames belong to the menu and the fourth makes the switch.
    driver.runFrames(3);
    EXPECT_EQ(engine.scene().name(), "menu");
    driver.runFrames(1);
    EXPECT_EQ(engine.scene().name(), "game");
    EXPECT_NE(engine.scene().Find("table"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& o = GameObject::Create("o");
    auto& probe = o.AddComponent<ProbeComponent>(&log, "p");
    probe.logUpdates = false;
    GameObject::Destroy(probe);
    driver.runFrames(1);
    EXPECT_EQ(o.GetComponent<ProbeComponent>(), nullptr);
    // No Start is logged although frame 1 ran: a component already waiting to be destroyed is not
    // started.
    EXPECT_EQ(log.calls, (Calls{"p.Awake@0", "p.OnEnable@0", "p.OnDisable@1", "p.OnDestroy@1"}));
}

}  // namespace
