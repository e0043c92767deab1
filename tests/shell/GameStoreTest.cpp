// What the game keeps between runs: the settings and the statistics go through their files and
// come back in the next run; a file that cannot be used is moved aside with one log line and the
// game goes on with the defaults; a folder that cannot be written to costs one line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MenuGlobalData.h"
#include "shell/App.h"
#include "platform/AudioSource.h"
#include "shell/GameStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StaticState.h"
#include "tests/support/TempFolder.h"

namespace {

class GameStoreTest : public ::testing::Test {
protected:
    GameStoreTest() { ResetStaticState(); }
    ~GameStoreTest() override {
        GameStore::Current().Open({});
        ResetStaticState();
    }
    /// A new run: the menus' record as at a process's start, then the store opened on `folder`.
    void NextRun(const TempFolder& folder) {
        ResetStaticState();
        GameStore::Current().Open(folder.path());
    }
    void NextRun() { NextRun(temp); }
    /// The names in `folder` that were moved aside from `file`.
    static std::vector<std::string> MovedAside(const TempFolder& folder, const std::string& file) {
        std::vector<std::string> names;
        for (const std::string& n : folder.Names())
            if (n.rfind(file + ".bad-", 0) == 0) names.push_back(n);
        return names;
    }
    std::vector<std::string> MovedAside(const std::string& file) const { return MovedAside(temp, file); }

    TempFolder temp;
    LogCapture logs;
    GameStore& store = GameStore::Current();
};

TEST_F(GameStoreTest, SettingsAndStatisticsComeBackInTheNextRun) {
    NextRun();
    EXPECT_TRUE(store.settings().sound);
    EXPECT_FALSE(store.settings().level);
    EXPECT_TRUE(temp.Names().empty()) << "nothing is written before something changes";

    store.SetSound(false);
    store.SetLevel(2);
    store.SetExpertPartner(true);
    store.SetOneTapPlay(true);
    store.SetAutoPlayForcedCard(true);
    store.RecordHint(2);
    store.RecordHint(2);
    store.RecordRound(2, true, 9, true);
    store.RecordRound(2, false, 8, false);
    store.RecordGame(2, 54, 20, true);
    store.RecordRound(4, false, 13, true);
    store.RecordGame(4, -9, 51, false);
    store.RecordPracticeGame(4);
    const Statistics played = store.statistics();
    EXPECT_TRUE(AudioSource::muted()) << "the sound setting silences the game at once";

    AudioSource::SetMuted(false);
    NextRun();
    EXPECT_EQ(store.statistics().levels, played.levels);
    EXPECT_FALSE(store.settings().sound);
    EXPECT_TRUE(AudioSource::muted());
    EXPECT_EQ(store.settings().level, 2);
    EXPECT_EQ(MenuGlobalData::difficaulty, 2) << "the level menu opens on the remembered level";
    EXPECT_TRUE(MenuGlobalData::expertPartner);
    EXPECT_TRUE(store.settings().oneTapPlay);
    EXPECT_TRUE(store.settings().autoPlayForcedCard);
    EXPECT_EQ(store.statistics().levels[2].hintsUsed, 2);
    EXPECT_EQ(store.statistics().levels[4].practiceGames, 1);
    EXPECT_EQ(store.statistics().levels[4].gamesPlayed, 1) << "a practice game is not a game played";
    for (const char* file : {GameStore::kSettingsFile, GameStore::kStatisticsFile})
        EXPECT_EQ(nlohmann::json::parse(temp.Get(file)).at("version"), 1) << file;
    EXPECT_TRUE(logs.errors.empty());

    store.ResetStatistics();
    NextRun();
    EXPECT_EQ(store.statistics().levels, Statistics{}.levels);
    EXPECT_FALSE(store.settings().sound) << "a reset of the statistics leaves the settings";
}

TEST_F(GameStoreTest, WhatALaterGameAddedToAFileOfThisVersionIsKept) {
    temp.Put(GameStore::kSettingsFile, R"({"version":1,"sound":true,"speed":"fast","oneTap":true})");
    NextRun();
    store.SetSound(false);
    const auto written = nlohmann::json::parse(temp.Get(GameStore::kSettingsFile));
    EXPECT_EQ(written.at("speed"), "fast");
    EXPECT_EQ(written.at("oneTap"), true);
    EXPECT_EQ(written.at("sound"), false);
}

// Each kind of bad file, for each of the two files: moved aside whole with exactly one log line
// naming it, the defaults in use, the other file untouched, and the next write makes a good file.
TEST_F(GameStoreTest, ABadFileIsMovedAsideWithOneLineAndTheGameGoesOnWithDefaults) {
    const std::string goodSettings = R"({"version":1,"sound":false,"level":1,"expertPartner":false})";
    const std::string goodStatistics =
        R"({"version":1,"levels":{"hard":{"gamesPlayed":4,"gamesWon":3,"roundsPlayed":30}}})";
    struct Kind {
        const char* name;
        std::string text;  ///< the file's text; empty with `folder`: a folder in its place
        bool folder;
        const char* said;  ///< a part of the log line
    };
    const Kind kinds[] = {
        {"corrupt", "{\"version\": 1, \"sound\": tru", false, "not valid JSON"},
        {"truncated", goodStatistics.substr(0, goodStatistics.size() / 2), false, "not valid JSON"},
        {"empty", "", false, "empty"},
        {"not an object", "[1, 2, 3]", false, "not a JSON object"},
        {"no version", R"({"sound":false})", false, "no version"},
        {"wrong type", R"({"version":1,"sound":"loud","levels":{"easy":{"gamesPlayed":"many"}}})", false, "bad value"},
        {"wrong type of a play setting or the hints", R"({"version":1,"oneTapPlay":1,"levels":{"easy":{"hintsUsed":-2}}})",
         false, "bad value"},
        {"a folder in its place", "", true, "folder"},
        {"future version", R"({"version":7,"sound":false,"levels":{}})", false, "later version"},
        {"nested a million deep", std::string(DataFolder::kMaxFileBytes, '['), false, "not valid JSON"},
    };
    for (const char* file : {GameStore::kSettingsFile, GameStore::kStatisticsFile}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(file) + ", " + kind.name);
            TempFolder dir;
            const bool settings = file == std::string(GameStore::kSettingsFile);
            dir.Put(settings ? GameStore::kStatisticsFile : GameStore::kSettingsFile,
                     settings ? goodStatistics : goodSettings);
            if (kind.folder)
                std::filesystem::create_directory(dir / file);
            else
                dir.Put(file, kind.text);
            logs.clear();

            NextRun(dir);
            ASSERT_EQ(logs.errors.size(), 1u) << "exactly one line";
            EXPECT_NE(logs.errors[0].find(dir / file), std::string::npos) << logs.errors[0];
            EXPECT_NE(logs.errors[0].find(kind.said), std::string::npos) << logs.errors[0];
            EXPECT_NE(logs.errors[0].find("moved aside"), std::string::npos) << logs.errors[0];
            const auto aside = MovedAside(dir, file);
            ASSERT_EQ(aside.size(), 1u);
            if (kind.folder)
                EXPECT_TRUE(std::filesystem::is_directory(dir / aside[0]));
            else
                EXPECT_EQ(dir.Get(aside[0]), kind.text) << "kept whole";
            if (settings) {
                EXPECT_EQ(store.settings(), StoredSettings{});
                EXPECT_EQ(store.statistics().levels[1].gamesWon, 3);
            } else {
                EXPECT_EQ(store.statistics().levels, Statistics{}.levels);
                EXPECT_FALSE(store.settings().sound);
            }

            // The game goes on: the next change writes a good file, and the next run reads it
            // without a word.
            if (settings)
                store.SetLevel(2);
            else
                store.RecordRound(0, true, 7, true);
            logs.clear();
            NextRun(dir);
            EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
            EXPECT_EQ(MovedAside(dir, file).size(), 1u);
            if (settings)
                EXPECT_EQ(store.settings().level, 2);
            else
                EXPECT_EQ(store.statistics().levels[0].roundsPlayed, 1);
        }
    }
}

TEST_F(GameStoreTest, AnUnreadableFileIsMovedAsideToo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    temp.Put(GameStore::kStatisticsFile, R"({"version":1,"levels":{}})");
    ::chmod((temp / GameStore::kStatisticsFile).c_str(), 0);
    NextRun();
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_NE(logs.errors[0].find("cannot be read"), std::string::npos) << logs.errors[0];
    EXPECT_EQ(MovedAside(GameStore::kStatisticsFile).size(), 1u);
}

// A bad file that cannot even be moved aside (a folder the game may not change) is never written
// over: the player's statistics stay on the disk for a later run to read.
TEST_F(GameStoreTest, ABadFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may rename in any folder";
    temp.Put(GameStore::kStatisticsFile, "{\"version\":1,\"lev");
    ::chmod(temp.path().c_str(), 0500);
    NextRun();
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_NE(logs.errors[0].find("could not be moved aside"), std::string::npos) << logs.errors[0];
    ::chmod(temp.path().c_str(), 0700);
    store.RecordRound(0, true, 7, true);
    EXPECT_EQ(temp.Get(GameStore::kStatisticsFile), "{\"version\":1,\"lev");
}

TEST_F(GameStoreTest, AFolderThatCannotBeWrittenToCostsOneLineAndTheGameGoesOn) {
    temp.Put("plain-file", "");
    ResetStaticState();
    store.Open(temp / "plain-file/tarneeb");  // no folder can be made there, also for root
    EXPECT_TRUE(logs.errors.empty()) << "reading finds nothing and says nothing";
    store.SetSound(false);
    store.SetLevel(1);
    store.RecordRound(1, false, 8, true);
    store.RecordGame(1, 30, 52, false);
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_NE(logs.errors[0].find("could not be kept"), std::string::npos) << logs.errors[0];
    EXPECT_FALSE(store.settings().sound) << "kept for this run";
    EXPECT_TRUE(AudioSource::muted());
    EXPECT_EQ(store.statistics().levels[1].gamesPlayed, 1);
}

// The program keeps its files where the environment says, or where --data-dir says over it: a
// headless run reads them there (a damaged statistics file is moved aside in that folder, and no
// other) and the remembered level is the one the game starts with.
TEST_F(GameStoreTest, TheProgramKeepsItsFilesInTheFolderTheEnvironmentOrDataDirNames) {
    TempFolder xdg, home, flag;
    struct Place {
        const char* name;
        const TempFolder& folder;
        std::string data;  ///< the data folder in it
    };
    const Place places[] = {{"xdg", xdg, xdg / "tarneeb"},
                            {"home", home, home / ".local/share/tarneeb"},
                            {"flag", flag, flag.path()}};
    struct Row {
        bool withXdg, withFlag;
        const char* reads;  ///< the place whose files are read
    };
    const Row rows[] = {{true, false, "xdg"}, {false, false, "home"}, {true, true, "flag"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reads);
        for (const Place& p : places) {
            std::filesystem::create_directories(p.data);
            std::ofstream(p.data + "/" + GameStore::kStatisticsFile) << "{\"version\":1,";
            std::ofstream(p.data + "/" + GameStore::kSettingsFile) << R"({"version":1,"level":2})";
        }
        std::map<std::string, std::string> variables = {{"HOME", home.path()}};
        if (row.withXdg) variables["XDG_DATA_HOME"] = xdg.path();
        const AppSettings::Lookup environment = [&](const char* name) -> const char* {
            const auto it = variables.find(name);
            return it == variables.end() ? nullptr : it->second.c_str();
        };
        std::vector<std::string> args = {"--headless", "--frames", "2", "--scene", "menu"};
        if (row.withFlag) args.insert(args.end(), {"--data-dir", flag.path()});
        std::ostringstream out, err;
        logs.clear();
        ResetStaticState();
        ASSERT_EQ(App::Main(args, environment, out, err), App::kDone) << err.str();
        EXPECT_EQ(MenuGlobalData::difficaulty, 2) << "the remembered level";
        ASSERT_EQ(logs.errors.size(), 1u);
        for (const Place& p : places) {
            const std::string file = p.data + "/" + GameStore::kStatisticsFile;
            const bool read = p.name == std::string(row.reads);
            EXPECT_EQ(logs.errors[0].find(file) != std::string::npos, read) << p.name << ": " << logs.errors[0];
            EXPECT_EQ(std::filesystem::exists(file), !read) << p.name << ": moved aside only where it was read";
        }
    }
}

// A folder's name with a control character in it (it comes from the environment or the command
// line) reaches the terminal written out, never as the character itself.
TEST_F(GameStoreTest, AFolderNameIsShownWithoutItsControlCharacters) {
    const std::string odd = temp / "a\x1b[2Jb";
    std::filesystem::create_directories(odd);
    std::ofstream(odd + "/" + GameStore::kSettingsFile) << "{";
    GameStore::Current().Open(odd);
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_EQ(logs.errors[0].find('\x1b'), std::string::npos) << logs.errors[0];
    EXPECT_NE(logs.errors[0].find("a\\x1B[2Jb"), std::string::npos) << logs.errors[0];
}

TEST_F(GameStoreTest, TheFiguresOfALevel) {
    Statistics s;
    // Won, won, lost, won: a run of two, then one; margins +20, +3, -11, +30.
    const struct {
        long long us, them;
        bool won;
    } games[] = {{52, 32, true}, {51, 48, true}, {40, 51, false}, {55, 25, true}};
    for (const auto& g : games) s.RecordGame(1, g.us, g.them, g.won);
    s.RecordRound(1, true, 7, true);
    s.RecordRound(1, true, 10, false);
    s.RecordRound(1, false, 8, true);
    s.RecordRound(7, true, 9, true);  // no such level: nothing
    s.RecordHint(1);
    s.RecordHint(-1);  // no such level: nothing
    s.RecordPracticeGame(1);
    s.RecordPracticeGame(5);  // no such level: nothing
    const LevelStatistics& hard = s.levels[1];
    EXPECT_EQ(hard.gamesPlayed, 4);
    EXPECT_EQ(hard.gamesWon, 3);
    EXPECT_DOUBLE_EQ(hard.WinRate(), 0.75);
    EXPECT_EQ(hard.longestRun, 2);
    EXPECT_EQ(hard.currentRun, 1);
    EXPECT_EQ(hard.bestMargin, 30);
    EXPECT_EQ(hard.worstMargin, -11);
    EXPECT_EQ(hard.roundsPlayed, 3);
    EXPECT_EQ(hard.usContractsBid, 2);
    EXPECT_EQ(hard.usContractsMade, 1);
    EXPECT_EQ(hard.themContractsBid, 1);
    EXPECT_EQ(hard.themContractsMade, 1);
    EXPECT_DOUBLE_EQ(hard.AverageWinningBid(), 25.0 / 3);
    EXPECT_EQ(hard.hintsUsed, 1);
    EXPECT_EQ(hard.practiceGames, 1);
    for (std::size_t l = 0; l < s.levels.size(); ++l) {
        if (l != 1) {
            EXPECT_EQ(s.levels[l], LevelStatistics{}) << l;
        }
    }
}

// The practice games of a level in the statistics file: read back as written, 0 from a file
// written before the figure existed, and a bad count is a bad file.
TEST_F(GameStoreTest, ThePracticeGamesOfALevelInTheFile) {
    const struct {
        const char* levels;
        long long practice;  ///< at Hard; -1: the file is refused
    } rows[] = {
        {R"({"hard":{"gamesPlayed":4,"practiceGames":3}})", 3},
        {R"({"hard":{"gamesPlayed":4}})", 0},
        {R"({"hard":{"gamesPlayed":4,"practiceGames":-1}})", -1},
        {R"({"hard":{"gamesPlayed":4,"practiceGames":"two"}})", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.levels);
        FileProblem problem;
        const Statistics s = Statistics::FromJson(std::string(R"({"version":1,"levels":)") + row.levels + "}", problem);
        if (row.practice < 0) {
            EXPECT_EQ(problem.kind, FileProblem::Kind::Damaged);
            continue;
        }
        ASSERT_EQ(problem.kind, FileProblem::Kind::None) << problem.detail;
        EXPECT_EQ(s.levels[1].practiceGames, row.practice);
        EXPECT_EQ(s.levels[1].gamesPlayed, 4);
        EXPECT_EQ(nlohmann::json::parse(s.ToJson())["levels"]["hard"]["practiceGames"], row.practice);
    }
}

}  // namespace
