// The whole app headless, walked as a person would with a finger: the start scene gives way to
// the menu by its time-out and by a touch; the back key in the menus and the exit dialog; the
// choices New, Place 3, Driod, SuperHard reach the table; a whole game played through the input
// ends on the game-over banner, whose menu button returns to the main menu with the choices kept;
// the same taps and drags work at a phone's screen size, letterboxed and at twice the pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "Walkthrough.h"
#include "core/MenuGlobalData.h"
#include "core/StatsCenter.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "tools/sim/SceneHumanDriver.h"

namespace {

TEST_F(Walkthrough, FromTheStartSceneThroughTheMenusToTheTable) {
    // ---- the start scene gives way after its time-out
    engine->LoadScene("start");
    std::vector<double> startTimes;
    while (engine->scene().name() != "menu" && startTimes.size() < 400) {
        runFrames(1);
        if (engine->scene().name() == "start") startTimes.push_back(engine->time());
        if (startTimes.size() == 10) Shot("start");
    }
    ASSERT_EQ(engine->scene().name(), "menu");
    ASSERT_GE(startTimes.size(), 3u);
    const double first = startTimes.front();
    EXPECT_GT(startTimes.back(), first + 3.0) << "the frame that asked for the menu is past the time-out";
    EXPECT_LE(startTimes[startTimes.size() - 2], first + 3.0) << "and the one before it is not";

    // ---- and at once to a touch
    PushService::ResetForTests();  // the app starts its push service once; this walk opens the start scene twice
    engine->LoadScene("start");
    runFrames(1);
    ASSERT_EQ(engine->scene().name(), "start");
    pointer.TapAt(960, 540);
    ASSERT_TRUE(runUntil([this] { return engine->scene().name() == "menu"; }, 3)) << "a touch goes to the menu";
    runFrames(2);
    EXPECT_EQ(ShownTag(), "MainMenu");
    Shot("menu");

    // ---- the back key on the main menu opens the exit dialog, and a second one closes it
    MenuInput* menu = Menu();
    PressBack();
    EXPECT_TRUE(menu->DialogExit->activeSelf());
    EXPECT_TRUE(menu->Dimmer->activeSelf());
    runFrames(1);
    Shot("exit-dialog");
    PressBack();
    EXPECT_FALSE(menu->DialogExit->activeSelf());
    EXPECT_FALSE(menu->Dimmer->activeSelf());
    EXPECT_FALSE(engine->quitRequested());

    // ---- New, Place 3, Driod
    ASSERT_TRUE(Tap("New"));
    runFrames(8);
    Shot("menu-mid-slide");
    ASSERT_TRUE(runUntil([this] { return MenuAtRest(); }, 300));
    EXPECT_EQ(ShownTag(), "PlaceMenu");
    Shot("place-menu");
    ASSERT_NO_FATAL_FAILURE(Choose({"Place3"}));
    EXPECT_EQ(ShownTag(), "AvatarMenu");
    Shot("avatar-menu");
    ASSERT_NO_FATAL_FAILURE(Choose({"Driod"}));
    EXPECT_EQ(ShownTag(), "DifficaultyMenu");
    Shot("difficulty-menu");

    // ---- the back key on the difficulty menu slides the avatar menu back in from the left
    Handle<GameObject> difficulty = menu->menuOnShow();
    PressBack();
    ASSERT_EQ(ShownTag(), "AvatarMenu");
    EXPECT_LT(menu->menuOnShow()->position().x, menu->middlePos->position().x);
    EXPECT_GT(difficulty->position().x, menu->middlePos->position().x) << "the difficulty menu leaves to the right";
    ASSERT_TRUE(runUntil([this] { return MenuAtRest(); }, 300));
    EXPECT_FALSE(difficulty) << "and is gone once out";
    ASSERT_NO_FATAL_FAILURE(Choose({"Driod"}));
    EXPECT_EQ(ShownTag(), "DifficaultyMenu");

    // ---- SuperHard: the dimmed menu stays while the game loads
    GameObject* shown = menu->menuOnShow();
    ASSERT_TRUE(Tap("SuperHard"));
    EXPECT_EQ(engine->scene().name(), "menu");
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(menu->Dimmer->activeSelf());
    Shot("loading");
    ASSERT_TRUE(runUntil([this] { return engine->scene().name() == "game"; }, 10));
    EXPECT_EQ(MenuGlobalData::place, 3);
    EXPECT_EQ(MenuGlobalData::avatar, 4);
    EXPECT_EQ(MenuGlobalData::difficaulty, 2);
    // The table took them: the third table's picture, and the robot at the human's seat.
    EXPECT_EQ(engine->scene().Find("Background")->GetComponent<SpriteRenderer>()->spriteIndex(), 2);
    EXPECT_NE(engine->scene().Find("PlayerScene")->FindChild("Avatar4(Clone)"), nullptr);
    runSeconds(4);
    Shot("table");
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    const auto ids = std::count_if(logs.logs.begin(), logs.logs.end(),
                                   [](const std::string& line) { return line.rfind(" UserId: ", 0) == 0; });
    EXPECT_EQ(ids, 2) << "the push start-up's debug line, once for each opening of the start scene";
}

TEST_F(Walkthrough, AWholeGamePlayedThroughTheInputEndsBackAtTheMainMenuWithTheChoicesKept) {
    playTheHumanSeat = true;
    engine->LoadScene("menu");
    runFrames(2);
    ASSERT_NO_FATAL_FAILURE(Choose({"New", "Place3", "Driod"}));
    ASSERT_TRUE(Tap("SuperHard"));
    ASSERT_TRUE(runUntil([this] { return engine->scene().name() == "game"; }, 10));
    ASSERT_NE(human, nullptr);
    human->onMoment = [this](const char* moment) {
        if (std::string(moment) == "bid") Shot("table-bid");
    };

    ASSERT_TRUE(runUntil([this] { return human->finished(); }, 3000000)) << "the game did not end";
    EXPECT_FALSE(human->stoppedForLackOfDeals());
    EXPECT_TRUE(StatsCenter::gameOver);
    EXPECT_TRUE(StatsCenter::usOverallScore > 50 || StatsCenter::themOverallScore > 50);
    Shot("game-over");

    const GameObject* toMenu = MenuButtonOfTheGameOverBanner(engine->scene());
    ASSERT_NE(toMenu, nullptr) << "the game-over banner offers no way back to the menu";
    ASSERT_TRUE(Tap(*toMenu));
    ASSERT_TRUE(runUntil([this] { return engine->scene().name() == "menu"; }, 3));
    runFrames(2);
    EXPECT_EQ(ShownTag(), "MainMenu") << "the menu starts from its main menu";
    EXPECT_TRUE(MenuAtRest());
    EXPECT_EQ(MenuGlobalData::place, 3);
    EXPECT_EQ(MenuGlobalData::avatar, 4);
    EXPECT_EQ(MenuGlobalData::difficaulty, 2);
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

// The same taps and drags at other screen sizes: a phone's landscape screen, a window of another
// shape (the table letterboxed) and a screen of twice the pixels. The menus are chosen, the
// human's seat bids and plays a card through the pointer, and the first set is gathered.
TEST_F(Walkthrough, AtAnyScreenSizeTheFingerChoosesBidsAndPlaysACard) {
    playTheHumanSeat = true;
    for (const auto& [width, height] : {std::pair{640, 360}, {1000, 760}, {3840, 2160}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine->SetScreenSize(width, height);
        engine->LoadScene("menu");
        runFrames(2);
        ASSERT_NO_FATAL_FAILURE(Choose({"New", "Place1", "Boy"}));
        ASSERT_TRUE(Tap("Hard"));
        ASSERT_TRUE(runUntil([this] { return engine->scene().name() == "game"; }, 10));
        ASSERT_NE(human, nullptr);
        bool setGathered = false;
        human->onMoment = [&setGathered](const char* moment) { setGathered = setGathered || std::string(moment) == "set"; };
        EXPECT_TRUE(runUntil([&setGathered] { return setGathered; }, 20000)) << "the first set was not played";
        human->onMoment = nullptr;
    }
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

}  // namespace
