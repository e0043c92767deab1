// The game in progress kept in the data folder: written after every deal and decision as the
// referee's record stands, removed once the game is over; a save that cannot be used is moved
// aside with one log line and the menu offers no "continue"; "continue" is offered while a save
// exists and brings the game scene back with it; the statistics count a round once across a close
// and a game in which undo was used as a practice game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShellFixture.h"
#include "core/MenuGlobalData.h"
#include "flow/GameMind.h"
#include "flow/Enemy.h"
#include "flow/RoundReplay.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "shell/GameSave.h"
#include "shell/GameSaver.h"
#include "shell/GameScene.h"
#include "shell/GameStore.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "core/StatsCenter.h"
#include "table/SceneManager.h"
#include "shell/art/MenuArt.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StaticState.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/SimRun.h"

namespace {

const std::string kDeals = [] {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind("/shell/")) + "/tools/deals/";
}();

/// The referee of the scene on show; null outside the game scene.
const GameMind* Referee() {
    GameObject* o = Engine::current().scene().Find("GameMind");
    return o ? o->GetComponent<GameMind>() : nullptr;
}

/// Calls `each` with the text of game.json after every write of it (not after its removal)
/// while it lives.
class WatchGameFile {
public:
    WatchGameFile(const TempFolder& folder, std::function<void(const std::string& text)> each) {
        DataFolder::SetAfterWrite([&folder, each](const std::string& path) {
            if (path != folder / GameStore::kGameFile || !std::filesystem::exists(path)) return;
            each(folder.Get(GameStore::kGameFile));
        });
    }
    ~WatchGameFile() { DataFolder::SetAfterWrite({}); }
};

GameSave Read(const std::string& text) {
    FileProblem problem;
    GameSave save = GameSave::FromJson(text, problem);
    EXPECT_EQ(problem.kind, FileProblem::Kind::None) << problem.detail;
    return save;
}

/// A whole game at the real table, from the deal file, at `level`.
SimRun PlayAGame(int level, const char* deals = "thirty-rounds.txt") {
    return Sim({"--deals", kDeals + deals, "--difficulty", std::to_string(level), "--mode", "scene", "--trace"});
}

/// game.json at its first write in a game at Easy for which `when` holds.
std::string SavedWhen(const std::function<bool(const GameSave&)>& when) {
    TempFolder folder;
    GameStore::Current().Open(folder.path());
    std::string kept;
    {
        WatchGameFile watch(folder, [&](const std::string& t) {
            if (kept.empty() && when(*GameStore::Current().savedGame())) kept = t;
        });
        PlayAGame(0);
    }
    GameStore::Current().Open({});
    return kept;
}

/// A game in its second round, bid and partly played.
const std::string& SavedMidGame() {
    static const std::string text = SavedWhen([](const GameSave& s) {
        return s.game.rounds.size() == 2 && s.game.rounds.back().decisions.size() >= 20;
    });
    return text;
}

/// A game whose first round has just had its last card, not yet scored nor counted.
const std::string& SavedAtTheLastCard() {
    static const std::string text = SavedWhen([](const GameSave& s) {
        std::size_t cards = 0;
        for (const RoundDecision& d : s.game.rounds.back().decisions) cards += d.kind == RoundDecision::Kind::Card;
        return cards == 52;
    });
    return text;
}

class GameSaveTest : public ::testing::Test {
protected:
    GameSaveTest() { ResetStaticState(); }
    ~GameSaveTest() override {
        DataFolder::SetAfterWrite({});
        GameStore::Current().Open({});
        ResetStaticState();
    }
    void NextRun(const TempFolder& folder) {
        ResetStaticState();
        GameStore::Current().Open(folder.path());
    }
    static std::vector<std::string> MovedAside(const TempFolder& folder) {
        std::vector<std::string> names;
        for (const std::string& n : folder.Names())
            if (n.rfind(std::string(GameStore::kGameFile) + ".bad-", 0) == 0) names.push_back(n);
        return names;
    }

    TempFolder temp;
    LogCapture logs;
    GameStore& store = GameStore::Current();
};

// Every write of game.json holds the referee's record as it stands at that moment, with the
// game's choices; from one write to the next the record grows by at most one decision, so no
// decision goes unsaved; the rounds counted follow the rounds scored; and the game's end removes
// the file: the next run has nothing to continue.
TEST_F(GameSaveTest, EveryDecisionIsSavedAsTheRecordStandsAndTheGameOverLeavesNothing) {
    for (int level : {0, 1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        TempFolder folder;
        NextRun(folder);
        int writes = 0, unequal = 0, skipped = 0;
        std::size_t decisions = 0;
        std::string lastText;
        {
            WatchGameFile watch(folder, [&](const std::string& text) {
                ++writes;
                lastText = text;
                // What was just written is the record as it stands; every so often the file
                // itself is read back whole, rules and all, and is that record too.
                const GameMind* mind = Referee();
                const std::optional<GameSave>& written = store.savedGame();
                if (!mind || !written || written->game != mind->Record()) ++unequal;
                if (!written) return;
                std::size_t now = 0;
                for (const RoundRecord& round : written->game.rounds) now += round.decisions.size();
                if (now > decisions + 1) ++skipped;
                decisions = now;
                const int rounds = static_cast<int>(written->game.rounds.size());
                EXPECT_LE(written->countedRounds, rounds);
                EXPECT_GE(written->countedRounds, rounds - 1);
                if (writes % 25 != 1) return;
                const GameSave save = Read(text);
                if (save != *written) ++unequal;
                EXPECT_EQ(save.level, level);
                EXPECT_FALSE(save.practice);
            });
            const SimRun run = PlayAGame(level);
            ASSERT_EQ(run.status, 0) << run.err;
        }
        const GameSave last = Read(lastText);
        EXPECT_GT(writes, 100);
        ASSERT_GT(decisions, 100u);
        EXPECT_EQ(unequal, 0) << "a save that is not the record as it stood";
        EXPECT_EQ(skipped, 0) << "a decision that was never saved";
        ASSERT_FALSE(last.game.rounds.empty());
        EXPECT_TRUE(last.Over()) << "the last write holds the game's last card";
        EXPECT_EQ(last.countedRounds, static_cast<int>(last.game.rounds.size()) - 1)
            << "the last round was counted after the game ended, with no file left to say so";
        EXPECT_FALSE(std::filesystem::exists(folder / GameStore::kGameFile)) << "a finished game left a save";
        EXPECT_FALSE(store.savedGame());
        NextRun(folder);
        EXPECT_FALSE(store.savedGame());

        // Had the app been closed just after that last card, the next run finds a game that is
        // over: nothing to continue, and the file goes without a word.
        folder.Put(GameStore::kGameFile, lastText);
        NextRun(folder);
        EXPECT_FALSE(store.savedGame());
        EXPECT_FALSE(std::filesystem::exists(folder / GameStore::kGameFile));
        EXPECT_TRUE(MovedAside(folder).empty());
        EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    }
}

// A save the game cannot continue from, of each kind: moved aside whole with exactly one log
// line naming it and why, and nothing offered to continue. The file of a game that is over is
// not bad: it is removed without a word.
TEST_F(GameSaveTest, ABadSaveIsMovedAsideWithOneLineAndNothingIsOffered) {
    const std::string& good = SavedMidGame();
    ASSERT_FALSE(good.empty());
    const GameSave saved = Read(good);
    ASSERT_GE(saved.game.rounds.size(), 2u) << "the save is of a game in its second round";
    const auto edited = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = nlohmann::json::parse(good);
        change(j);
        return j.dump();
    };
    const auto withRecord = [&](const std::function<void(GameRecord&)>& change) {
        GameSave s = saved;
        change(s.game);
        return s.ToJson();
    };
    struct Kind {
        const char* name;
        std::string text;
        const char* said;  ///< a part of the log line
    };
    const Kind kinds[] = {
        {"damaged", [&] {
             std::string d = good;
             d[d.find(':')] = '#';
             return d;
         }(),
         "not valid JSON"},
        {"cut short", good.substr(0, good.size() / 2), "not valid JSON"},
        {"empty", "", "empty"},
        {"not an object", "[1]", "not a JSON object"},
        {"no version", edited([](nlohmann::json& j) { j.erase("version"); }), "no version"},
        {"later version", edited([](nlohmann::json& j) { j["version"] = 2; }), "later version"},
        {"a level that is no level", edited([](nlohmann::json& j) { j["level"] = "hard"; }), "\"level\""},
        {"a place off the list", edited([](nlohmann::json& j) { j["place"] = 9; }), "\"place\""},
        {"two opponents", edited([](nlohmann::json& j) { j["opponents"] = {1, 2}; }), "\"opponents\""},
        {"an opponent with the player's face",
         edited([](nlohmann::json& j) { j["opponents"][0] = j["avatar"]; }), "\"opponents\""},
        {"more rounds counted than played", edited([](nlohmann::json& j) { j["countedRounds"] = 40; }),
         "\"countedRounds\""},
        {"no game", edited([](nlohmann::json& j) { j.erase("game"); }), "\"game\""},
        {"a game of the wrong shape", edited([](nlohmann::json& j) { j["game"] = 5; }), "\"game\""},
        {"a seat out of turn", withRecord([](GameRecord& g) {
             RoundDecision& first = g.rounds.back().decisions.at(0);
             first.seat = (first.seat + 1) % 4;
         }),
         "rules"},
        {"a card the seat does not hold", withRecord([](GameRecord& g) {
             for (RoundDecision& d : g.rounds.front().decisions)
                 if (d.kind == RoundDecision::Kind::Card) {
                     const auto& other = g.rounds.front().hands[static_cast<std::size_t>((d.seat + 1) % 4)];
                     d.card = other.front();
                     break;
                 }
         }),
         "rules"},
        {"a round after an unfinished one", withRecord([](GameRecord& g) {
             g.rounds.front().decisions.pop_back();
         }),
         "rules"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TempFolder dir;
        dir.Put(GameStore::kGameFile, kind.text);
        logs.clear();
        NextRun(dir);
        EXPECT_FALSE(store.savedGame()) << "offered to continue";
        ASSERT_EQ(logs.errors.size(), 1u) << "exactly one line";
        EXPECT_NE(logs.errors[0].find(dir / GameStore::kGameFile), std::string::npos) << logs.errors[0];
        EXPECT_NE(logs.errors[0].find(kind.said), std::string::npos) << logs.errors[0];
        EXPECT_NE(logs.errors[0].find("moved aside"), std::string::npos) << logs.errors[0];
        EXPECT_NE(logs.errors[0].find("no game to continue"), std::string::npos) << logs.errors[0];
        const auto aside = MovedAside(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(dir.Get(aside[0]), kind.text) << "kept whole";
        EXPECT_FALSE(std::filesystem::exists(dir / GameStore::kGameFile));
    }

    // The good one reads as it was written, and is offered.
    {
        TempFolder dir;
        dir.Put(GameStore::kGameFile, good);
        logs.clear();
        NextRun(dir);
        ASSERT_TRUE(store.savedGame());
        EXPECT_EQ(*store.savedGame(), saved);
        EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    }
}

// Undo in the third round makes the game a practice game: the save says so from then on, the
// two rounds counted before stay counted, no later round is, and the game's end counts one
// practice game at the level and no game played or won; the file keeps the figure.
TEST_F(GameSaveTest, AGameInWhichUndoWasUsedCountsAsOnePracticeGame) {
    NextRun(temp);
    bool marked = false;
    int practiceWrites = 0, plainWritesAfter = 0;
    {
        WatchGameFile watch(temp, [&](const std::string& text) {
            const nlohmann::json save = nlohmann::json::parse(text);
            if (marked) ++(save.at("practice").get<bool>() ? practiceWrites : plainWritesAfter);
            if (!marked && save.at("game").at("rounds").size() == 3) {
                marked = true;
                GameSaver::MarkPractice();  // what undo does
            }
        });
        const SimRun run = PlayAGame(0);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    ASSERT_TRUE(marked) << "the game ended before its third round";
    EXPECT_GT(practiceWrites, 20);
    EXPECT_EQ(plainWritesAfter, 0) << "a save after the undo that does not say practice";
    NextRun(temp);
    const LevelStatistics& easy = store.statistics().levels[0];
    EXPECT_EQ(easy.practiceGames, 1);
    EXPECT_EQ(easy.gamesPlayed, 0);
    EXPECT_EQ(easy.gamesWon, 0);
    EXPECT_EQ(easy.roundsPlayed, 2) << "the rounds before the undo, and no later one";
    EXPECT_EQ(nlohmann::json::parse(temp.Get(GameStore::kStatisticsFile))["levels"]["easy"]["practiceGames"], 1);

    // The same game without the undo counts as a game played, and no practice game.
    TempFolder plain;
    NextRun(plain);
    ASSERT_EQ(PlayAGame(0).status, 0);
    EXPECT_EQ(store.statistics().levels[0].practiceGames, 0);
    EXPECT_EQ(store.statistics().levels[0].gamesPlayed, 1);
    EXPECT_GT(store.statistics().levels[0].roundsPlayed, 2);
}

// ---------------------------------------------------------------- "continue" on the main menu

class ContinueTest : public ShellFixture {
protected:
    // The saved games are played before any test's engine is made: the simulator makes an
    // engine of its own, and only one may live at a time.
    static void SetUpTestSuite() {
        SavedMidGame();
        SavedAtTheLastCard();
    }
    // An Expert partner thinks within the call here: on its worker thread its answer would come
    // after however long the machine takes, and the frames a test runs are no measure of that.
    ContinueTest() {
        ResetStaticState();
        Enemy::thinkAside = false;
    }
    ~ContinueTest() override {
        Enemy::thinkAside = true;
        GameStore::Current().Open({});
        ResetStaticState();
    }
    MenuInput& Menu() const { return *engine->scene().Find("Menu")->GetComponent<MenuInput>(); }
    /// The main menu's buttons, one entry a row top to bottom, the buttons sharing a row right
    /// to left joined by '|'.
    std::vector<std::string> MainMenuRows() const {
        std::vector<const GameObject*> all;
        for (const auto& c : Menu().MainMenu->children())
            if (c->GetComponent<Button>()) all.push_back(c.get());
        std::sort(all.begin(), all.end(), [](const GameObject* a, const GameObject* b) {
            const Vector3 p = a->localPosition(), q = b->localPosition();
            return p.y != q.y ? p.y > q.y : p.x > q.x;
        });
        std::vector<std::string> rows;
        float y = 1e9f;
        for (const GameObject* b : all) {
            if (b->localPosition().y == y)
                rows.back() += "|" + b->name();
            else
                rows.push_back(b->name());
            y = b->localPosition().y;
        }
        return rows;
    }

    TempFolder temp;
};

// "Continue" is the first row while a game is saved and is not there without one (nor after a
// bad save was moved aside); with both links as well, the links share a row so that the panel
// holds six rows at most, evenly spaced and centred.
TEST_F(ContinueTest, ContinueIsOfferedFirstWhileAGameIsSaved) {
    struct Row {
        const char* name;
        std::string file;  ///< game.json; empty: none
        bool links;
        std::vector<std::string> rows;
    };
    const Row rows[] = {
        {"no save", "", false, {"New", "Settings|Statistics", "Help", "Exit"}},
        {"a save", SavedMidGame(), false, {"Continue", "New", "Settings|Statistics", "Help", "Exit"}},
        {"a bad save", "{\"version\":1,", false, {"New", "Settings|Statistics", "Help", "Exit"}},
        {"a save and both links", SavedMidGame(), true,
         {"Continue", "New", "Settings|Statistics", "Help", "Rate|Play", "Exit"}},
        {"both links", "", true, {"New", "Settings|Statistics", "Help", "Rate", "Play", "Exit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        if (!row.file.empty()) dir.Put(GameStore::kGameFile, row.file);
        LogCapture logs;
        GameStore::Current().Open(dir.path());
        RegisterMenuScene(row.links ? MenuSceneSettings{.rateUrl = "https://example.com/rate",
                                                        .otherGameUrl = "https://example.org/g"}
                                    : MenuSceneSettings{});
        engine->LoadScene("menu");
        runFrames(2);
        EXPECT_EQ(MainMenuRows(), row.rows);
        std::vector<float> ys;
        for (const auto& c : Menu().MainMenu->children())
            if (c->GetComponent<Button>()) ys.push_back(c->localPosition().y);
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        ASSERT_GE(ys.size(), 2u);
        for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_FLOAT_EQ(ys[i] - ys[i - 1], ys[1] - ys[0]) << "a gap";
        EXPECT_FLOAT_EQ(ys.front() + ys.back(), 0.0f) << "not centred";
        EXPECT_LE(ys.back() - ys.front() + MenuArt::kButtonHeight, MenuArt::kPanelHeight) << "off the panel";
        // Shown on the menu as built: the copy on show has the same button.
        const GameObject* shown = Menu().menuOnShow();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->FindChild("Continue") != nullptr, !row.file.empty() && row.file != "{\"version\":1,");
    }
}

// "Continue" brings the saved game back: the menu's choices are the save's, the table is the
// same (the opponents, the scores of the rounds before, every seat's cards, the bids), the
// referee's record is the saved one, and the game goes on from there, saved as it goes.
TEST_F(ContinueTest, ContinueBringsTheSavedGameBackAtItsPoint) {
    nlohmann::json file = nlohmann::json::parse(SavedMidGame());
    file["level"] = 1;
    file["expertPartner"] = true;
    file["place"] = 3;
    file["avatar"] = 5;
    file["opponents"] = {7, 0, 2};
    temp.Put(GameStore::kGameFile, file.dump());
    GameStore::Current().Open(temp.path());
    const GameSave saved = *GameStore::Current().savedGame();
    const RoundRecord& round = saved.game.rounds.back();
    const std::optional<RoundState> state = RoundReplay::StateAfter(round, round.decisions.size());
    ASSERT_TRUE(state);
    // Every write of the save from here on; at the first one (the record is whole again once
    // its last decision was played back) the seats' cards as the referee holds them.
    std::vector<GameSave> writes;
    std::array<CardList, 4> handsWhenWhole;
    WatchGameFile watch(temp, [&](const std::string& text) {
        writes.push_back(Read(text));
        if (const GameMind* m = Referee(); m && writes.size() == 1)
            for (int seat = 0; seat < 4; ++seat) handsWhenWhole[static_cast<std::size_t>(seat)] = m->Participant(seat)->Hand();
    });
    RegisterMenuScene();
    RegisterGameScene();
    engine->LoadScene("menu");
    runFrames(2);
    ASSERT_TRUE(Tap("Continue"));
    // The playback, then the game going on live: the seat whose turn it was decides next.
    ASSERT_TRUE(runUntil([&] { return writes.size() >= 2; }, 3000)) << "the resumed game did not go on";
    EXPECT_EQ(writes[0].game, saved.game) << "the record played back is not the saved one";
    for (std::size_t seat = 0; seat < 4; ++seat) EXPECT_EQ(handsWhenWhole[seat], state->hands[seat]) << "seat " << seat;
    EXPECT_EQ(MenuGlobalData::difficaulty, 1);
    EXPECT_TRUE(MenuGlobalData::expertPartner);
    EXPECT_EQ(MenuGlobalData::place, 3);
    EXPECT_EQ(MenuGlobalData::avatar, 5);
    const auto* director = engine->scene().Find("SceneManager")->GetComponent<SceneManager>();
    EXPECT_EQ(director->opponents(), (std::array<int, 3>{7, 0, 2}));
    const GameScore before = RoundReplay::ScoreAfter(saved.game, saved.game.rounds.size() - 1);
    EXPECT_EQ(StatsCenter::usOverallScore, before.us);
    EXPECT_EQ(StatsCenter::themOverallScore, before.them);
    ASSERT_NE(GameSaver::Current(), nullptr);
    EXPECT_EQ(GameSaver::Current()->save().countedRounds, saved.countedRounds);

    // Saved as it goes: the same game, one decision further, taken by the seat whose turn it was.
    const GameSave& next = writes[1];
    ASSERT_EQ(next.game.rounds.size(), saved.game.rounds.size());
    EXPECT_EQ(next.game.rounds.front(), saved.game.rounds.front());
    const std::vector<RoundDecision>& decisions = next.game.rounds.back().decisions;
    ASSERT_EQ(decisions.size(), round.decisions.size() + 1);
    EXPECT_TRUE(std::equal(round.decisions.begin(), round.decisions.end(), decisions.begin()));
    EXPECT_EQ(decisions.back().seat, state->toAct);
    EXPECT_EQ(next.level, 1);
    EXPECT_TRUE(next.expertPartner);
    EXPECT_EQ(next.opponents, saved.opponents);
    EXPECT_EQ(Read(temp.Get(GameStore::kGameFile)), writes.back());
}

// A round counted before the app was closed is not counted again when the resumed game plays
// its last card back; one that was not is counted once; in a practice game it is not counted,
// and the game stays a practice game.
TEST_F(ContinueTest, ARoundIsCountedOnceAcrossAClose) {
    const GameSave atLastCard = Read(SavedAtTheLastCard());
    ASSERT_EQ(atLastCard.game.rounds.size(), 1u);
    ASSERT_FALSE(atLastCard.Over());
    const struct {
        const char* name;
        bool practice;
        int countedBefore;
        long long counted;  ///< rounds the statistics count at the level
        int countedAfter;   ///< the save's countedRounds once the round is shown scored
    } rows[] = {
        {"not counted before the close", false, 0, 1, 1},
        {"counted before the close", false, 1, 0, 1},
        {"a practice game", true, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        GameSave save = atLastCard;
        save.practice = row.practice;
        save.countedRounds = row.countedBefore;
        dir.Put(GameStore::kGameFile, save.ToJson());
        ResetStaticState();
        GameStore::Current().Open(dir.path());
        RegisterMenuScene();
        RegisterGameScene();
        engine->LoadScene("menu");
        runFrames(2);
        ASSERT_TRUE(Tap("Continue"));
        ASSERT_TRUE(runUntil([] { return StatsCenter::usOverallScore != 0 || StatsCenter::themOverallScore != 0; }, 600))
            << "the round was not scored";
        runFrames(10);  // the round's end reaches the statistics
        EXPECT_EQ(GameStore::Current().statistics().levels[0].roundsPlayed, row.counted);
        EXPECT_EQ(GameStore::Current().statistics().levels[0].practiceGames, 0) << "the game is not over";
        const GameSave now = Read(dir.Get(GameStore::kGameFile));
        EXPECT_EQ(now.countedRounds, row.countedAfter);
        EXPECT_EQ(now.practice, row.practice);
        engine->LoadScene("menu");
        runFrames(1);
    }
}

// A new game from the menu while a game is saved replaces the save at its first deal.
TEST_F(ContinueTest, ANewGameReplacesTheSave) {
    nlohmann::json file = nlohmann::json::parse(SavedMidGame());
    file["practice"] = true;
    temp.Put(GameStore::kGameFile, file.dump());
    GameStore::Current().Open(temp.path());
    const GameSave old = *GameStore::Current().savedGame();
    RegisterMenuScene();
    RegisterGameScene();
    engine->LoadScene("menu");
    runFrames(2);
    for (const char* press : {"New", "Place2", "Girl", "Hard"}) {
        ASSERT_TRUE(Tap(press)) << press;
        runFrames(40);
    }
    ASSERT_EQ(engine->scene().name(), "game");
    const GameSave now = Read(temp.Get(GameStore::kGameFile));
    ASSERT_EQ(now.game.rounds.size(), 1u);
    EXPECT_NE(now.game.rounds.front(), old.game.rounds.front());
    EXPECT_FALSE(now.practice) << "the new game is no practice game";
    EXPECT_EQ(now.countedRounds, 0);
    EXPECT_EQ(now.level, 1);
    EXPECT_EQ(now.place, 2);
    EXPECT_EQ(now.avatar, 1);
}

}  // namespace
