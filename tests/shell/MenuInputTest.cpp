// The menu controller, on a menu built like the real one without pictures: the first frame, the
// choices each button stores and where it leads, both slides frame by frame, the back key in
// each menu, the exit dialog over the dimmer, the two links, the background load of the game
// behind the dimmed menu, and presses during a slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "TestMenu.h"
#include "core/MenuGlobalData.h"
#include "platform/Engine.h"

namespace {

// One frame moves a slide by 0.125 / 0.5 = 0.25 of its way, so t runs 0.25, 0.5, 0.75, 1. These
// steps are exact in binary floating point, which lets the slide tests compare positions with
// EXPECT_EQ instead of a tolerance.
constexpr double kStep = 0.125;  // with menuSpeed 0.5 a slide takes exactly four frames

// DetachedMenus and the count in the last test recognise a menu by these tags alone. A menu with a
// tag that is not listed here would go unnoticed, and AtRest could report true while it is still
// sliding.
const char* const kMenuTags[] = {"MainMenu", "PlaceMenu", "AvatarMenu", "DifficaultyMenu"};

// Registers a menu scene and a stand-alone "game" scene that does nothing but count its builds, so
// a test can tell that the game was loaded without building a table.
class MenuInputTest : public ShellFixture {
protected:
    MenuInputTest() {
        // The builder reads `settings` when the scene is built, so a test changes them before
        // OpenMenu. Each load builds a new menu and points `menu` at it; pointers taken from an
        // earlier load must not be used afterwards.
        engine->RegisterScene("menu", [this](Scene& s) { menu = &BuildTestMenu(s, settings); });
        engine->RegisterScene("game", [this](Scene&) { ++gameBuilds; });
    }
    /// Loads the menu and runs until its main menu's buttons are bound.
    void OpenMenu() {
        engine->LoadScene("menu");
        runFrames(2);
    }
    /// The menus that are not the one on show (still sliding out, or left over).
    std::vector<GameObject*> DetachedMenus() const {
        // The menu on show is a child of middlePos, while one that slides out has no parent and so
        // is found among the scene's roots. One already marked for destruction is left out, since
        // it has finished its slide.
        std::vector<GameObject*> found;
        for (const auto& r : engine->scene().roots())
            for (const char* tag : kMenuTags)
                if (r->tag() == tag && !r->destroyPending()) found.push_back(r.get());
        return found;
    }
    // Both slides must be over: the new menu sits exactly on the middle, and the old one has been
    // destroyed or marked for it. It is false while no menu is on show.
    bool AtRest() const {
        const GameObject* shown = menu->menuOnShow();
        return shown && shown->localPosition() == Vector3{} && DetachedMenus().empty();
    }
    /// Taps each named button in turn, letting the slides end after each.
    void Go(const std::vector<std::string>& buttons) {
        // A failed ASSERT here leaves only Go, not the test that called it. Callers that must stop
        // as well wrap the call in ASSERT_NO_FATAL_FAILURE.
        for (const std::string& name : buttons) {
            ASSERT_TRUE(Tap(name)) << "no button " << name;
            ASSERT_TRUE(runUntil([this] { return AtRest(); }, 200)) << "the slide after " << name << " did not end";
            runFrames(1);
        }
    }
    std::string ShownTag() const { return menu->menuOnShow() ? menu->menuOnShow()->tag() : "(none)"; }
    /// A tap on `o` stepped at kStep: the press happens in the second frame.
    void TapStepped(const GameObject& o) {
        // The position is taken once, before the two frames, so `o` should be standing still. When
        // this returns, a slide started by the press has already made its first step of a quarter.
        const Vector3 at = ScreenOf(o);
        pointer.TapAt(at.x, at.y);
        engine->RunFrame(kStep);
        engine->RunFrame(kStep);
    }

    TestMenuSettings settings;
    MenuInput* menu = nullptr;
    int gameBuilds = 0;
};

TEST_F(MenuInputTest, TheFirstFrameShowsTheMainMenuAndKeepsTheScreenAwake) {
    // Checked first because the later expectation of false would prove nothing if the device
    // started that way.
    ASSERT_TRUE(device.screenSleepEnabled());
    engine->LoadScene("menu");
    runFrames(1);
    EXPECT_FALSE(device.screenSleepEnabled());
    EXPECT_FALSE(Device::screenSleepEnabled());
    ASSERT_EQ(menu->middlePos->childCount(), 1u);
    const GameObject& shown = menu->middlePos->child(0);
    EXPECT_EQ(shown.tag(), "MainMenu");
    EXPECT_EQ(shown.position(), menu->middlePos->position());
    EXPECT_EQ(shown.localPosition(), Vector3{});
    EXPECT_FALSE(menu->DialogExit->activeSelf());
    EXPECT_FALSE(menu->Dimmer->activeSelf());
    ASSERT_NE(engine->scene().Find("Exit"), nullptr) << "elsewhere than on iOS the exit button shows";
}

TEST_F(MenuInputTest, OnIOSThereIsNoExitButton) {
    // Set before the menu is loaded, so that the menu is built and started on iOS. Finding "New"
    // afterwards shows that the menu is there and only "Exit" is missing.
    device.SetIOS(true);
    OpenMenu();
    EXPECT_EQ(engine->scene().Find("Exit"), nullptr);
    EXPECT_NE(engine->scene().Find("New"), nullptr);
}

// Each row starts from a newly loaded menu, walks its path, presses one button, then checks the
// stored value, the two other choices and where the button leads.
TEST_F(MenuInputTest, EachButtonStoresItsChoiceAndLeadsOn) {
    struct Row {
        std::vector<std::string> path;
        std::string button;
        int* field;
        int value;
        const char* next;  ///< the menu on show afterwards; null: the game loads
    };
    const std::vector<std::string> toPlace{"New"}, toAvatar{"New", "Place1"}, toLevel{"New", "Place1", "Skeleton"};
    // Values follow the buttons, not a plain count: places start at 1, avatars at 0, and the
    // levels are 0, 1, 2 and 4, with no button here for 3.
    const Row rows[] = {
        {toPlace, "Place1", &MenuGlobalData::place, 1, "AvatarMenu"},
        {toPlace, "Place2", &MenuGlobalData::place, 2, "AvatarMenu"},
        {toPlace, "Place3", &MenuGlobalData::place, 3, "AvatarMenu"},
        {toPlace, "Place4", &MenuGlobalData::place, 4, "AvatarMenu"},
        {toAvatar, "Skeleton", &MenuGlobalData::avatar, 0, "DifficaultyMenu"},
        {toAvatar, "Girl", &MenuGlobalData::avatar, 1, "DifficaultyMenu"},
        {toAvatar, "Musician", &MenuGlobalData::avatar, 2, "DifficaultyMenu"},
        {toAvatar, "Shanab", &MenuGlobalData::avatar, 3, "DifficaultyMenu"},
        {toAvatar, "Driod", &MenuGlobalData::avatar, 4, "DifficaultyMenu"},
        {toAvatar, "Man", &MenuGlobalData::avatar, 5, "DifficaultyMenu"},
        {toAvatar, "Antar", &MenuGlobalData::avatar, 6, "DifficaultyMenu"},
        {toAvatar, "Mask", &MenuGlobalData::avatar, 7, "DifficaultyMenu"},
        {toAvatar, "Mafia", &MenuGlobalData::avatar, 8, "DifficaultyMenu"},
        {toAvatar, "Boy", &MenuGlobalData::avatar, 9, "DifficaultyMenu"},
        {toLevel, "Easy", &MenuGlobalData::difficaulty, 0, nullptr},
        {toLevel, "Hard", &MenuGlobalData::difficaulty, 1, nullptr},
        {toLevel, "SuperHard", &MenuGlobalData::difficaulty, 2, nullptr},
        {toLevel, "Expert", &MenuGlobalData::difficaulty, 4, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        OpenMenu();
        ASSERT_NO_FATAL_FAILURE(Go(row.path));
        // Reset after the walk, because the buttons on the path store choices of their own. No row
        // expects -1, so whatever differs from it now was written by the button under test.
        MenuGlobalData::place = MenuGlobalData::avatar = MenuGlobalData::difficaulty = -1;
        // The count grows over the whole table, so each row compares with its own starting value.
        const int before = gameBuilds;
        ASSERT_TRUE(Tap(row.button));
        EXPECT_EQ(*row.field, row.value);
        // Each term is 0 for the row's own field and 1 for another, so the sum is 2. For "Place1"
        // it is 0 + 1 + 1: place has changed, avatar and difficaulty must still be -1.
        const int untouched = (row.field == &MenuGlobalData::place ? 0 : 1) +
                              (row.field == &MenuGlobalData::avatar ? 0 : 1) +
                              (row.field == &MenuGlobalData::difficaulty ? 0 : 1);
        EXPECT_EQ((MenuGlobalData::place == -1) + (MenuGlobalData::avatar == -1) + (MenuGlobalData::difficaulty == -1),
                  untouched)
            << "one choice per button";
        if (row.next) {
            ASSERT_TRUE(runUntil([this] { return AtRest(); }, 200));
            EXPECT_EQ(ShownTag(), row.next);
            EXPECT_EQ(gameBuilds, before);
        } else {
            runFrames(settings.gameLoadFrames + 1);
            EXPECT_EQ(gameBuilds, before + 1) << "the game is loaded";
        }
    }
}

TEST_F(MenuInputTest, TheMainMenuButtonsWithoutAChoiceStoreNothing) {
    OpenMenu();
    // Three different values that are not the reset ones, so a button that wrote to any of them,
    // or mixed them up, would show.
    MenuGlobalData::place = 2, MenuGlobalData::avatar = 5, MenuGlobalData::difficaulty = 1;
    for (const char* name : {"Continue", "Rate", "Play"}) {
        ASSERT_TRUE(Tap(name)) << name;
        runFrames(30);
        EXPECT_EQ(ShownTag(), "MainMenu") << name;
        EXPECT_TRUE(AtRest()) << name;
    }
    menu->ShowError("anything");
    EXPECT_EQ(MenuGlobalData::place, 2);
    EXPECT_EQ(MenuGlobalData::avatar, 5);
    EXPECT_EQ(MenuGlobalData::difficaulty, 1);
    EXPECT_EQ(gameBuilds, 0);
}

TEST_F(MenuInputTest, MoveForwardsBringsTheNewMenuFromTheRightAndSendsTheOldOneLeft) {
    engine->LoadScene("menu");
    engine->RunFrame(kStep);
    engine->RunFrame(kStep);
    // A Handle turns false once its object is destroyed, which the end of the test relies on; a
    // plain pointer would dangle there.
    Handle<GameObject> old = menu->menuOnShow();
    TapStepped(*engine->scene().Find("New"));  // pressed in the second frame: the slides begin there
    GameObject* fresh = menu->menuOnShow();
    ASSERT_NE(fresh, old.get());
    EXPECT_EQ(fresh->tag(), "PlaceMenu");
    EXPECT_EQ(old->parent(), nullptr) << "the old menu is detached";
    // t = 0.25, 0.5, 0.75, 1: the new menu's local x goes from 2000 to 0, the old one's world x
    // from 0 to -2000.
    const float expectNew[] = {1500, 1000, 500, 0}, expectOld[] = {-500, -1000, -1500, -2000};
    // Step 0 runs no frame of its own, because TapStepped's second frame already moved both menus
    // to t = 0.25: 2000 * 0.75 = 1500 for the new one and -2000 * 0.25 = -500 for the old one.
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (step > 0) engine->RunFrame(kStep);
        EXPECT_EQ(fresh->localPosition(), (Vector3{expectNew[step], 0, 0}));
        ASSERT_TRUE(old);
        EXPECT_EQ(old->position(), (Vector3{expectOld[step], -70, 0}));
    }
    engine->RunFrame(kStep);
    EXPECT_FALSE(old) << "destroyed one frame after it arrived";
    EXPECT_EQ(fresh->localPosition(), Vector3{}) << "the new menu stays";
    EXPECT_EQ(menu->middlePos->childCount(), 1u);
}

TEST_F(MenuInputTest, MoveBackwardsBringsTheNewMenuFromTheLeftAndSendsTheOldOneRight) {
    OpenMenu();
    Go({"New"});
    Handle<GameObject> old = menu->menuOnShow();
    TapStepped(*engine->scene().Find("BackToMenu"));
    GameObject* fresh = menu->menuOnShow();
    EXPECT_EQ(fresh->tag(), "MainMenu");
    // The mirror image of the forward slide: the new menu's local x goes from -2000 to 0 and the
    // old one's world x from 0 to 2000, with the same quarter steps.
    const float expectNew[] = {-1500, -1000, -500, 0}, expectOld[] = {500, 1000, 1500, 2000};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (step > 0) engine->RunFrame(kStep);
        EXPECT_EQ(fresh->localPosition(), (Vector3{expectNew[step], 0, 0}));
        ASSERT_TRUE(old);
        EXPECT_EQ(old->position(), (Vector3{expectOld[step], -70, 0}));
    }
    engine->RunFrame(kStep);
    EXPECT_FALSE(old);
}

TEST_F(MenuInputTest, TheBackKeyGoesBackFromEachMenu) {
    struct Row {
        std::vector<std::string> path;
        const char* after;   ///< the menu on show after the back key
        float enteredFromX;  ///< where the new menu starts, relative to the middle
    };
    const Row rows[] = {
        {{"New"}, "MainMenu", -2000},
        {{"New", "Place2"}, "PlaceMenu", -2000},
        {{"New", "Place2", "Mask"}, "AvatarMenu", -2000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.after);
        OpenMenu();
        ASSERT_NO_FATAL_FAILURE(Go(row.path));
        Handle<GameObject> old = menu->menuOnShow();
        PressBack();
        ASSERT_NE(menu->menuOnShow(), old.get());
        EXPECT_EQ(ShownTag(), row.after);
        // PressBack runs at the fixture's own frame length, so the exact position is not checked,
        // only that the new menu has left its start at -2000 and not yet reached 0.
        EXPECT_LT(menu->menuOnShow()->localPosition().x, 0) << "the new menu comes from the left";
        EXPECT_GT(menu->menuOnShow()->localPosition().x, row.enteredFromX);
        EXPECT_GT(old->position().x, 0) << "the old one leaves to the right";
        ASSERT_TRUE(runUntil([this] { return AtRest(); }, 200));
        EXPECT_FALSE(old);
        EXPECT_FALSE(menu->DialogExit->activeSelf());
    }
}

TEST_F(MenuInputTest, TheBackKeyOnTheMainMenuOpensAndClosesTheExitDialog) {
    OpenMenu();
    PressBack();
    EXPECT_TRUE(menu->DialogExit->activeSelf());
    EXPECT_TRUE(menu->Dimmer->activeSelf());
    EXPECT_EQ(ShownTag(), "MainMenu");
    PressBack();
    EXPECT_FALSE(menu->DialogExit->activeSelf());
    EXPECT_FALSE(menu->Dimmer->activeSelf());
    // Asked straight after the key, without waiting: a slide that had begun would make this false.
    EXPECT_TRUE(AtRest()) << "no menu moved";
}

TEST_F(MenuInputTest, TheExitDialogOverTheDimmer) {
    OpenMenu();
    ASSERT_TRUE(Tap("Exit"));
    ASSERT_TRUE(menu->DialogExit->activeSelf());
    ASSERT_TRUE(menu->Dimmer->activeSelf());

    // The dimmer lies between the dialog and the menu: a tap on a menu button does nothing.
    const Vector3 newAt = ScreenOf(*engine->scene().Find("New"));
    pointer.TapAt(newAt.x, newAt.y);
    runFrames(2);
    EXPECT_EQ(ShownTag(), "MainMenu");
    EXPECT_TRUE(AtRest());

    ASSERT_TRUE(Tap("ExitCancel"));
    EXPECT_FALSE(menu->DialogExit->activeSelf());
    EXPECT_FALSE(menu->Dimmer->activeSelf());
    EXPECT_FALSE(engine->quitRequested());

    ASSERT_TRUE(Tap("Exit"));
    // Tap reports true even though the press does not reach the button. Had it arrived, Exit would
    // have closed the open dialog, so a dialog still open shows that the dimmer took the tap.
    ASSERT_TRUE(Tap("Exit"));
    EXPECT_TRUE(menu->DialogExit->activeSelf()) << "the exit button lies under the dimmer: it cannot be pressed";
    // Called directly, since the pointer cannot get to the button while the dimmer is up.
    menu->Exit();
    EXPECT_FALSE(menu->DialogExit->activeSelf()) << "Exit closes an open dialog";
    EXPECT_FALSE(menu->Dimmer->activeSelf());

    ASSERT_TRUE(Tap("Exit"));
    ASSERT_TRUE(Tap("ExitConfirm"));
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MenuInputTest, RateAndPlayOpenTheirLinksThroughTheDeviceAndSaySo) {
    settings.rateUrl = "https://example.com/rate?from=menu";
    settings.otherGameUrl = "https://example.org/other-game";
    OpenMenu();
    ASSERT_TRUE(Tap("Rate"));
    ASSERT_TRUE(Tap("Play"));
    EXPECT_EQ(device.openedLinks(), (std::vector<std::string>{settings.rateUrl, settings.otherGameUrl}));
    std::vector<std::string> said;
    // Other lines may be logged too, so only these two are picked out, in the order they were
    // said.
    for (const std::string& line : logs.logs)
        if (line == "Rate" || line == "Play") said.push_back(line);
    EXPECT_EQ(said, (std::vector<std::string>{"Rate", "Play"}));
    EXPECT_TRUE(logs.errors.empty());
}

TEST_F(MenuInputTest, ALinkThatIsNotConfiguredOpensNothing) {
    settings.rateUrl = "";
    settings.otherGameUrl = "";
    OpenMenu();
    // The log line is written even when no link opens, so it tells that the method ran and not
    // that the device was asked to open something.
    menu->Rate();
    menu->Play();
    EXPECT_TRUE(device.openedLinks().empty());
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    EXPECT_EQ(logs.count("Rate"), 1);
    EXPECT_EQ(logs.count("Play"), 1);
}

TEST_F(MenuInputTest, ALinkThatIsNotHttpIsRefusedByTheDevice) {
    settings.rateUrl = "file:///etc/passwd";
    // This one does begin with https, yet it is refused as well: what follows the scheme counts
    // too. Each refusal costs one error line, hence two in all.
    settings.otherGameUrl = "https://example.com/ok; rm -rf /";
    OpenMenu();
    ASSERT_TRUE(Tap("Rate"));
    ASSERT_TRUE(Tap("Play"));
    EXPECT_TRUE(device.openedLinks().empty());
    EXPECT_EQ(logs.errors.size(), 2u);
    EXPECT_EQ(logs.count("Rate"), 1);
    EXPECT_EQ(logs.count("Play"), 1);
}

TEST_F(MenuInputTest, AChosenDifficultyLoadsTheGameBehindTheDimmedMenu) {
    OpenMenu();
    Go({"New", "Place4", "Boy"});
    GameObject* shown = menu->menuOnShow();
    ASSERT_TRUE(Tap("Hard"));
    EXPECT_FALSE(shown->activeSelf()) << "the menu on show is hidden";
    EXPECT_TRUE(menu->Dimmer->activeSelf());
    EXPECT_FALSE(menu->DialogExit->activeSelf());
    // The scene is still the menu after gameLoadFrames frames, and the next frame brings the game.
    // This is why other tests run gameLoadFrames + 1 frames before they count a build.
    for (int i = 0; i < settings.gameLoadFrames; ++i) {
        EXPECT_EQ(engine->scene().name(), "menu") << "the menu scene stays while the game loads";
        runFrames(1);
    }
    EXPECT_EQ(engine->scene().name(), "menu");
    runFrames(1);
    EXPECT_EQ(engine->scene().name(), "game");
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(MenuGlobalData::place, 4);
    EXPECT_EQ(MenuGlobalData::avatar, 9);
    EXPECT_EQ(MenuGlobalData::difficaulty, 1);
}

// The expert partner's button turns the choice on and off beside the level, loads nothing, and
// the choice stays into the game the level then loads.
TEST_F(MenuInputTest, TheExpertPartnerIsChosenBesideTheLevel) {
    OpenMenu();
    Go({"New", "Place2", "Girl"});
    ASSERT_FALSE(MenuGlobalData::expertPartner);
    ASSERT_TRUE(Tap("ExpertPartner"));
    EXPECT_TRUE(MenuGlobalData::expertPartner);
    ASSERT_TRUE(Tap("ExpertPartner"));
    EXPECT_FALSE(MenuGlobalData::expertPartner);
    // The third press leaves the choice on, so the last check can tell a choice that survived the
    // load from the default of false.
    ASSERT_TRUE(Tap("ExpertPartner"));
    runFrames(2);
    EXPECT_EQ(gameBuilds, 0) << "the partner's choice loads nothing";
    EXPECT_EQ(ShownTag(), "DifficaultyMenu");
    ASSERT_TRUE(Tap("Hard"));
    runFrames(settings.gameLoadFrames + 1);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(MenuGlobalData::difficaulty, 1);
    EXPECT_TRUE(MenuGlobalData::expertPartner);
}

TEST_F(MenuInputTest, ASecondPressDuringASlideStartsAnotherPairAndLeavesNoMenuBehind) {
    OpenMenu();
    ASSERT_TRUE(Tap("New"));
    runFrames(24);  // the place menu is on the screen, still sliding in
    // Guards the test itself: if the slide were already over, the second press would not overlap
    // the first pair and nothing special would be tested.
    ASSERT_FALSE(AtRest());
    ASSERT_TRUE(Tap("BackToMenu"));
    ASSERT_FALSE(AtRest());
    ASSERT_TRUE(runUntil([this] { return AtRest(); }, 200));
    runFrames(2);
    EXPECT_EQ(ShownTag(), "MainMenu");
    EXPECT_EQ(menu->middlePos->childCount(), 1u);
    EXPECT_TRUE(DetachedMenus().empty());
    // Counts menus at any depth and does not leave out those marked for destruction, as
    // DetachedMenus does. The two frames run after AtRest give such a menu time to go.
    std::size_t menus = 0;
    engine->scene().Walk([&](GameObject& o) {
        for (const char* tag : kMenuTags) menus += o.tag() == tag ? 1 : 0;
    });
    EXPECT_EQ(menus, 1u) << "every menu that slid out was destroyed";
}

}  // namespace
