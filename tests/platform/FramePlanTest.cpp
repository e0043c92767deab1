// The frame plan every backend draws from: where a sprite and a text go, and that the plan is
// made again after each kind of change that shows, and not otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "SceneFixture.h"
#include "platform/FramePlan.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace {

// The first picture has its pixels filled in so that the plan reports the card as opaque. The
// second is another texture, which gives the change of sprite index something new to show.
std::shared_ptr<const SpriteCollection> TwoPictures() {
    auto pictures = std::make_shared<SpriteCollection>();
    auto opaque = std::make_shared<Texture>(2, 2);
    for (auto& p : opaque->pixels) p = 0x102030FFu;
    pictures->sprites = {opaque, std::make_shared<Texture>(4, 4)};
    return pictures;
}

class FramePlanTest : public SceneFixture {
protected:
    // The order matters: the card is made before the label, and at equal depth the plan draws
    // objects in scene order, so draws[0] is the sprite and draws[1] the text.
    FramePlanTest() {
        camera = &AddTableCamera();
        card = &GameObject::Create("h10");
        card->SetPosition({100, 50, 0});
        sprite = &card->AddComponent<SpriteRenderer>();
        sprite->SetCollection(TwoPictures());
        sprite->SetSize(200, 300);
        GameObject& label = GameObject::Create("label");
        caption = &label.AddComponent<TextMesh>();
        caption->SetText("10");
        caption->Commit();
    }
    // Passes the current output size at each call, so a test changes the output just by setting
    // width or height.
    const FramePlan& Plan() { return planner.Plan(engine.scene(), width, height); }

    // One planner serves the whole test, since it must remember its last plan to know whether a
    // new one is needed.
    FramePlanner planner;
    int width = 960, height = 540;
    Camera* camera = nullptr;
    GameObject* card = nullptr;
    SpriteRenderer* sprite = nullptr;
    TextMesh* caption = nullptr;
};

TEST_F(FramePlanTest, PlacesASpriteAndATextInOutputPixels) {
    runFrames(1);
    const FramePlan& plan = Plan();
    ASSERT_EQ(plan.clips.size(), 1u);
    // 960 x 540 has the table's own shape, so the clip fills the output without bars.
    EXPECT_EQ(plan.clips[0], (FrameClip{0, 0, 960, 540}));
    ASSERT_EQ(plan.draws.size(), 2u);
    // Both at depth 500: the sprite's object came first in the scene.
    const FrameDraw& card = plan.draws[0];
    EXPECT_EQ(card.kind, FrameDraw::Kind::Sprite);
    // 960 pixels show 1920 units: the card 100 x 150 pixels about (480 + 50, 270 - 25).
    EXPECT_EQ(card.quad, (FrameQuad{480, 170, 100, 150, 50, 75}));
    EXPECT_TRUE(card.opaque);
    const FrameDraw& text = plan.draws[1];
    EXPECT_EQ(text.kind, FrameDraw::Kind::Text);
    EXPECT_EQ(*text.text, "10");
    EXPECT_EQ(text.pixelSize, 24) << "48 units a line, half a pixel a unit";
    // The label was never moved from the origin, which lies at the centre of the output.
    EXPECT_EQ(text.anchorX, 480);
    EXPECT_EQ(text.anchorY, 270);
}

TEST_F(FramePlanTest, ATextBlockHangsFromItsAlignedEdge) {
    struct Case {
        TextMesh::Alignment alignment;
        FrameQuad quad;
    };
    const std::vector<Case> cases = {
        {TextMesh::Alignment::Left, {300, 190, 80, 20, 0, 10}},
        {TextMesh::Alignment::Center, {260, 190, 80, 20, 40, 10}},
        {TextMesh::Alignment::Right, {220, 190, 80, 20, 80, 10}},
    };
    for (const Case& c : cases) {
        // Filled in by hand, without scene or planner, so only the arithmetic of TextQuad is
        // tested. A 40 x 20 block becomes 80 x 20 after stretching, and y = 200 - 20 / 2 = 190.
        // The left edge is at 300, 300 - 40 or 300 - 80 by alignment, and the pivot makes up the
        // difference, so x plus pivot is 300 in each case.
        FrameDraw draw;
        draw.kind = FrameDraw::Kind::Text;
        draw.alignment = c.alignment;
        draw.anchorX = 300;
        draw.anchorY = 200;
        draw.along = 2;  // stretched twice as wide as it is tall
        draw.across = 1;
        EXPECT_EQ(draw.TextQuad(40, 20), c.quad) << static_cast<int>(c.alignment);
    }
}

TEST_F(FramePlanTest, IsMadeAgainAfterEachKindOfChangeAndNotOtherwise) {
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The cases run in this order on one scene and nothing is reset between them. The card is
    // deactivated before it is activated again, the caption is destroyed only after the last case
    // that uses it, and the camera is switched off at the very end. Assigning a plain field calls
    // no setter that could announce the change, so those cases check that it is noticed all the
    // same.
    const std::vector<Case> cases = {
        {"the card moved", [&] { card->SetPosition({120, 50, 0}); }},
        {"the card turned", [&] { card->SetRotation(Quaternion::AngleAxis(30, {0, 0, 1})); }},
        {"the card's picture", [&] { sprite->SetSpriteIndex(1); }},
        {"the card's tint", [&] { sprite->SetColor({1, 0, 0, 1}); }},
        {"the card's sorting order, a plain field", [&] { sprite->sortingOrder = 3; }},
        {"the caption committed", [&] {
             caption->SetText("J");
             caption->Commit();
         }},
        {"the caption's colour, a plain field", [&] { caption->color.a = 0.5f; }},
        {"the caption's size, a plain field", [&] { caption->fontSize = 60; }},
        {"the caption's alignment, a plain field", [&] { caption->alignment = TextMesh::Alignment::Left; }},
        {"the caption bold, a plain field", [&] { caption->bold = true; }},
        {"the camera's depth, a plain field", [&] { camera->depth = 2; }},
        {"the camera's mask, a plain field", [&] { camera->cullingMask = LayerMask::Everything().Without(4); }},
        {"the card deactivated", [&] { card->SetActive(false); }},
        {"the card active again", [&] { card->SetActive(true); }},
        {"the card moved under another object", [&] { card->SetParent(&GameObject::Create("slot")); }},
        {"the sprite disabled", [&] { sprite->SetEnabled(false); }},
        {"a new object", [&] { GameObject::Create("banner").AddComponent<SpriteRenderer>().SetCollection(TwoPictures()); }},
        {"the caption destroyed", [&] { GameObject::Destroy(caption->gameObject()); }},
        {"the output size", [&] { width = 640; }},
        {"the screen size", [&] { engine.SetScreenSize(1280, 720); }},
        {"the camera disabled", [&] { camera->SetEnabled(false); }},
    };
    runFrames(1);
    Plan();
    // The first call has nothing to reuse. Making that plan here lets the loop start from one that
    // is up to date.
    ASSERT_TRUE(planner.rebuilt()) << "the first plan";
    for (const Case& c : cases) {
        runFrames(1);
        Plan();
        // A frame without a change must keep the old plan. Stopping here if it does not makes sure
        // that a rebuild seen below comes from the change of this case.
        ASSERT_FALSE(planner.rebuilt()) << "nothing changed before: " << c.change;
        const std::int64_t built = planner.plansBuilt();
        c.make();
        runFrames(1);
        Plan();
        EXPECT_TRUE(planner.rebuilt()) << c.change;
        // The counter shows that one change costs exactly one new plan, which the flag alone could
        // not tell.
        EXPECT_EQ(planner.plansBuilt(), built + 1) << c.change;
        // Asking again at once must reuse the plan, so the change has to be taken as seen after
        // one rebuild.
        Plan();
        EXPECT_FALSE(planner.rebuilt()) << c.change << ": made again with nothing new";
    }
}

TEST_F(FramePlanTest, APlainFieldSetWithoutACommitShowsInTheNewPlan) {
    runFrames(1);
    Plan();
    // With an alpha of 0 the text is left out of the plan altogether, so only the sprite remains.
    caption->color = {1, 1, 1, 0};  // gone: a clear text is not drawn
    EXPECT_EQ(Plan().draws.size(), 1u);
    caption->color = {0, 0, 1, 1};
    // No frame runs and nothing is committed between the assignment and this call, so the planner
    // has to pick up the field's value when asked.
    const FramePlan& plan = Plan();
    // Stops here if the text has not come back, because draws[1] would then be out of range.
    ASSERT_EQ(plan.draws.size(), 2u);
    // The colour channels go from the range 0 to 1 to bytes, so a blue of 1 becomes 255.
    EXPECT_EQ(plan.draws[1].b, 255);
    EXPECT_EQ(plan.draws[1].r, 0);
}

}  // namespace
