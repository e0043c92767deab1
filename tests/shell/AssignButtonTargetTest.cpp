// Binding by name: on its first frame a button without a target gets the root of its own
// hierarchy and its object's name; a bound button keeps its binding; a tap then calls the
// operation of that name on the root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "shell/AssignButtonTarget.h"

namespace {

// Offers a few operations and records the calls.
class OperationProbe : public Behaviour<OperationProbe> {
public:
    // Names in the order they were called. The tests compare the whole vector, so an extra or
    // repeated call fails as well as a missing one.
    std::vector<std::string> calls;

protected:
    void Awake() override {
        // The name is captured by value: it points to a string literal, which lives as long as the
        // program, whereas a reference to the loop variable would dangle once Awake returns.
        for (const char* name : {"New", "Exit", "Other"})
            RegisterOperation(name, [this, name] { calls.push_back(name); });
    }
};

// Leaves the button's target and operation unset, so whoever wants a bound button must set both
// before the first frame. The position is local and is set before the object has a parent.
GameObject& PressableButton(Scene& scene, const std::string& name, Vector3 at) {
    GameObject& b = scene.CreateObject(name);
    b.SetLocalPosition(at);
    b.AddComponent<BoxCollider>().size = {200, 100, 4};
    b.AddComponent<Button>();
    b.AddComponent<AssignButtonTarget>();
    return b;
}

class AssignButtonTargetTest : public ShellFixture {
protected:
    AssignButtonTargetTest() {
        // The builder fills in the fixture's pointers, so they are null until the scene has been
        // built.
        engine->RegisterScene("buttons", [this](Scene& s) {
            s.CreateObject("Camera").SetLocalPosition({0, 0, -300});
            s.Find("Camera")->AddComponent<Camera>();
            root = &s.CreateObject("Menu");
            probe = &root->AddComponent<OperationProbe>();
            // An object between the menu and the button, so that the root of the hierarchy is not
            // simply the button's parent.
            GameObject& spot = s.CreateObject("MiddlePos");
            spot.SetParent(root, false);
            newButton = &PressableButton(s, "New", {0, 200, 0});
            newButton->SetParent(&spot, false);
            bound = &PressableButton(s, "Exit", {0, -200, 0});
            bound->SetParent(root, false);
            bound->GetComponent<Button>()->target = root;
            // Differs from the object's name on purpose. "Exit" is an operation of the probe too,
            // so a button that was wrongly bound again would record "Exit" instead of "Other".
            bound->GetComponent<Button>()->operation = "Other";
            // Has no parent. At x = 600 and 200 wide it spans 500 to 700, clear of the other two
            // buttons.
            loose = &PressableButton(s, "Loose", {600, 0, 0});
        });
        engine->LoadScene("buttons");
    }
    GameObject* root = nullptr;
    OperationProbe* probe = nullptr;
    GameObject* newButton = nullptr;
    GameObject* bound = nullptr;
    GameObject* loose = nullptr;
};

TEST_F(AssignButtonTargetTest, AnUnboundButtonTargetsTheRootOfItsHierarchyUnderItsOwnName) {
    runFrames(1);
    const Button& b = *newButton->GetComponent<Button>();
    EXPECT_EQ(b.target.get(), root);
    EXPECT_EQ(b.operation, "New");
    ASSERT_TRUE(Tap("New"));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"New"});
}

TEST_F(AssignButtonTargetTest, ABoundButtonKeepsItsTargetAndOperation) {
    runFrames(1);
    EXPECT_EQ(bound->GetComponent<Button>()->operation, "Other");
    ASSERT_TRUE(Tap("Exit"));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Other"});
}

TEST_F(AssignButtonTargetTest, AButtonAtTheSceneRootTargetsItself) {
    runFrames(1);
    // Only the binding is checked, without a tap: this object is its own root and carries no probe
    // to call.
    EXPECT_EQ(loose->GetComponent<Button>()->target.get(), loose);
    EXPECT_EQ(loose->GetComponent<Button>()->operation, "Loose");
}

TEST_F(AssignButtonTargetTest, ACopyBindsToTheRootItIsUnderOnItsFirstFrame) {
    // Lets the scene's own first frame pass, so the copy made below has its first frame later than
    // the other buttons.
    runFrames(1);
    GameObject& templ = engine->scene().CreateTemplate("Exit");
    templ.AddComponent<BoxCollider>().size = {200, 100, 4};
    templ.AddComponent<Button>();
    templ.AddComponent<AssignButtonTarget>();
    GameObject& copy = GameObject::Instantiate(templ, {-600, 0, 0}, Quaternion::identity());
    // Has to come before the next frame, because the root is looked up then; a copy still without
    // a parent would target itself, as the loose button does.
    copy.SetParent(root, true);  // as the menu does with a new menu's copy
    runFrames(1);
    const Button& b = *copy.GetComponent<Button>();
    EXPECT_EQ(b.target.get(), root);
    EXPECT_EQ(b.operation, "Exit(Clone)") << "the copy's own name";
    EXPECT_FALSE(templ.GetComponent<Button>()->target) << "the template is never bound";
}

}  // namespace
