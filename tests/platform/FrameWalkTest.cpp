// The frame's walk: the active state each object keeps of itself, the list of components the
// Update step visits, and the order of Starts and Updates they give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProbeComponent.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

using Calls = std::vector<std::string>;

// What activeInHierarchy must say, worked out the long way: the object and all above it active.
bool ActiveTheLongWay(const GameObject& o) {
    if (o.isTemplate()) return false;
    for (const GameObject* at = &o; at; at = at->parent())
        if (!at->activeSelf()) return false;
    return true;
}

// A probe that also does something of its own in its Update (at a given frame).
class ActingProbe : public Behaviour<ActingProbe> {
public:
    ActingProbe(ProbeLog* log, std::string label) : log_(log), label_(std::move(label)) {}
    std::function<void(std::int64_t frame)> act;

protected:
    void Start() override { log_->add(label_, "Start"); }
    void Update() override {
        log_->add(label_, "Update");
        if (act) act(Engine::current().frameCount());
    }

private:
    ProbeLog* log_;
    std::string label_;
};

// A component with no Update of its own.
class Still : public Behaviour<Still> {};

class FrameWalkTest : public ::testing::Test {
protected:
    ProbeLog log;
    Engine engine;
    HeadlessDriver driver{engine};
};

TEST_F(FrameWalkTest, TheActiveStateIsKeptThroughEveryKindOfChange) {
    // table > seat > card, and a shelf that is switched off.
    struct Case {
        const char* change;
        std::function<void(GameObject& table, GameObject& seat, GameObject& card, GameObject& shelf)> make;
        bool cardActive;
    };
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, true},
        {"the table deactivated", [](auto& table, auto&, auto&, auto&) { table.SetActive(false); }, false},
        {"the seat deactivated, the table too, then the table again",
         [](auto& table, auto& seat, auto&, auto&) {
             seat.SetActive(false);
             table.SetActive(false);
             table.SetActive(true);
         },
         false},
        {"the seat deactivated and activated", [](auto&, auto& seat, auto&, auto&) {
             seat.SetActive(false);
             seat.SetActive(true);
         }, true},
        {"the card moved under the inactive shelf", [](auto&, auto&, auto& card, auto& shelf) { card.SetParent(&shelf); },
         false},
        {"the seat moved under the shelf, then the shelf activated",
         [](auto&, auto& seat, auto&, auto& shelf) {
             seat.SetParent(&shelf);
             shelf.SetActive(true);
         },
         true},
        {"the card moved to the root from under the inactive seat",
         [](auto&, auto& seat, auto& card, auto&) {
             seat.SetActive(false);
             card.SetParent(nullptr);
         },
         true},
        {"the card itself deactivated, its seat moved under the shelf and back",
         [](auto& table, auto& seat, auto& card, auto& shelf) {
             card.SetActive(false);
             seat.SetParent(&shelf);
             seat.SetParent(&table);
         },
         false},
        {"the table waiting to be destroyed", [](auto& table, auto&, auto&, auto&) { GameObject::Destroy(table); }, true},
    };
    for (const Case& c : cases) {
        GameObject& table = GameObject::Create("table");
        GameObject& seat = GameObject::Create("seat");
        GameObject& card = GameObject::Create("h14");
        GameObject& shelf = GameObject::Create("shelf");
        seat.SetParent(&table);
        card.SetParent(&seat);
        shelf.SetActive(false);
        c.make(table, seat, card, shelf);
        EXPECT_EQ(card.activeInHierarchy(), c.cardActive) << c.change;
        for (GameObject* o : {&table, &seat, &card, &shelf})
            EXPECT_EQ(o->activeInHierarchy(), ActiveTheLongWay(*o)) << c.change << ": " << o->name();
        for (GameObject* o : {&table, &shelf, &card}) GameObject::Destroy(*o);
        driver.runFrames(1);
    }
}

TEST_F(FrameWalkTest, CopiesAndTemplatesKnowTheirActiveState) {
    GameObject& prefab = engine.scene().CreateTemplate("card");
    GameObject& pip = engine.scene().CreateTemplate("pip");
    GameObject& back = engine.scene().CreateTemplate("back");
    pip.SetParent(&prefab);
    back.SetParent(&prefab);
    back.SetActive(false);
    EXPECT_FALSE(prefab.activeInHierarchy()) << "a template is never active";
    GameObject& copy = GameObject::Instantiate(prefab);
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_TRUE(copy.child(0).activeInHierarchy());
    EXPECT_FALSE(copy.child(1).activeInHierarchy()) << "the copy's inactive child";
    copy.child(1).SetActive(true);
    EXPECT_TRUE(copy.child(1).activeInHierarchy());
}

TEST_F(FrameWalkTest, UpdateVisitsOnlyComponentsThatUpdateOnActiveObjects) {
    // Each case: what is done after the first frames, which probes update in the next frame,
    // and how many components the Update step visits once things have settled (a frame later:
    // a component is visited once to learn that it has no Update of its own).
    struct Case {
        const char* change;
        std::function<void(GameObject& on, GameObject& off, ActingProbe& a)> make;
        Calls updates;
        std::size_t visited;
    };
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto&, auto&) {}, {"a.Update@3", "b.Update@3"}, 2},
        {"the object deactivated", [](GameObject& on, auto&, auto&) { on.SetActive(false); }, {}, 0},
        {"a disabled", [](auto&, auto&, ActingProbe& a) { a.SetEnabled(false); }, {"b.Update@3"}, 1},
        {"the inactive one activated: its probe starts",
         [](auto&, GameObject& off, auto&) { off.SetActive(true); },
         {"c.Start@3", "a.Update@3", "b.Update@3", "c.Update@3"}, 3},
        {"a destroyed", [](auto&, auto&, ActingProbe& a) { GameObject::Destroy(a); }, {"b.Update@3"}, 1},
        {"a probe added: it starts in the next frame",
         [this](GameObject& on, auto&, auto&) { on.AddComponent<ActingProbe>(&log, "d"); },
         {"d.Start@3", "a.Update@3", "b.Update@3", "d.Update@3"}, 3},
    };
    for (const Case& c : cases) {
        engine.RegisterScene("case", [this](Scene& scene) {
            GameObject& on = scene.CreateObject("on");
            on.AddComponent<Still>();
            on.AddComponent<ActingProbe>(&log, "a");
            on.AddComponent<SpriteRenderer>();
            on.AddComponent<ActingProbe>(&log, "b");
            GameObject& off = scene.CreateObject("off");
            off.AddComponent<ActingProbe>(&log, "c");
            off.AddComponent<Still>();
            off.SetActive(false);
        });
        engine.LoadScene("case");
        driver.runFrames(1);
        const std::int64_t first = engine.frameCount();
        driver.runFrames(1);
        EXPECT_EQ(engine.updatesVisited(), 2u) << c.change << ": the components without an Update are left out";
        GameObject& on = *engine.scene().Find("on");
        GameObject* off = nullptr;
        for (const auto& r : engine.scene().roots())
            if (r->name() == "off") off = r.get();
        ASSERT_NE(off, nullptr);
        c.make(on, *off, *on.GetComponent<ActingProbe>());
        log.calls.clear();
        driver.runFrames(1);
        // The table counts frames from its scene's first; the log, from the engine's.
        Calls expected;
        for (std::string call : c.updates)
            expected.push_back(call.substr(0, call.find('@') + 1) + std::to_string(first + 2));
        EXPECT_EQ(log.calls, expected) << c.change;
        driver.runFrames(1);
        EXPECT_EQ(engine.updatesVisited(), c.visited) << c.change;
    }
}

TEST_F(FrameWalkTest, AComponentIsFoundByItsKindAlone) {
    // The platform's final kinds are told apart by a comparison of kinds, the others by a cast.
    GameObject& o = GameObject::Create("card");
    Component* parts[] = {&o.AddComponent<Still>(), &o.AddComponent<SpriteRenderer>(), &o.AddComponent<TextMesh>(),
                          &o.AddComponent<BoxCollider>(), &o.AddComponent<ActingProbe>(&log, "p")};
    const auto kinds = [](Component* c) {
        return std::vector<bool>{ComponentCast<Still>(c) != nullptr, ComponentCast<SpriteRenderer>(c) != nullptr,
                                 ComponentCast<TextMesh>(c) != nullptr, ComponentCast<BoxCollider>(c) != nullptr,
                                 ComponentCast<ActingProbe>(c) != nullptr};
    };
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        std::vector<bool> expected(std::size(parts), false);
        expected[i] = true;
        EXPECT_EQ(kinds(parts[i]), expected) << i;
    }
    EXPECT_EQ(o.GetComponent<BoxCollider>(), parts[3]);
    EXPECT_EQ(GameObject::Instantiate(o).GetComponent<TextMesh>()->kind(), parts[2]->kind()) << "a copy is of its kind";
    EXPECT_EQ(o.GetComponent<Camera>(), nullptr);
}

TEST_F(FrameWalkTest, StartsAndUpdatesKeepTheirOrderWhileTheSceneChanges) {
    // The order below is what the engine gave before it kept its list of updating components:
    // a frame's Updates follow the scene as it was when they began; what an Update moves,
    // activates or makes counts from the next frame, what it deactivates at once.
    engine.RegisterScene("game", [this](Scene& scene) {
        GameObject& table = scene.CreateObject("table");
        GameObject& seat = scene.CreateObject("seat");
        seat.SetParent(&table);
        GameObject& deck = scene.CreateObject("deck");
        GameObject& shelf = scene.CreateObject("shelf");
        auto& a = table.AddComponent<ActingProbe>(&log, "a");
        seat.AddComponent<ActingProbe>(&log, "b");
        auto& c = deck.AddComponent<ActingProbe>(&log, "c");
        auto& d = shelf.AddComponent<ActingProbe>(&log, "d");
        shelf.SetActive(false);
        a.act = [&seat, &deck, &shelf, this](std::int64_t frame) {
            if (frame == 2) seat.SetParent(&deck);   // b now updates after c
            if (frame == 3) shelf.SetActive(true);   // d starts in the next frame
            if (frame == 4) deck.SetParent(&shelf);  // c after d
            if (frame == 5) {                        // made under an inactive object: asleep
                GameObject& late = GameObject::Create("late");
                late.AddComponent<ActingProbe>(&log, "e");
                late.SetParent(&seat);
            }
        };
        c.act = [&seat](std::int64_t frame) {
            if (frame == 3) seat.SetActive(false);   // b, after c in this frame, is passed over
        };
        d.act = [&seat](std::int64_t frame) {
            if (frame == 6) seat.SetActive(true);    // b again, and e wakes up
        };
    });
    engine.LoadScene("game");
    driver.runFrames(7);
    EXPECT_EQ(log.calls, (Calls{"a.Start@1",  "b.Start@1",  "c.Start@1",  "a.Update@1", "b.Update@1", "c.Update@1",
                                "a.Update@2", "b.Update@2", "c.Update@2", "a.Update@3", "c.Update@3", "d.Start@4",
                                "a.Update@4", "c.Update@4", "d.Update@4", "a.Update@5", "d.Update@5", "c.Update@5",
                                "a.Update@6", "d.Update@6", "c.Update@6", "e.Start@7",  "a.Update@7", "d.Update@7",
                                "c.Update@7", "b.Update@7", "e.Update@7"}));
}

}  // namespace
