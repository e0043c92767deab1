// The four caption components: each shapes its caption once, on its object's first frame, into
// the text mesh beside it, in the digit set it chooses (or, for SetArabicText, the one chosen
// last); an empty caption stays empty; a shaped caption is shaped again; copies of a template
// shape their own copy of the caption.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/TextMesh.h"
#include "shell/SetArabic3dText.h"
#include "shell/SetArabic3dTextHindu.h"
#include "shell/SetArabicText.h"
#include "shell/SetArabicTextExample.h"

namespace {

// "the bid 12", in typing order.
const std::string kWithDigits = "\u0627\u0644\u0637\u0644\u0628 12";
// "new game", no digits.
const std::string kWords = "\u0644\u0639\u0628\u0629 \u062C\u062F\u064A\u062F\u0629";

// A plain byte search is enough, since in UTF-8 a byte in the ASCII range is never part of a
// longer character.
bool HasWesternDigits(const std::string& s) { return s.find_first_of("0123456789") != std::string::npos; }
// U+0660 to U+0669 are D9 A0 to D9 A9 in UTF-8.
bool HasHinduDigits(const std::string& s) {
    // Looks at pairs of bytes; writing the bound as i + 1 keeps an empty string from wrapping
    // size() - 1 around. The casts are needed where char is signed, because 0xD9 would then
    // compare as a negative number. U+0661, for instance, is D9 A1 and matches.
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xD9 && static_cast<unsigned char>(s[i + 1]) >= 0xA0 &&
            static_cast<unsigned char>(s[i + 1]) <= 0xA9)
            return true;
    return false;
}
// The digit set is shared state, so it is put back afterwards. Working out an expected text
// therefore leaves untouched the set that a caption chose, which some tests check after calling
// this.
std::string ShapedWith(ArabicShaper::Digits digits, const std::string& text) {
    const ArabicShaper::Digits before = ArabicShaper::digits();
    ArabicShaper::SetDigits(digits);
    std::string shaped = ArabicShaper::Shape(text);
    ArabicShaper::SetDigits(before);
    return shaped;
}

// The caption's text is set right after the component is added and before any frame runs, which is
// in time for its only shaping. Each instance has the same signature, so the tables below can hold
// them for different components.
template <class Caption>
void Add(GameObject& o, const std::string& text) {
    o.AddComponent<Caption>().text = text;
}

class CaptionTest : public ShellFixture {
protected:
    CaptionTest() {
        engine->RegisterScene("captions", [](Scene&) {});
        engine->LoadScene("captions");
        // Gets the empty scene running, so that each object made later has its own first frame
        // inside Captioned.
        runFrames(1);
    }
    /// A new object with an empty text mesh and the caption added by `add`, after its first frame.
    TextMesh& Captioned(const std::function<void(GameObject&)>& add) {
        GameObject& o = GameObject::Create("Caption");
        TextMesh& mesh = o.AddComponent<TextMesh>();
        // The mesh is already on the object at this point, and the caption writes into it during
        // the frame that follows.
        add(o);
        runFrames(1);
        return mesh;
    }
};

// One component tried after one earlier choice of digits.
struct DigitCase {
    // Used only to label a failure.
    const char* component;
    std::function<void(GameObject&, const std::string&)> add;
    ArabicShaper::Digits before;  ///< the digit set chosen before the caption's first frame
    ArabicShaper::Digits shown;   ///< the digit set the caption must show
};

TEST_F(CaptionTest, EachCaptionShowsItsDigitSet) {
    using D = ArabicShaper::Digits;
    // Each component is tried after both sets. The two 3D captions must end on their own set
    // whichever came before, while SetArabicText must show the one it finds; a single starting set
    // could not tell these apart.
    const DigitCase cases[] = {
        {"SetArabic3dText", Add<SetArabic3dText>, D::Hindu, D::Western},
        {"SetArabic3dText", Add<SetArabic3dText>, D::Western, D::Western},
        {"SetArabic3dTextHindu", Add<SetArabic3dTextHindu>, D::Western, D::Hindu},
        {"SetArabic3dTextHindu", Add<SetArabic3dTextHindu>, D::Hindu, D::Hindu},
        {"SetArabicText", Add<SetArabicText>, D::Hindu, D::Hindu},
        {"SetArabicText", Add<SetArabicText>, D::Western, D::Western},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(std::string(c.component) + (c.before == D::Hindu ? " after Hindu" : " after Western"));
        // Must come before Captioned, which runs the frame that shapes the text.
        ArabicShaper::SetDigits(c.before);
        TextMesh& mesh = Captioned([&](GameObject& o) { c.add(o, kWithDigits); });
        const std::string& shown = mesh.committedText();
        EXPECT_EQ(shown, ShapedWith(c.shown, kWithDigits));
        // Looks at the bytes directly: if Shape ignored the digit set, the comparison above would
        // still hold, because both sides come from the shaper.
        EXPECT_EQ(HasHinduDigits(shown), c.shown == D::Hindu) << shown;
        EXPECT_EQ(HasWesternDigits(shown), c.shown == D::Western) << shown;
        EXPECT_EQ(ArabicShaper::digits(), c.shown) << "the digit set chosen stays for later shaping";
    }
}

TEST_F(CaptionTest, TheSameCaptionShowsHinduDigitsThroughOneAndWesternThroughTheOther) {
    const std::string hindu =
        Captioned([](GameObject& o) { Add<SetArabic3dTextHindu>(o, kWithDigits); }).committedText();
    const std::string western = Captioned([](GameObject& o) { Add<SetArabic3dText>(o, kWithDigits); }).committedText();
    EXPECT_TRUE(HasHinduDigits(hindu) && !HasWesternDigits(hindu)) << hindu;
    EXPECT_TRUE(HasWesternDigits(western) && !HasHinduDigits(western)) << western;
    // Shaping rearranges Arabic letters for display, but a number must keep its reading order: 12
    // becomes U+0661 then U+0662, not the reverse.
    EXPECT_NE(hindu.find("\u0661\u0662"), std::string::npos) << "twelve reads one, two: " << hindu;
}

TEST_F(CaptionTest, AnEmptyCaptionLeavesTheTextEmpty) {
    // The array names its element type because the adders are instances of a function template
    // with no common type to deduce. The example component is left out, as it puts fixed lines
    // around its caption.
    const std::function<void(GameObject&, const std::string&)> adders[] = {Add<SetArabicText>, Add<SetArabic3dText>,
                                                                           Add<SetArabic3dTextHindu>};
    for (const auto& add : adders) {
        TextMesh& mesh = Captioned([&](GameObject& o) { add(o, ""); });
        // Setting a text and committing it are separate steps, so both values are checked.
        EXPECT_EQ(mesh.committedText(), "");
        EXPECT_EQ(mesh.text(), "");
    }
}

TEST_F(CaptionTest, ACaptionIsShapedOnceOnItsFirstFrameAndNeverAgain) {
    TextMesh& mesh = Captioned([](GameObject& o) { Add<SetArabic3dText>(o, kWords); });
    ASSERT_EQ(mesh.committedText(), ArabicShaper::Shape(kWords));
    ASSERT_NE(mesh.committedText(), kWords) << "shaping must change an Arabic caption";
    // Changes both the caption's source and the mesh. If the component shaped again in any of the
    // three frames, "later" would give way to the shaped new caption.
    mesh.gameObject().GetComponent<SetArabic3dText>()->text = kWithDigits;
    mesh.SetText("later");
    mesh.Commit();
    runFrames(3);
    EXPECT_EQ(mesh.committedText(), "later");
}

TEST_F(CaptionTest, AnAlreadyShapedCaptionIsShapedAgain) {
    // Feeds the component text that has already been shaped. It must not detect this and skip its
    // work, so the expected result is the shaper applied twice.
    const std::string once = ArabicShaper::Shape(kWords);
    const std::string twice = ArabicShaper::Shape(once);
    ASSERT_NE(once, twice) << "the test needs a caption that changes when shaped again";
    TextMesh& mesh = Captioned([&](GameObject& o) { Add<SetArabicText>(o, once); });
    EXPECT_EQ(mesh.committedText(), twice);
}

TEST_F(CaptionTest, TheExampleShowsTheCaptionAsTypedAndShapedWithWesternDigits) {
    // Starts from the other set, so the Western digits checked at the end can only come from the
    // component.
    ArabicShaper::SetDigits(ArabicShaper::Digits::Hindu);
    TextMesh& mesh = Captioned([](GameObject& o) { Add<SetArabicTextExample>(o, kWithDigits); });
    // The caption appears twice, first exactly as typed and then shaped, with the fixed sentences
    // around it.
    EXPECT_EQ(mesh.committedText(), "This sentence (wrong display):\n" + kWithDigits +
                                        "\n\nWill appear correctly as:\n" +
                                        ShapedWith(ArabicShaper::Digits::Western, kWithDigits));
    EXPECT_EQ(ArabicShaper::digits(), ArabicShaper::Digits::Western);
}

TEST_F(CaptionTest, EachCopyOfATemplateShapesItsOwnCaption) {
    GameObject& button = engine->scene().CreateTemplate("Button");
    button.AddComponent<TextMesh>();
    Add<SetArabic3dText>(button, kWords);
    // Both copies exist before the frame runs, so they are shaped in the same frame, each into its
    // own mesh.
    GameObject& a = GameObject::Instantiate(button);
    GameObject& b = GameObject::Instantiate(button);
    runFrames(1);
    for (GameObject* copy : {&a, &b})
        EXPECT_EQ(copy->GetComponent<TextMesh>()->committedText(), ArabicShaper::Shape(kWords));
    EXPECT_EQ(button.GetComponent<TextMesh>()->committedText(), "") << "the template itself is never shown";
}

}  // namespace
