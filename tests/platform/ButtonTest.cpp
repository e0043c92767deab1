// Buttons bound by name: a press is down and up on the button, the nearest collider under the
// pointer decides, the operation runs on every component of the target that offers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"

namespace {

// A menu's behaviour: offers "Bid7" and counts its presses, on itself.
class BidPanel : public Behaviour<BidPanel> {
public:
    int presses = 0;

protected:
    void Awake() override { RegisterOperation("Bid7", [this] { ++presses; }); }
};

// The table camera sits at the world origin, so screen pixel (960 + x, 540 - y) is world (x, y).
struct Point {
    float x, y;
};
constexpr Point kOnButton{1260, 740};    // world (300, -200): the button's centre
constexpr Point kOnCaption{1260, 655};   // world (300, -115): its caption, a child above it
constexpr Point kElsewhere{100, 100};    // world (-860, 440): bare table

GameObject& AddBox(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& o = GameObject::Create(name);
    o.SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

class ButtonTest : public SceneFixture {
protected:
    ButtonTest() {
        AddTableCamera();
        panel = &GameObject::Create("panel");
        bids = &panel->AddComponent<BidPanel>();
        button = &AddBox("Bid7", {300, -200, 0}, {200, 100, 2});
        button->SetParent(panel);
        GameObject& caption = AddBox("caption", {300, -115, 0}, {100, 40, 2});
        caption.SetParent(button);
        bind = &button->AddComponent<Button>();
        bind->target = panel;
        bind->operation = "Bid7";
        runFrames(1);  // everything has started
    }

    enum class Via { Mouse, Touch };
    void Down(Via via, Point p) {
        if (via == Via::Mouse)
            pointer.MouseDown(p.x, p.y);
        else
            pointer.AddTouch(Touch::Phase::Began, p.x, p.y);
        runFrames(1);
    }
    void Up(Via via, Point p) {
        if (via == Via::Mouse)
            pointer.MouseUp(p.x, p.y);
        else
            pointer.AddTouch(Touch::Phase::Ended, p.x, p.y);
        runFrames(1);
    }
    void Tap(Point p) {
        Down(Via::Mouse, p);
        Up(Via::Mouse, p);
    }

    GameObject* panel = nullptr;
    BidPanel* bids = nullptr;
    GameObject* button = nullptr;
    Button* bind = nullptr;
};

TEST_F(ButtonTest, APressIsDownAndUpOnTheButton) {
    struct Gesture {
        const char* why;
        Via via;
        Point down, up;
        int presses;
    };
    const std::vector<Gesture> gestures = {
        {"mouse down and up on the button", Via::Mouse, kOnButton, kOnButton, 1},
        {"a finger down and up on the button", Via::Touch, kOnButton, kOnButton, 1},
        {"down and up on the button's caption", Via::Mouse, kOnCaption, kOnCaption, 1},
        {"down on the button, up on its caption", Via::Touch, kOnButton, kOnCaption, 1},
        {"down on the button, up elsewhere", Via::Mouse, kOnButton, kElsewhere, 0},
        {"a finger down on the button, up elsewhere", Via::Touch, kOnButton, kElsewhere, 0},
        {"down elsewhere, up on the button", Via::Mouse, kElsewhere, kOnButton, 0},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.why);
        bids->presses = 0;
        Down(g.via, g.down);
        EXPECT_EQ(bids->presses, 0) << "nothing happens before the pointer comes up";
        Up(g.via, g.up);
        EXPECT_EQ(bids->presses, g.presses);
        runFrames(2);
        EXPECT_EQ(bids->presses, g.presses) << "one press, once";
    }
    EXPECT_TRUE(logs.errors.empty());
}

TEST_F(ButtonTest, AReleaseElsewhereForgetsTheDown) {
    Down(Via::Mouse, kOnButton);
    Up(Via::Mouse, kElsewhere);
    Up(Via::Mouse, kOnButton);  // a stray release with no press before it
    EXPECT_EQ(bids->presses, 0);

    pointer.MouseDown(kOnButton.x, kOnButton.y);
    pointer.MouseUp(kOnButton.x, kOnButton.y);  // a click quicker than a frame
    runFrames(1);
    EXPECT_EQ(bids->presses, 1);
}

TEST_F(ButtonTest, ANearerColliderKeepsThePressFromTheButton) {
    GameObject& block = AddBox("block", {0, 0, -50}, {1920, 1080, 2});  // the pause panel over the table
    block.SetTag("block");
    runFrames(1);
    Tap(kOnButton);
    EXPECT_EQ(bids->presses, 0);

    block.SetActive(false);
    Tap(kOnButton);
    EXPECT_EQ(bids->presses, 1) << "with the panel gone the button answers";

    block.SetActive(true);
    block.SetPosition({0, 0, 50});  // behind the table: the button is nearer now
    Tap(kOnButton);
    EXPECT_EQ(bids->presses, 2);
}

TEST_F(ButtonTest, OnlyCamerasThatShowTheButtonsLayerSeeIt) {
    Camera& camera = *Camera::AllCameras().front();
    camera.cullingMask = LayerMask::Everything().Without(5);
    for (GameObject* o : {button, &button->child(0)}) o->SetLayer(5);
    Tap(kOnButton);
    EXPECT_EQ(bids->presses, 0);

    GameObject& overlay = GameObject::Create("overlay camera");
    overlay.SetPosition({0, 0, -500});
    Camera& shows = overlay.AddComponent<Camera>();
    shows.cullingMask = LayerMask::Only(5);
    shows.depth = 1;
    runFrames(1);
    Tap(kOnButton);
    EXPECT_EQ(bids->presses, 1);
}

TEST_F(ButtonTest, TheBarsBesideTheViewAreOverNothing) {
    // On a screen of another shape than the table the view is letterboxed and nothing is drawn in
    // the bars. A button parked out of the view (a banner waiting off the table to slide in) lies
    // under a bar, where the ray of a press in the bar reaches it; it must not answer there.
    struct Case {
        const char* why;
        int width, height;
        Vector3 at;  // where the button stands
        int presses;
    };
    for (const Case& c : {Case{"in the view of a screen of the table's shape", 1920, 1080, {300, -200, 0}, 1},
                          Case{"in the view of an upright screen", 1080, 1920, {300, -200, 0}, 1},
                          Case{"below the view, under the lower bar", 1080, 1920, {0, -1300, 0}, 0},
                          Case{"above the view, under the upper bar", 1080, 1920, {0, 1300, 0}, 0},
                          Case{"right of the view of a wide screen", 2560, 1080, {1200, 0, 0}, 0}}) {
        SCOPED_TRACE(c.why);
        engine.SetScreenSize(c.width, c.height);
        button->SetPosition(c.at);
        bids->presses = 0;
        const Vector3 at = Camera::AllCameras().front()->WorldToScreenPoint(c.at);
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < float(c.width) && at.y < float(c.height)) << "on the screen";
        Tap({at.x, at.y});
        EXPECT_EQ(bids->presses, c.presses);
    }
}

TEST_F(ButtonTest, EveryComponentOfTheTargetThatOffersTheOperationRuns) {
    auto& second = panel->AddComponent<BidPanel>();
    runFrames(1);
    Tap(kOnButton);
    EXPECT_EQ(bids->presses, 1);
    EXPECT_EQ(second.presses, 1);
}

TEST_F(ButtonTest, AnUnknownOperationOrAMissingTargetIsLoggedAndDoesNothing) {
    bind->operation = "Bid12";
    Tap(kOnButton);
    EXPECT_EQ(bids->presses, 0);
    EXPECT_EQ(logs.errors, (std::vector<std::string>{"Button Bid7: panel offers no operation \"Bid12\""}));

    logs.clear();
    bind->operation = "Bid7";
    bind->target = nullptr;
    bind->Press();
    EXPECT_EQ(bids->presses, 0);
    EXPECT_EQ(logs.errors, (std::vector<std::string>{"Button Bid7: no target for the operation \"Bid7\""}));
}

TEST_F(ButtonTest, ACopysButtonPressesTheCopyNotTheOriginal) {
    // A menu scene with the bid panel as a template: each copy's button aims at its own copy,
    // also when the scene renames the copy before its components wake.
    GameObject* shape = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    engine.RegisterScene("menu", [&](Scene& scene) {
        GameObject& eye = scene.CreateObject("menu camera");
        eye.SetPosition({0, 0, -500});
        eye.AddComponent<Camera>();
        shape = &scene.CreateTemplate("bid panel");
        shape->AddComponent<BidPanel>();
        GameObject& shapeButton = scene.CreateTemplate("Bid7");
        shapeButton.AddComponent<BoxCollider>().size = {200, 100, 2};
        auto& shapeBind = shapeButton.AddComponent<Button>();
        shapeBind.target = shape;
        shapeBind.operation = "Bid7";
        shapeButton.SetParent(shape, false);
        shapeButton.SetLocalPosition({0, 0, -10});
        left = &GameObject::Instantiate(*shape, {-400, 0, 0}, Quaternion::identity());
        right = &GameObject::Instantiate(*shape, {400, 0, 0}, Quaternion::identity());
        right->SetName("second bid panel");
    });
    engine.LoadScene("menu");
    runFrames(1);
    Tap({960 + 400, 540});

    EXPECT_EQ(right->GetComponent<BidPanel>()->presses, 1);
    EXPECT_EQ(left->GetComponent<BidPanel>()->presses, 0);
    EXPECT_EQ(shape->GetComponent<BidPanel>()->presses, 0);
    EXPECT_EQ(right->child(0).GetComponent<Button>()->target.get(), right);
    EXPECT_EQ(shape->child(0).GetComponent<Button>()->target.get(), shape) << "the template keeps its own target";
    EXPECT_TRUE(logs.errors.empty());
}

}  // namespace
