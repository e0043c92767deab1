// The player's own settings for the table: the game speed and the four-colour suits kept in the
// settings file (round trip, bad values set aside like any damage), set from the settings screen
// and applied at once (the table's pace, the suits' inks), and the keys screen reached from the
// main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShellFixture.h"
#include "Utf8.h"
#include "platform/TextMesh.h"
#include "shell/GameStore.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "shell/art/SuitColours.h"
#include "table/TablePace.h"
#include "tests/support/TempFolder.h"

namespace {

// Takes all six pairings of three speeds and two suit settings through ToJson and FromJson, then
// feeds FromJson hand-written texts to pin what it reports and what it falls back to.
TEST(PlayerSettingsFileTest, TheSpeedAndTheSuitsRoundTripAndABadValueIsDamage) {
    for (GameSpeed speed : {GameSpeed::Slow, GameSpeed::Normal, GameSpeed::Fast})
        for (bool four : {false, true}) {
            SCOPED_TRACE(std::string(TablePace::NameOf(speed)) + (four ? ", four colours" : ", two colours"));
            StoredSettings s;
            s.speed = speed;
            s.fourColourSuits = four;
            const std::string text = s.ToJson();
            // Looks at the written text itself: a wrong spelling used by both the writer and the
            // reader would still survive the round trip below.
            EXPECT_EQ(nlohmann::json::parse(text).at("speed"), TablePace::NameOf(speed));
            FileProblem problem;
            const StoredSettings back = StoredSettings::FromJson(text, problem);
            EXPECT_EQ(problem.kind, FileProblem::Kind::None) << problem.detail;
            EXPECT_EQ(back.speed, speed);
            EXPECT_EQ(back.fourColourSuits, four);
            // The whole struct is compared too, so a field other than these two that changes on
            // the way is caught as well.
            EXPECT_EQ(back, s);
        }
    struct Case {
        const char* text;
        FileProblem::Kind kind;
        GameSpeed speed;
        bool four;
    };
    // A missing key is no problem and gives the default, while an unknown name ("warp") or a wrong
    // type (2, "yes") is Damaged. Every Damaged row still expects usable settings back: Normal
    // speed and two colours.
    const Case cases[] = {
        {R"({"version":1})", FileProblem::Kind::None, GameSpeed::Normal, false},  // an older file: the defaults
        {R"({"version":1,"speed":"fast","fourColourSuits":true})", FileProblem::Kind::None, GameSpeed::Fast, true},
        {R"({"version":1,"speed":"warp"})", FileProblem::Kind::Damaged, GameSpeed::Normal, false},
        {R"({"version":1,"speed":2})", FileProblem::Kind::Damaged, GameSpeed::Normal, false},
        {R"({"version":1,"fourColourSuits":"yes"})", FileProblem::Kind::Damaged, GameSpeed::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FileProblem problem;
        const StoredSettings s = StoredSettings::FromJson(c.text, problem);
        EXPECT_EQ(problem.kind, c.kind);
        EXPECT_EQ(s.speed, c.speed);
        EXPECT_EQ(s.fourColourSuits, c.four);
    }
}

// Starts each test on the menu scene with a settings file already on disk, in a folder of its own.
class PlayerSettingsTest : public ShellFixture {
protected:
    PlayerSettingsTest() {
        // Both values differ from the defaults (Normal, false), so a test can tell a file that was
        // applied from one that was ignored. The file has to be written before Open is called on
        // its folder.
        temp.Put(GameStore::kSettingsFile, R"({"version":1,"speed":"slow","fourColourSuits":true})");
        GameStore::Current().Open(temp.path());
        engine->SetScreenSize(1280, 720);
        RegisterMenuScene();
        engine->LoadScene("menu");
        runFrames(2);
    }
    // The store, the pace and the suit inks are shared state that outlives the fixture, so they
    // are put back for the tests that follow. This body runs before temp is destroyed, so the
    // store is reopened elsewhere while the folder still exists.
    ~PlayerSettingsTest() override {
        GameStore::Current().Open({});
        TablePace::current = {};
        SuitColours::SetFourColour(false);
    }
    MenuInput& Menu() const { return *engine->scene().Find("Menu")->GetComponent<MenuInput>(); }
    // With no menu on show this gives "(none)", so a comparison fails with readable text and no
    // null is dereferenced.
    std::string ShownTag() const { return Menu().menuOnShow() ? Menu().menuOnShow()->tag() : "(none)"; }
    // Taps a button that leads to another menu and runs 40 frames for the change to finish.
    // Buttons that stay on the same menu use Tap with a single frame.
    bool Go(const std::string& name) {
        if (!Tap(name)) return false;
        runFrames(40);
        return true;
    }
    // Reads the file afresh on each call, so it proves that a change reached the disk and not just
    // the store's memory.
    nlohmann::json Kept() const { return nlohmann::json::parse(temp.Get(GameStore::kSettingsFile)); }

    TempFolder temp;
};

TEST_F(PlayerSettingsTest, TheFileSetsThePaceAndTheInksAndTheScreenChangesThem) {
    // Nothing has been tapped yet, so these two checks see only what opening the store and loading
    // the menu applied.
    EXPECT_EQ(TablePace::current.waits, TablePace::For(GameSpeed::Slow).waits) << "the kept speed was not applied";
    EXPECT_TRUE(SuitColours::fourColour()) << "the kept suits were not applied";
    ASSERT_TRUE(Go("Settings"));
    ASSERT_EQ(ShownTag(), MenuSceneSettings::kSettingsMenuTag);
    const TextMesh* speed = Menu().menuOnShow()->FindChild("CycleSpeedState")->GetComponent<TextMesh>();
    const TextMesh* suits = Menu().menuOnShow()->FindChild("ToggleFourColourState")->GetComponent<TextMesh>();
    // The mesh holds shaped text, so the expected word, written in logical order, goes through the
    // shaper before the comparison.
    EXPECT_EQ(speed->committedText(), ArabicShaper::Shape("\u0628\u0637\u064A\u0626\u0629"));  // slow
    EXPECT_EQ(suits->committedText(), ArabicShaper::Shape("\u0645\u0641\u0639\u0651\u0644"));  // on

    struct Step {
        GameSpeed speed;
        const char* caption;  // logical order
    };
    // One row for each tap, starting from the file's Slow: Normal, Fast, then round to Slow again,
    // which proves the cycle wraps.
    const Step steps[] = {{GameSpeed::Normal, "\u0639\u0627\u062F\u064A\u0629"},
                          {GameSpeed::Fast, "\u0633\u0631\u064A\u0639\u0629"},
                          {GameSpeed::Slow, "\u0628\u0637\u064A\u0626\u0629"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(TablePace::NameOf(step.speed));
        ASSERT_TRUE(Tap("CycleSpeed"));
        runFrames(1);
        EXPECT_EQ(GameStore::Current().settings().speed, step.speed);
        EXPECT_EQ(TablePace::current.waits, TablePace::For(step.speed).waits);
        EXPECT_EQ(TablePace::current.setHold, TablePace::For(step.speed).setHold);
        EXPECT_EQ(speed->committedText(), ArabicShaper::Shape(step.caption));
        EXPECT_EQ(Kept().at("speed"), TablePace::NameOf(step.speed));
    }
    // The file began with four colours on, so the first tap must give false and the second true.
    for (bool four : {false, true}) {
        ASSERT_TRUE(Tap("ToggleFourColour"));
        runFrames(1);
        EXPECT_EQ(SuitColours::fourColour(), four);
        EXPECT_EQ(Kept().at("fourColourSuits"), four);
        EXPECT_EQ(suits->committedText(), ArabicShaper::Shape(four ? "\u0645\u0641\u0639\u0651\u0644" : "\u0645\u0637\u0641\u0623"));
    }
}

TEST_F(PlayerSettingsTest, TheKeysScreenOpensFromTheMainMenuAndTheBackKeyLeavesIt) {
    ASSERT_TRUE(Go("Help"));
    ASSERT_EQ(ShownTag(), MenuSceneSettings::kHelpMenuTag);
    const GameObject& screen = *Menu().menuOnShow();
    // The position in this list is the number in the object names: "P" at index 3 is the text of
    // HelpKeys3. Order matters, and a new row on the screen needs its entry here.
    const std::vector<std::string> keys = {"\u2190  \u2192", "Enter  Space", "7  8  9  0=10  1=11  3=13", "P",
                                           "H \u2665  D \u2666  S \u2660  C \u2663", "L  R", "I  ?", "Z  Backspace", "Esc"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const GameObject* action = screen.FindChild("HelpAction" + std::to_string(i));
        const GameObject* key = screen.FindChild("HelpKeys" + std::to_string(i));
        ASSERT_NE(action, nullptr);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(IsShapedArabic(action->GetComponent<TextMesh>()->committedText()));
        EXPECT_EQ(key->GetComponent<TextMesh>()->committedText(), keys[i]);
    }
    // With nine entries this looks for HelpAction9, so a row added to the screen but not to the
    // list fails the test.
    EXPECT_EQ(screen.FindChild("HelpAction" + std::to_string(keys.size())), nullptr);
    PressBack();
    runFrames(40);
    EXPECT_EQ(ShownTag(), MenuSceneSettings::kMainMenuTag);
}

}  // namespace
