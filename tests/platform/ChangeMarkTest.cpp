// What asks for a new frame: every change that shows on screen marks the engine, and a table
// where nothing changes does not (a waiting table must cost next to nothing).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "SceneFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace {

// Each call makes a new collection with new textures, so handing a sprite the result of a second
// call counts as a change of pictures. With two entries, 0 and 1 are valid indices and 2 is the
// first one outside.
std::shared_ptr<const SpriteCollection> TwoPictures() {
    auto pictures = std::make_shared<SpriteCollection>();
    pictures->sprites = {std::make_shared<Texture>(2, 3), std::make_shared<Texture>(4, 5)};
    return pictures;
}

// A card with its picture and caption, in a slot, and a template of it.
struct Table {
    // The card's parent: scaling it must mark the engine although the slot has nothing to draw
    // itself. The pointers in this struct own nothing and refer to objects of the current scene,
    // so they are of no use after the next scene change.
    GameObject* slot;
    GameObject* card;
    SpriteRenderer* sprite;
    TextMesh* caption;
    // A template, not an object on the table: moving it shows nothing, while copying it does.
    GameObject* shape;
    GameObject* hidden;  // a child of an inactive object
    GameObject* bare;    // an object with nothing to draw of its own
};

// One row of the table below: act makes a single change on a freshly built table, and marks says
// whether the engine should then ask for a new frame.
struct MarkCase {
    const char* why;
    std::function<void(Table&)> act;
    bool marks;
};

class ChangeMarkTest : public SceneFixture {
protected:
    // The scene has to be registered before a test can load it. Its single object has no
    // component, so it draws nothing.
    ChangeMarkTest() {
        engine.RegisterScene("menu", [](Scene& scene) { scene.CreateObject("menu"); });
    }
    Table Build() {
        Table t{};
        t.slot = &GameObject::Create("slot");
        t.card = &GameObject::Create("h10");
        t.card->SetParent(t.slot);
        t.sprite = &t.card->AddComponent<SpriteRenderer>();
        t.sprite->SetCollection(TwoPictures());
        t.caption = &t.card->AddComponent<TextMesh>();
        t.caption->SetText("10");
        // Commits the text now, so that the caption starts with "10" as its drawn text and a later
        // SetText alone leaves that untouched.
        t.caption->Commit();
        t.shape = &engine.scene().CreateTemplate("card");
        GameObject& off = GameObject::Create("off");
        // The child's own switch stays on while its parent is off. Switching the child off
        // therefore changes its flag but nothing on screen.
        off.SetActive(false);
        t.hidden = &GameObject::Create("hidden");
        t.hidden->SetParent(&off);
        t.bare = &GameObject::Create("anchor");
        return t;
    }
};

TEST_F(ChangeMarkTest, VisibleChangesMarkAndOthersDoNot) {
    const Color dim{0.35f, 0.35f, 0.35f, 1};
    // The rows with true each change something that can show. Those with false either set the
    // value already held, such as sprite index 0, or touch something that is not drawn: a
    // template, a name, uncommitted text, or an object under an inactive parent.
    const std::vector<MarkCase> cases = {
        {"a frame where nothing happens", [](Table&) {}, false},
        {"local position", [](Table& t) { t.card->SetLocalPosition({5, 0, 0}); }, true},
        {"world position", [](Table& t) { t.card->SetPosition({0, 7, 0}); }, true},
        {"local rotation", [](Table& t) { t.card->SetLocalRotation(Quaternion::RollZ(10)); }, true},
        {"world rotation", [](Table& t) { t.card->SetRotation(Quaternion::RollZ(10)); }, true},
        {"scale", [](Table& t) { t.slot->SetLocalScale({0, 0, 0}); }, true},
        {"deactivation", [](Table& t) { t.card->SetActive(false); }, true},
        {"a new parent", [](Table& t) { t.card->SetParent(nullptr); }, true},
        {"layer", [](Table& t) { t.card->SetLayer(1); }, true},
        {"a new object", [](Table&) { GameObject::Create("banner"); }, true},
        {"a copy of a template", [](Table& t) { GameObject::Instantiate(*t.shape); }, true},
        {"a card destroyed", [](Table& t) { GameObject::Destroy(*t.card); }, true},
        {"a bare object destroyed", [](Table& t) { GameObject::Destroy(*t.bare); }, true},
        {"a scene change", [this](Table&) { engine.LoadScene("menu"); }, true},
        {"sprite index", [](Table& t) { t.sprite->SetSpriteIndex(1); }, true},
        {"sprite colour", [dim](Table& t) { t.sprite->SetColor(dim); }, true},
        {"sprite size", [](Table& t) { t.sprite->SetSize(120, 180); }, true},
        {"sprite pictures", [](Table& t) { t.sprite->SetCollection(TwoPictures()); }, true},
        {"a sprite switched off", [](Table& t) { t.sprite->SetEnabled(false); }, true},
        {"a committed caption", [](Table& t) { t.caption->SetText("J"); t.caption->Commit(); }, true},
        {"a caption recommitted after a new size", [](Table& t) { t.caption->fontSize = 60; t.caption->Commit(); },
         true},
        {"a caption set but not committed", [](Table& t) { t.caption->SetText("Q"); }, false},
        {"the same position again", [](Table& t) { t.card->SetLocalPosition(t.card->localPosition()); }, false},
        {"the same rotation again", [](Table& t) { t.card->SetRotation(t.card->rotation()); }, false},
        {"the same colour again", [](Table& t) { t.sprite->SetColor(t.sprite->color()); }, false},
        {"the same picture again", [](Table& t) { t.sprite->SetSpriteIndex(0); }, false},
        {"a template moved", [](Table& t) { t.shape->SetLocalPosition({1, 2, 3}); }, false},
        {"an object under an inactive parent switched off", [](Table& t) { t.hidden->SetActive(false); }, false},
        {"a new name", [](Table& t) { t.card->SetName("h9"); }, false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.why);
        engine.LoadScene("menu");  // a fresh, empty scene for each case
        runFrames(1);
        Table t = Build();
        // Lets whatever building the table set off run its course before the mark is cleared.
        runFrames(1);
        // Loading and building leave a mark of their own. Without dropping it here, the rows that
        // expect no mark would fail.
        engine.TakeChanged();
        c.act(t);
        // The frame comes before the check, so work put off until a frame runs, as well as any
        // mark the frame itself might cause, is counted in the result.
        runFrames(1);
        // Taking the mark both reads and resets it, so the second call has to give false even for
        // a change that marked.
        EXPECT_EQ(engine.TakeChanged(), c.marks);
        EXPECT_FALSE(engine.TakeChanged()) << "taking the mark clears it";
    }
}

TEST_F(ChangeMarkTest, ASpriteShowsThePictureAtItsIndex) {
    auto& sprite = GameObject::Create("card").AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite.sprite(), nullptr) << "no pictures yet";
    // Kept in a variable so that the test can compare the sprite's pointer with the very textures
    // it handed over.
    const auto pictures = TwoPictures();
    sprite.SetCollection(pictures);
    EXPECT_EQ(sprite.sprite(), pictures->sprites[0].get());
    sprite.SetSpriteIndex(1);
    EXPECT_EQ(sprite.sprite(), pictures->sprites[1].get());
    // An index outside the collection gives no picture; it is neither clamped nor wrapped. 2 is
    // one past the last entry and -1 is below the first.
    for (int outside : {2, -1}) {
        sprite.SetSpriteIndex(outside);
        EXPECT_EQ(sprite.sprite(), nullptr) << outside;
    }
}

// A caption holds two texts: SetText changes the current one, and Commit copies it to the one that
// is drawn. Here "12" is committed and "13" only set, so text() gives "13" while committedText()
// stays at "12".
TEST_F(ChangeMarkTest, ACaptionDrawsWhatWasCommitted) {
    auto& caption = GameObject::Create("score").AddComponent<TextMesh>();
    caption.SetText("12");
    EXPECT_EQ(caption.committedText(), "");
    caption.Commit();
    caption.SetText("13");
    EXPECT_EQ(caption.text(), "13");
    EXPECT_EQ(caption.committedText(), "12");
}

}  // namespace
