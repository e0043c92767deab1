// The statistics and settings as the player meets them: the game scene's recorder counts what
// the simulator's trace of whole games at the real table says; the statistics screen shows those
// numbers; its reset asks first and clears only when confirmed; the settings screen and the pause
// banner switch the sound; the level menu marks the level chosen in an earlier run. Pictures of
// the two screens are saved when TARNEEB_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShellFixture.h"
#include "Utf8.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/TextMesh.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/OffscreenCapture.h"
#include "shell/GameScene.h"
#include "shell/GameStore.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "shell/StatisticsBoard.h"
#include "table/SceneManager.h"
#include "table/TablePace.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/SimRun.h"

namespace {

// The simulator's deal files, beside this folder.
const std::string kDeals = [] {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind("/shell/")) + "/tools/deals/";
}();

void Shot(OffscreenCapture& capture, const Scene& scene, const std::string& name) {
    const char* dir = std::getenv("TARNEEB_SHOTS_DIR");
    if (!dir || !*dir) return;
    capture.DrawNow(scene);
    capture.SavePng(std::string(dir) + "/" + name + ".png");
}

/// A level's figures as the trace of its games gives them, counted here from the trace's
/// "score R SEAT BID MADE US THEM" and "gameover US THEM" lines.
LevelStatistics FromTraces(const std::vector<std::string>& traces) {
    LevelStatistics s;
    long long run = 0;
    for (const std::string& trace : traces) {
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (word == "score") {
                long long round, seat, bid, made;
                words >> round >> seat >> bid >> made;
                ++s.roundsPlayed;
                s.winningBidSum += bid;
                if (seat % 2 == 0) {
                    ++s.usContractsBid;
                    s.usContractsMade += made >= bid;
                } else {
                    ++s.themContractsBid;
                    s.themContractsMade += made >= bid;
                }
            } else if (word == "gameover") {
                long long us, them;
                words >> us >> them;
                ++s.gamesPlayed;
                const bool won = them <= 50 && us > 50;
                s.gamesWon += won;
                run = won ? run + 1 : 0;
                s.currentRun = run;
                s.longestRun = std::max(s.longestRun, run);
                s.bestMargin = std::max(s.bestMargin.value_or(us - them), us - them);
                s.worstMargin = std::min(s.worstMargin.value_or(us - them), us - them);
            }
        }
    }
    return s;
}

/// The texts of the statistics screen's column for `level` (a copy of the screen on show).
std::vector<std::string> Column(const GameObject& screen, int level) {
    std::vector<std::string> texts;
    const auto& columns = StatisticsBoard::Columns();
    std::size_t c = 0;
    while (c < columns.size() && columns[c].level != level) ++c;
    for (std::size_t r = 0; r < StatisticsBoard::Rows().size(); ++r) {
        const GameObject* cell = screen.FindChild(StatisticsBoard::CellName(r, c));
        texts.push_back(cell ? cell->GetComponent<TextMesh>()->committedText() : "(none)");
    }
    return texts;
}

// ---------------------------------------------------------------- the recorder and the screen

class StatisticsRecorderTest : public ::testing::Test {
protected:
    ~StatisticsRecorderTest() override {
        GameStore::Current().Open({});
        ResetStaticState();
    }
    TempFolder temp;
};

// Four whole games at the real table from the simulator's deal files, two at Easy (both won) and
// two at Hard (both lost): the recorder's counts are those of the games' traces, they come back
// from the file in the next run, and the statistics screen shows them.
TEST_F(StatisticsRecorderTest, TheRecorderCountsWhatTheGamesTracesSay) {
    GameStore::Current().Open(temp.path());
    std::vector<std::string> easy, hard;
    for (const char* level : {"0", "1"})
        for (const char* deals : {"thirty-rounds.txt", "thirty-rounds-b.txt"}) {
            const SimRun run = Sim({"--deals", kDeals + deals, "--difficulty", level, "--mode", "scene", "--trace"});
            ASSERT_EQ(run.status, 0) << run.err;
            (level == std::string("0") ? easy : hard).push_back(run.out);
        }
    const LevelStatistics expectEasy = FromTraces(easy), expectHard = FromTraces(hard);
    ASSERT_EQ(expectEasy.gamesWon, 2) << "the deal files' games at Easy are won";
    ASSERT_EQ(expectHard.gamesWon, 0) << "and at Hard lost";

    GameStore::Current().Open({});
    GameStore::Current().Open(temp.path());  // the next run reads them from the file
    const Statistics& kept = GameStore::Current().statistics();
    EXPECT_EQ(kept.levels[0], expectEasy);
    EXPECT_EQ(kept.levels[1], expectHard);
    for (int level : {2, 3, 4}) EXPECT_EQ(kept.levels[static_cast<std::size_t>(level)], LevelStatistics{}) << level;

    // The screen shows them, in the same words as the rows' own figures.
    Engine engine;
    engine.SetScreenSize(1280, 720);
    OffscreenCapture capture(engine);
    RegisterMenuScene(MenuSceneSettings{.firstScreen = "statistics"});
    engine.LoadScene("menu");
    HeadlessDriver driver(engine);
    driver.runFrames(3);
    const GameObject* screen = engine.scene().Find("Menu")->GetComponent<MenuInput>()->menuOnShow();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->tag(), MenuSceneSettings::kStatisticsMenuTag);
    std::vector<std::string> shown;
    for (const auto& row : StatisticsBoard::Rows()) shown.push_back(row.value(expectEasy));
    EXPECT_EQ(Column(*screen, 0), shown);
    EXPECT_EQ(Column(*screen, 0)[0], "2");
    EXPECT_EQ(Column(*screen, 0)[2], "100%");
    EXPECT_EQ(Column(*screen, 1)[1], "0");
    EXPECT_EQ(Column(*screen, 1)[2], "0%");
    EXPECT_EQ(Column(*screen, 1)[11], std::to_string(*expectHard.worstMargin));
    EXPECT_EQ(Column(*screen, 4)[0], "0") << "Expert: no games";
    EXPECT_EQ(Column(*screen, 4)[2], "-");
    for (std::size_t r = 0; r < StatisticsBoard::Rows().size(); ++r) {
        const GameObject* name = screen->FindChild("StatName" + std::to_string(r));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(IsShapedArabic(name->GetComponent<TextMesh>()->committedText())) << r;
    }
    Shot(capture, engine.scene(), "statistics-1280x720");
    engine.SetScreenSize(640, 360);
    driver.runFrames(1);
    Shot(capture, engine.scene(), "statistics-640x360");
}

// ---------------------------------------------------------------- the screens in the menu

class StoreScreensTest : public ShellFixture {
protected:
    StoreScreensTest() {
        temp.Put(GameStore::kStatisticsFile,
                 R"({"version":1,"levels":{"superhard":{"gamesPlayed":5,"gamesWon":2,"roundsPlayed":41,)"
                 R"("usContractsBid":20,"usContractsMade":12,"themContractsBid":21,"themContractsMade":15,)"
                 R"("winningBidSum":340,"currentRun":0,"longestRun":2,"bestMargin":19,"worstMargin":-33,"hintsUsed":7}}})");
        GameStore::Current().Open(temp.path());
        engine->SetScreenSize(1280, 720);
        RegisterMenuScene();
        RegisterGameScene();
        engine->LoadScene("menu");
        runFrames(2);
    }
    ~StoreScreensTest() override {
        GameStore::Current().Open({});
        AudioSource::SetMuted(false);
    }
    MenuInput& Menu() const { return *engine->scene().Find("Menu")->GetComponent<MenuInput>(); }
    std::string ShownTag() const { return Menu().menuOnShow() ? Menu().menuOnShow()->tag() : "(none)"; }
    /// Taps `name` and lets the slide it starts end.
    bool Go(const std::string& name) {
        if (!Tap(name)) return false;
        runFrames(40);
        return true;
    }

    TempFolder temp;
    OffscreenCapture capture{*engine};
};

TEST_F(StoreScreensTest, TheResetAsksFirstAndClearsOnlyWhenConfirmed) {
    ASSERT_TRUE(Go("Statistics"));
    ASSERT_EQ(ShownTag(), MenuSceneSettings::kStatisticsMenuTag);
    const GameObject& screen = *Menu().menuOnShow();
    const std::vector<std::string> before = Column(screen, 2);
    // The file was written before the practice games were counted: they read as 0.
    EXPECT_EQ(before, (std::vector<std::string>{"5", "2", "40%", "41", "20", "12", "21", "15", "8.3", "2", "19",
                                                "-33", "7", "0"}));
    const std::string file = temp.Get(GameStore::kStatisticsFile);

    struct Step {
        const char* press;  ///< a button, or "back" for the back key
        bool asking;        ///< the question on show afterwards
        bool cleared;       ///< the numbers at zero afterwards
    };
    const Step steps[] = {
        {"ResetStatistics", true, false},
        {"ResetCancel", false, false},
        {"ResetStatistics", true, false},
        {"back", false, false},  // the back key closes the question and keeps the screen
        {"ResetStatistics", true, false},
        {"ResetConfirm", false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        if (step.press == std::string("back"))
            PressBack();
        else
            ASSERT_TRUE(Tap(step.press));
        runFrames(1);
        EXPECT_EQ(Menu().DialogReset->activeSelf(), step.asking);
        EXPECT_EQ(Menu().Dimmer->activeSelf(), step.asking);
        EXPECT_EQ(ShownTag(), MenuSceneSettings::kStatisticsMenuTag);
        if (!step.cleared) {
            EXPECT_EQ(Column(screen, 2), before);
            EXPECT_EQ(temp.Get(GameStore::kStatisticsFile), file);
        }
        if (step.asking) Shot(capture, engine->scene(), "statistics-reset-question");
    }
    EXPECT_EQ(Column(screen, 2),
              (std::vector<std::string>{"0", "0", "-", "0", "0", "0", "0", "0", "-", "0", "-", "-", "0", "0"}));
    const auto kept = nlohmann::json::parse(temp.Get(GameStore::kStatisticsFile));
    EXPECT_EQ(kept.at("levels").at("superhard").at("gamesPlayed"), 0);
    PressBack();
    runFrames(40);
    EXPECT_EQ(ShownTag(), MenuSceneSettings::kMainMenuTag) << "the back key leaves the screen";
}

TEST_F(StoreScreensTest, TheSettingsScreenSwitchesTheSoundForThisRunAndTheNext) {
    ASSERT_TRUE(Go("Settings"));
    ASSERT_EQ(ShownTag(), MenuSceneSettings::kSettingsMenuTag);
    const TextMesh* state = Menu().menuOnShow()->FindChild("ToggleSoundState")->GetComponent<TextMesh>();
    const std::string on = ArabicShaper::Shape("\u0645\u0641\u0639\u0651\u0644");
    const std::string off = ArabicShaper::Shape("\u0645\u0637\u0641\u0623");
    EXPECT_EQ(state->committedText(), on);
    Shot(capture, engine->scene(), "settings-1280x720");
    for (const bool sound : {false, true, false}) {
        ASSERT_TRUE(Tap("ToggleSound"));
        runFrames(1);
        EXPECT_EQ(state->committedText(), sound ? on : off);
        EXPECT_EQ(AudioSource::muted(), !sound);
        EXPECT_EQ(nlohmann::json::parse(temp.Get(GameStore::kSettingsFile)).at("sound"), sound);
    }
    engine->SetScreenSize(640, 360);
    runFrames(1);
    Shot(capture, engine->scene(), "settings-640x360");
    PressBack();
    runFrames(40);
    EXPECT_EQ(ShownTag(), MenuSceneSettings::kMainMenuTag);
}

// The level chosen in the level menu is written when chosen; the next run's level menu marks it.
TEST_F(StoreScreensTest, TheLevelMenuMarksTheLevelChosenLast) {
    const auto markOf = [&](const char* level) {
        const GameObject* mark = Menu().menuOnShow()->FindChild(std::string(level) + "Chosen");
        return mark ? mark->GetComponent<TextMesh>()->color.a : -1.f;
    };
    for (const char* name : {"New", "Place1", "Skeleton"}) ASSERT_TRUE(Go(name)) << name;
    ASSERT_EQ(ShownTag(), MenuSceneSettings::kDifficaultyMenuTag);
    for (const char* level : {"Easy", "Hard", "SuperHard", "Expert"}) EXPECT_EQ(markOf(level), 0.f) << level;
    ASSERT_TRUE(Tap("ExpertPartner"));
    ASSERT_TRUE(Tap("Hard"));
    EXPECT_EQ(nlohmann::json::parse(temp.Get(GameStore::kSettingsFile)).at("level"), 1);
    ASSERT_TRUE(runUntil([this] { return engine->scene().name() == "game"; }, 60));

    // The next run.
    ResetStaticState();
    GameStore::Current().Open(temp.path());
    EXPECT_EQ(MenuGlobalData::difficaulty, 1);
    EXPECT_TRUE(MenuGlobalData::expertPartner);
    engine->LoadScene("menu");
    runFrames(2);
    for (const char* name : {"New", "Place1", "Skeleton"}) ASSERT_TRUE(Go(name)) << name;
    const std::pair<const char*, float> marks[] = {{"Easy", 0.f}, {"Hard", 1.f}, {"SuperHard", 0.f}, {"Expert", 0.f}};
    for (const auto& [level, alpha] : marks) EXPECT_EQ(markOf(level), alpha) << level;
    const GameObject* hardMark = Menu().menuOnShow()->FindChild("HardChosen");
    EXPECT_TRUE(IsShapedArabic(hardMark->GetComponent<TextMesh>()->committedText()));
    Shot(capture, engine->scene(), "level-menu-remembered");
}

// ---------------------------------------------------------------- the settings over the paused table

TEST_F(StoreScreensTest, ThePauseBannersSettingsChangeTheGameAtOnceAndGoBackToTheStillPausedBanner) {
    ASSERT_EQ(GameStore::Current().settings().speed, GameSpeed::Normal);
    engine->LoadScene("game");
    runSeconds(2);
    const SceneManager* director = engine->scene().Find("SceneManager")->GetComponent<SceneManager>();
    PressBack();
    runSeconds(1);
    ASSERT_TRUE(director->gamePause());
    GameObject* banner = director->bannerPosition->firstChild();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->name(), "PauseBanner");
    GameObject* holder = engine->scene().Find("PauseSettings");
    ASSERT_NE(holder, nullptr);
    GameObject* list = holder->FindChild("PauseSettingsPanel");
    ASSERT_NE(list, nullptr);
    const GameObject* open = banner->FindChild("Settings");
    ASSERT_NE(open, nullptr) << "the pause banner's settings button";
    EXPECT_TRUE(IsShapedArabic(open->FindChild("SettingsLabel")->GetComponent<TextMesh>()->committedText()));

    // Pictures at both sizes, when asked for.
    const auto shots = [this](const std::string& name) {
        Shot(capture, engine->scene(), name + "-1280");
        engine->SetScreenSize(640, 360);
        runFrames(1);
        Shot(capture, engine->scene(), name + "-640");
        engine->SetScreenSize(1280, 720);
        runFrames(1);
    };
    shots("pause-banner");

    // Each way back (the back key, the back button) returns to the banner with the game paused.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "the back button");
        ASSERT_TRUE(Tap(*open));
        runFrames(2);
        ASSERT_TRUE(list->activeSelf());
        EXPECT_FALSE(banner->activeSelf()) << "the list stands in the banner's place";
        EXPECT_TRUE(director->gamePause());
        if (byKey) {
            GameObject* sound = list->FindChild("ToggleSound");
            const TextMesh* state = sound->FindChild("ToggleSoundState")->GetComponent<TextMesh>();
            const GameObject* speed = list->FindChild("CycleSpeed");
            const TextMesh* pace = speed->FindChild("CycleSpeedState")->GetComponent<TextMesh>();
            EXPECT_TRUE(IsShapedArabic(state->committedText()));
            const std::string soundOn = state->committedText(), paceNormal = pace->committedText();
            ASSERT_TRUE(Tap(*sound));
            ASSERT_TRUE(Tap(*speed));
            EXPECT_TRUE(AudioSource::muted());
            EXPECT_EQ(GameStore::Current().settings().speed, GameSpeed::Fast);
            EXPECT_EQ(TablePace::current.waits, TablePace::For(GameSpeed::Fast).waits) << "the table's pace at once";
            EXPECT_NE(state->committedText(), soundOn);
            EXPECT_NE(pace->committedText(), paceNormal);
            const auto file = nlohmann::json::parse(temp.Get(GameStore::kSettingsFile));
            EXPECT_EQ(file.at("sound"), false);
            EXPECT_EQ(file.at("speed"), TablePace::NameOf(GameSpeed::Fast));
            EXPECT_TRUE(director->gamePause()) << "a setting's press is not the tap that goes on";
            shots("pause-settings");
            PressBack();
        } else {
            ASSERT_TRUE(Tap("BackToPause"));
        }
        runFrames(2);
        EXPECT_FALSE(list->activeSelf());
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_EQ(director->bannerPosition->firstChild(), banner);
        EXPECT_TRUE(director->gamePause()) << "back from the settings is not the back that goes on";
    }
    // On the banner itself the back key goes on, as before.
    PressBack();
    runFrames(2);
    EXPECT_FALSE(director->gamePause());
}

}  // namespace
