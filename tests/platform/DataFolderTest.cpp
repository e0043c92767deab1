// The data folder: where it is, the folder made private on the first write, whole files written
// atomically (an interrupted write leaves the old file), what reading finds, and moving a file
// aside without ever covering an earlier one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using State = DataFolder::Contents::State;

// The returned function holds its own copy of the map, and the pointers it gives out point into
// that copy. A name not in the map gives null, as getenv does for an unset variable, while a name
// mapped to "" gives an empty string, so the rows below can tell unset from empty.
DataFolder::Lookup From(const std::map<std::string, std::string>& variables) {
    return [variables](const char* name) -> const char* {
        const auto it = variables.find(name);
        return it == variables.end() ? nullptr : it->second.c_str();
    };
}

// Keeps only the nine permission bits, so the result compares directly with 0700. When stat fails,
// as for a path that does not exist, the result is -1, which no masked mode can equal.
int ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

TEST(DataFolderTest, TheDefaultFolderFollowsXdgThenHome) {
    struct Row {
        std::map<std::string, std::string> environment;
        std::string folder;
    };
    // A relative or empty XDG_DATA_HOME is passed over for HOME, just like an unset one. With
    // neither variable the path is empty, not a folder relative to wherever the game runs.
    const Row rows[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/tarneeb"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/tarneeb"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/tarneeb"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/tarneeb"},
        {{}, ""},
    };
    for (const Row& row : rows) EXPECT_EQ(DataFolder::DefaultPath(From(row.environment)), row.folder);
}

TEST(DataFolderTest, TheFirstWriteMakesAPrivateFolderAndLeavesOnlyTheFile) {
    TempFolder temp;
    // Neither share nor share/tarneeb exists yet, so the first write has to make two levels, and
    // both modes are checked below.
    const DataFolder folder(temp / "share/tarneeb");
    EXPECT_EQ(folder.Read("settings.json").state, State::Missing) << "nothing there yet, and nothing made by reading";
    EXPECT_EQ(ModeOf(temp / "share"), -1);

    std::vector<std::string> synced;
    DataFolder::SetAfterWrite([&](const std::string& path) { synced.push_back(path); });
    EXPECT_EQ(folder.Write("settings.json", "{\"version\":1}\n"), "");
    EXPECT_EQ(folder.Write("settings.json", "{\"version\":1,\"sound\":false}\n"), "");
    // The hook is static and refers to the local vector, so it is cleared before the test ends; a
    // write in a later test would otherwise push into a dead object.
    DataFolder::SetAfterWrite({});

    EXPECT_EQ(ModeOf(temp / "share"), 0700);
    EXPECT_EQ(ModeOf(temp / "share/tarneeb"), 0700);
    const DataFolder::Contents read = folder.Read("settings.json");
    EXPECT_EQ(read.state, State::Read);
    EXPECT_EQ(read.text, "{\"version\":1,\"sound\":false}\n");
    EXPECT_EQ(std::vector<std::string>(2, folder.PathOf("settings.json")), synced) << "the web's hook, each write";
    // Looks at the first entry only, and the order of a directory walk is unspecified, so this
    // needs the count below to show that settings.json is the sole entry.
    EXPECT_EQ(std::filesystem::directory_iterator(temp / "share/tarneeb")->path().filename(), "settings.json");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp / "share/tarneeb"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary left behind";
}

TEST(DataFolderTest, ReadingSaysWhatStandsInTheFilesPlace) {
    TempFolder temp;
    const DataFolder folder(temp.path());
    std::filesystem::create_directory(temp / "folder.json");
    // One byte over the limit, so a check that lets through even a single byte too many fails
    // here.
    temp.Put("huge.json", std::string(DataFolder::kMaxFileBytes + 1, ' '));
    temp.Put("empty.json", "");
    struct Row {
        const char* name;
        State state;
        const char* problem;  ///< a part of it
    };
    const Row rows[] = {
        {"none.json", State::Missing, ""},
        {"folder.json", State::Unreadable, "folder"},
        {"huge.json", State::Unreadable, "larger"},
        {"empty.json", State::Read, ""},
    };
    for (const Row& row : rows) {
        const DataFolder::Contents c = folder.Read(row.name);
        EXPECT_EQ(c.state, row.state) << row.name;
        // An empty part is found at position 0 of any text, so for the rows with "" the state is
        // the real check; only folder.json and huge.json say something about the message.
        EXPECT_NE(c.problem.find(row.problem), std::string::npos) << row.name << ": " << c.problem;
    }
    // A default-made DataFolder has no path: reading finds nothing, and writing returns an error
    // text instead of putting the file somewhere else.
    EXPECT_EQ(DataFolder().Read("settings.json").state, State::Missing) << "no folder at all";
    EXPECT_NE(DataFolder().Write("settings.json", "{}"), "");
}

TEST(DataFolderTest, AFileThatCannotBeOpenedIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder temp;
    temp.Put("settings.json", "{\"version\":1}");
    ::chmod((temp / "settings.json").c_str(), 0);
    const DataFolder::Contents c = DataFolder(temp.path()).Read("settings.json");
    // The file is there, so the answer must differ from Missing, which stands for no file at all.
    EXPECT_EQ(c.state, State::Unreadable);
    EXPECT_NE(c.problem.find("cannot be read"), std::string::npos) << c.problem;
}

// A write killed after its temporary file is written and before the rename (a crash, a kill, the
// power going) leaves the old file whole; the next run removes the temporary it left.
TEST(DataFolderTest, AWriteKilledBeforeTheRenameLeavesTheOldFileWhole) {
    TempFolder temp;
    const DataFolder folder(temp.path());
    const std::string before = "{\"version\":1,\"levels\":{}}\n";
    ASSERT_EQ(folder.Write("statistics.json", before), "");
    // The statement runs in a child process, so the hook and the SIGKILL stay there and need no
    // undoing here. The files it writes are on the shared disk and remain for the parent to
    // inspect.
    EXPECT_EXIT(
        {
            DataFolder::SetBeforeRenameForTests([] { std::raise(SIGKILL); });
            (void)folder.Write("statistics.json", "{\"version\":1,\"levels\":{\"easy\":{\"gamesPlayed\":1}}}\n");
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(folder.Read("statistics.json").text, before);
    ASSERT_EQ(temp.Names().size(), 2u) << "the killed write's temporary is there";
    // The killed child has been waited for by now, so the process that made the temporary is over
    // and the file counts as a leftover.
    folder.RemoveLeftovers("statistics.json");
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"statistics.json"});
}

// Two games on one data folder: the one starting removes the leftovers of runs that are over,
// never the temporary that the other, still running, is about to rename into place.
TEST(DataFolderTest, TheLeftoversOfARunningGameStay) {
    TempFolder temp;
    const pid_t over = ::fork();
    ASSERT_GE(over, 0);
    // The child leaves by _exit, which runs no destructors, so its copy of TempFolder does not
    // clean up the folder the parent still uses.
    if (over == 0) ::_exit(0);
    // Once waited for, the child is gone, and its number stands for a process that has ended.
    ASSERT_EQ(::waitpid(over, nullptr, 0), over);
    // The parent of the test process is alive while the test waits on nothing else, so its number
    // plays the other running game. With parent 500 the name is game.json.tmp-500-3.
    const std::string running = "game.json.tmp-" + std::to_string(::getppid()) + "-3";
    temp.Put("game.json", "{}");
    temp.Put(running, "{\"written\":true}");
    temp.Put("game.json.tmp-" + std::to_string(over) + "-1", "{}");
    // This name carries no process number, so no running game can be matched to it, and it is
    // removed too.
    temp.Put("game.json.tmp-garbled", "{}");
    // From an ended process as well, but belonging to another file: RemoveLeftovers touches only
    // the temporaries of the name it is given.
    temp.Put("settings.json.tmp-" + std::to_string(over) + "-1", "{}");
    DataFolder(temp.path()).RemoveLeftovers("game.json");
    EXPECT_EQ(temp.Names(), (std::vector<std::string>{"game.json", running, "settings.json.tmp-" + std::to_string(over) + "-1"}));
}

TEST(DataFolderTest, AWriteThatCannotHappenSaysWhyAndChangesNothing) {
    TempFolder temp;
    temp.Put("plain-file", "not a folder");
    // A folder path that runs through a plain file cannot be made, also for root.
    const DataFolder folder(temp / "plain-file/tarneeb");
    const std::string error = folder.Write("settings.json", "{}");
    EXPECT_NE(error, "");
    // A path that runs through a plain file reads as Missing, not Unreadable, since nothing can
    // stand there.
    EXPECT_EQ(folder.Read("settings.json").state, State::Missing);
    EXPECT_EQ(temp.Get("plain-file"), "not a folder");
}

TEST(DataFolderTest, MovingAsideNeverCoversAnEarlierFileMovedAside) {
    TempFolder temp;
    const DataFolder folder(temp.path());
    std::string problem;
    std::vector<std::string> aside;
    // Each round puts a new file under the same name and moves it at once, so the names must
    // differ even for moves in quick succession.
    for (const char* text : {"first", "second", "third"}) {
        temp.Put("statistics.json", text);
        aside.push_back(folder.MoveAside("statistics.json", problem));
        EXPECT_EQ(problem, "");
    }
    std::filesystem::create_directory(temp / "statistics.json");
    aside.push_back(folder.MoveAside("statistics.json", problem));  // a folder in the file's place
    // The set drops duplicates, so four names left from four moves means that none was given
    // twice.
    std::set<std::string> distinct(aside.begin(), aside.end());
    EXPECT_EQ(distinct.size(), 4u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the empty name of a failed move would fail it.
    for (const std::string& name : aside) EXPECT_EQ(name.rfind("statistics.json.bad-", 0), 0u) << name;
    EXPECT_EQ(temp.Get(aside[0]), "first");
    EXPECT_EQ(temp.Get(aside[1]), "second");
    EXPECT_EQ(temp.Get(aside[2]), "third");
    EXPECT_TRUE(std::filesystem::is_directory(temp / aside[3]));
    EXPECT_FALSE(std::filesystem::exists(temp / "statistics.json"));
    EXPECT_EQ(folder.MoveAside("statistics.json", problem), "") << "nothing left to move";
    EXPECT_NE(problem, "");
}

}  // namespace
