// The simulator's export: --record writes the game's record beside a played game (with or
// without its trace), --replay FILE --trace prints exactly the trace the game printed while it
// played, from a record file or a save; a file that cannot be read, is no JSON or holds a
// refused record gets one line and status 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SimRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The macro is joined to a std::string so that the + works whatever literal the build defines; it
// must be defined for this file to compile.
const std::string kDeals = std::string(TARNEEB_TEST_DATA) + "/deals/";

TEST(RecordExport, ReplaysAsTheTraceTheGamePrinted) {
    // Neither --trace nor --record is in play, so the same arguments serve for the traced run and
    // the quiet one.
    struct Case {
        const char* name;
        std::vector<std::string> play;
        int status;  // of the played game: 3 when its deals run out
    };
    const Case cases[] = {
        {"a deal file at Hard", {"--deals", kDeals + "thirty-rounds.txt", "--difficulty", "1"}, 0},
        {"a deal file at Easy, the human Expert",
         {"--deals", kDeals + "thirty-rounds-b.txt", "--difficulty", "0", "--human", "expert", "--expert-worlds", "1"}, 0},
        {"a deal file at the real table", {"--deals", kDeals + "thirty-rounds-b.txt", "--difficulty", "2", "--mode", "scene"}, 0},
        {"a file whose deals run out", {"--deals", kDeals + "one-round.txt", "--difficulty", "3"}, 3},
        {"a deal's number", {"--deal", "D1G7ZXR938NKR", "--difficulty", "1", "--seed", "4"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // A copy is extended, because c.play is needed unchanged for the quiet run below.
        std::vector<std::string> traced = c.play;
        traced.insert(traced.end(), {"--trace", "--record", folder / "traced.json"});
        const SimRun played = Sim(traced);
        ASSERT_EQ(played.status, c.status) << played.err;
        // At least one round must have been scored; otherwise two empty traces would compare as
        // equal further down.
        ASSERT_NE(played.out.find("score 1 "), std::string::npos);

        // The replay is told neither deals, difficulty nor seed, so what it prints has to come
        // from the record. It ends with status 0 even for the one-round case, whose played game
        // ended with 3.
        const SimRun replayed = Sim({"--replay", folder / "traced.json", "--trace"});
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_TRUE(replayed.err.empty()) << replayed.err;
        EXPECT_EQ(replayed.out, played.out);

        // Without --trace the game writes the same record and prints nothing.
        std::vector<std::string> quiet = c.play;
        quiet.insert(quiet.end(), {"--record", folder / "quiet.json"});
        const SimRun silent = Sim(quiet);
        EXPECT_EQ(silent.status, c.status) << silent.err;
        EXPECT_TRUE(silent.out.empty());
        // The files are compared byte for byte, so a record must hold nothing that differs from
        // run to run or that depends on --trace, such as a time or its own file name.
        EXPECT_EQ(folder.Get("quiet.json"), folder.Get("traced.json"));
    }
}

// Builds a save out of a record: the record's JSON object already has its "game" member at the top
// level, so the test only adds members beside it and expects the replay to print the same trace.
TEST(RecordExport, ReadsTheGameOfASaveFile) {
    TempFolder folder;
    const SimRun played = Sim({"--deals", kDeals + "thirty-rounds.txt", "--difficulty", "1", "--trace", "--record",
                               folder / "record.json"});
    ASSERT_EQ(played.status, 0) << played.err;
    nlohmann::json save = nlohmann::json::parse(folder.Get("record.json"));
    save["version"] = 1;
    save["level"] = 1;
    // The rewritten file may differ from the simulator's own in indentation and members, so a
    // reader that relied on the exact layout or refused extra members would fail here.
    folder.Put("game.json", save.dump(2));
    const SimRun replayed = Sim({"--replay", folder / "game.json", "--trace"});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
}

TEST(RecordExport, AFileThatIsNoRecordGetsOneLineAndStatusOne) {
    TempFolder folder;
    const SimRun played =
        Sim({"--deals", kDeals + "one-round.txt", "--difficulty", "1", "--record", folder / "record.json"});
    // One deal is not enough for a whole game, hence status 3, yet the record is written all the
    // same and serves as the sound base for the spoiled copies.
    ASSERT_EQ(played.status, 3) << played.err;
    const nlohmann::json sound = nlohmann::json::parse(folder.Get("record.json"));
    // Each copy gets a single fault, so that the message expected for it can come from that fault
    // alone.
    nlohmann::json cardNotHeld = sound, dealerMoved = sound, wrongShape = sound;
    // The last decision of the first round is altered, so every decision before it still replays
    // and the refusal has to come from this card.
    cardNotHeld["game"]["rounds"][0]["decisions"].back()["card"][1] = "h1";
    // The first round is dealt by seat 0, so naming seat 2 breaks the rotation at once.
    dealerMoved["game"]["rounds"][0]["dealer"] = 2;
    // A fault of shape rather than of rules: its message gives the JSON path with the round
    // counted from 0 (rounds[0]), while the rule messages count from 1 (round 1).
    wrongShape["game"]["rounds"][0]["hands"] = "all of them";
    // These three stop the reader at different points: text cut off in the middle of an array, a
    // valid object without "game", and valid JSON whose top level is an array.
    folder.Put("not-json.json", "{\"game\": [1, 2");
    folder.Put("no-game.json", "{\"version\": 1}");
    folder.Put("array.json", "[]");
    folder.Put("card-not-held.json", cardNotHeld.dump());
    folder.Put("dealer-moved.json", dealerMoved.dump());
    folder.Put("wrong-shape.json", wrongShape.dump());
    struct Case {
        std::string file;
        // A part of the message, held as a string because the folder's case puts the temporary
        // path into it at run time.
        std::string says;
    };
    const Case cases[] = {
        {folder / "missing.json", "cannot open the record file"},
        {folder.path(), "cannot open the record file \"" + folder.path() + "\": it is a folder"},
        {folder / "not-json.json", "is not JSON"},
        {folder / "no-game.json", "holds no game (no \"game\" member)"},
        {folder / "array.json", "holds no game"},
        {folder / "card-not-held.json", "is refused: round 1: decision"},
        {folder / "dealer-moved.json", "is refused: round 1: dealt by seat 2, but it is seat 0's deal"},
        {folder / "wrong-shape.json", "is refused: rounds[0].hands is not an array"},
    };
    for (const Case& c : cases) {
        const SimRun run = Sim({"--replay", c.file, "--trace"});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.file << ": " << run.err;
        // The first newline must also be the last character. An empty message would slip through,
        // as npos equals 0 - 1 in size_t, but the search for c.says above already fails on it.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.file;
    }
}

TEST(RecordExport, BadCombinationsGetOneMessageAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The files named here are never created. The arguments are judged first, so the status is 2
    // and not the 1 that an unreadable record file gets.
    const Case cases[] = {
        {{"--replay", "f.json"}, "--replay prints a record's trace: add --trace"},
        {{"--replay", "f.json", "--trace", "--difficulty", "1"}, "--replay FILE goes with --trace only"},
        {{"--replay", "f.json", "--trace", "--deals", "d.txt"}, "--replay FILE goes with --trace only"},
        {{"--replay", "f.json", "--trace", "--record", "g.json"}, "--replay FILE goes with --trace only"},
        {{"--replay"}, "--replay needs a file name"},
        {{"--replay", "", "--trace"}, "--replay needs a file name, not an empty one"},
        {{"--record", "g.json", "--games", "2", "--difficulty", "1"}, "--record goes with --deals or --deal"},
        {{"--deals", "d.txt", "--difficulty", "1"}, "add --trace or --record FILE"},
    };
    for (const Case& c : cases) {
        const SimRun run = Sim(c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(RecordExport, AnUnwritableRecordFileFailsTheRun) {
    TempFolder folder;
    // The folder in this path does not exist, so the file cannot be opened for writing. The deals
    // run out in this game too, which alone would give 3; the failed record takes precedence with
    // 4.
    const SimRun run = Sim({"--deals", kDeals + "one-round.txt", "--difficulty", "1", "--trace", "--record",
                            folder / "no-such-folder/record.json"});
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("the record could not be written to"), std::string::npos) << run.err;
}

}  // namespace
