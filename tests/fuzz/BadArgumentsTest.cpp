// Every option of tarneeb-sim given wrong, one case a way of getting it wrong: status 2, nothing
// on standard output, and one message on standard error that names the option (and quotes the
// value when there was one), followed by the hint to --help; a deal file that cannot be used
// gets one line naming the file. Nothing is played. A few of the cases also go through the
// tarneeb-sim program itself, to see the status reach the shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/StaticState.h"
#include "tools/sim/SimApp.h"

extern char** environ;

namespace {

const std::string kTryHelp = "Try 'tarneeb-sim --help'.\n";

struct SimRun {
    int status;
    std::string out, err;
};

SimRun InProcess(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunSim(args, out, err);
    ResetStaticState();
    return {status, out.str(), err.str()};
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs the tarneeb-sim program; status -1 when it did not exit normally (a crash).
SimRun AsProgram(const std::vector<std::string>& args) {
    const std::string out = testing::TempDir() + "bad-arguments-out.txt";
    const std::string err = testing::TempDir() + "bad-arguments-err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv = {TARNEEB_SIM_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, TARNEEB_SIM_EXECUTABLE, &files, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return {-2, "", "could not start " TARNEEB_SIM_EXECUTABLE};
    int wait = 0;
    waitpid(pid, &wait, 0);
    return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, Slurp(out), Slurp(err)};
}

/// The scratch folder of the deal files below; the case table only names them.
std::string Folder() { return testing::TempDir() + "tarneeb-bad-arguments/"; }

/// Makes the deal files, good and bad, once for the whole program. Every case runs in a process
/// of its own and they run side by side, so each file is written under a name of this process
/// and then renamed into place: a reader never sees a file half written.
void MakeFiles() {
    static const bool made = [] {
        const std::string f = Folder();
        std::filesystem::create_directories(f);
        const std::string mine = ".part" + std::to_string(::getpid());
        auto write = [&](const std::string& name, const std::string& content) {
            {
                std::ofstream(f + name + mine, std::ios::binary) << content;
            }
            std::filesystem::rename(f + name + mine, f + name);
        };
        std::string deal;
        for (const char* s : {"h", "d", "s", "c"})
            for (int r = 2; r <= 14; ++r) deal += std::string(s) + std::to_string(r) + " ";
        write("one-round.txt", deal + "\n");
        write("empty.txt", "");
        write("comments.txt", "# nothing but comments\n\n");
        write("short.txt", "# line 2 is short\nh2 d3 s4\n");
        write("not-a-card.txt", deal + "\n" + deal.substr(0, deal.size() - 4) + "x15\n");
        write("binary.txt", std::string("\x00\xff\xfe\x80\n", 5));
        write("a-file", "not a folder\n");
        return true;
    }();
    (void)made;
}

struct BadCase {
    std::vector<std::string> args;
    std::string names;     ///< what the message must name: the option, and the value if any
    bool argument = true;  ///< an argument error (with the hint) rather than a file error
};

void PrintTo(const BadCase& c, std::ostream* out) {
    for (const std::string& a : c.args) *out << " '" << a << "'";
}

class BadArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArguments, GetOneMessageAndStatusTwo) {
    const BadCase& c = GetParam();
    MakeFiles();
    const SimRun run = InProcess(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "nothing is printed, nothing is played";
    ASSERT_EQ(run.err.rfind("tarneeb-sim: ", 0), 0u) << run.err;
    std::string message = run.err;
    if (c.argument) {
        ASSERT_GT(message.size(), kTryHelp.size()) << message;
        EXPECT_EQ(message.substr(message.size() - kTryHelp.size()), kTryHelp);
        message.resize(message.size() - kTryHelp.size());
    }
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
    EXPECT_NE(message.find(c.names), std::string::npos) << "does not name " << c.names << ": " << message;
}

std::vector<BadCase> Cases() {
    const std::string f = Folder();
    const std::vector<std::string> games = {"--games", "2"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const std::vector<std::string> trace = {"--deals", f + "one-round.txt", "--trace", "--difficulty", "1"};
    return {
        // --difficulty
        {{"--games", "2"}, "--difficulty is required"},
        {with(games, {"--difficulty"}), "--difficulty needs"},
        {with(games, {"--difficulty", "4"}), "--difficulty needs a whole number from 0 to 3, not \"4\""},
        {with(games, {"--difficulty", "-1"}), "\"-1\""},
        {with(games, {"--difficulty", "x"}), "--difficulty"},
        {with(games, {"--difficulty", "1.0"}), "\"1.0\""},
        {with(games, {"--difficulty", " 1"}), "\" 1\""},
        {with(games, {"--difficulty", "+1"}), "\"+1\""},
        {with(games, {"--difficulty", ""}), "--difficulty needs a whole number from 0 to 3, not \"\""},
        {with(games, {"--difficulty", "99999999999"}), "\"99999999999\""},
        {with(games, {"--difficulty", "--human", "easy"}), "not \"--human\""},
        // --human
        {with(games, {"--difficulty", "1", "--human"}), "--human needs"},
        {with(games, {"--difficulty", "1", "--human", "genius"}),
         "--human needs easy, hard, superhard or impossible, not \"genius\""},
        {with(games, {"--difficulty", "1", "--human", "Hard"}), "\"Hard\""},
        {with(games, {"--difficulty", "1", "--human", ""}), "--human"},
        // --mode
        {with(games, {"--difficulty", "1", "--mode"}), "--mode needs"},
        {with(games, {"--difficulty", "1", "--mode", "window"}), "--mode needs fast or scene, not \"window\""},
        {with(games, {"--difficulty", "1", "--mode", "FAST"}), "\"FAST\""},
        {with(games, {"--difficulty", "1", "--mode", ""}), "--mode"},
        // --seed
        {with(games, {"--difficulty", "1", "--seed"}), "--seed needs"},
        {with(games, {"--difficulty", "1", "--seed", "abc"}), "--seed needs a whole number, not \"abc\""},
        {with(games, {"--difficulty", "1", "--seed", "2147483648"}), "\"2147483648\""},
        {with(games, {"--difficulty", "1", "--seed", "-2147483649"}), "\"-2147483649\""},
        {with(games, {"--difficulty", "1", "--seed", "1e3"}), "\"1e3\""},
        {with(games, {"--difficulty", "1", "--seed", "0x10"}), "\"0x10\""},
        {with(games, {"--difficulty", "1", "--seed", "-"}), "--seed"},
        {with(games, {"--difficulty", "1", "--seed", "123456789012"}), "\"123456789012\""},
        // --games
        {{"--difficulty", "1", "--games"}, "--games needs"},
        {{"--difficulty", "1", "--games", "0"}, "--games needs a whole number from 1 up, not \"0\""},
        {{"--difficulty", "1", "--games", "-1"}, "\"-1\""},
        {{"--difficulty", "1", "--games", "100000001"}, "\"100000001\""},
        {{"--difficulty", "1", "--games", "five"}, "\"five\""},
        {{"--difficulty", "1", "--games", "2.5"}, "\"2.5\""},
        {{"--difficulty", "1", "--games", ""}, "--games"},
        {{"--difficulty", "1"}, "say what to play"},
        // --deals and the deal files
        {{"--difficulty", "1", "--trace", "--deals"}, "--deals needs"},
        {with(trace, games), "--games and --deals do not go together"},
        {{"--deals", f + "one-round.txt", "--difficulty", "1"}, "add --trace"},
        {{"--deals", f + "missing.txt", "--trace", "--difficulty", "1"},
         "cannot open the deal file " + f + "missing.txt",
         false},
        {{"--deals", f, "--trace", "--difficulty", "1"}, f, false},
        {{"--deals", f + "empty.txt", "--trace", "--difficulty", "1"}, f + "empty.txt: the file holds no deal", false},
        {{"--deals", f + "comments.txt", "--trace", "--difficulty", "1"},
         f + "comments.txt: the file holds no deal",
         false},
        {{"--deals", f + "short.txt", "--trace", "--difficulty", "1"},
         f + "short.txt:2: a deal needs exactly 52 cards",
         false},
        {{"--deals", f + "not-a-card.txt", "--trace", "--difficulty", "1"},
         f + "not-a-card.txt:2: \"x15\" is not a card",
         false},
        {{"--deals", f + "binary.txt", "--trace", "--difficulty", "1"}, f + "binary.txt:1:", false},
        // --trace and --json
        {with(games, {"--difficulty", "1", "--trace"}), "--trace goes with --deals"},
        {with(trace, {"--json"}), "--json goes with --games"},
        // --screenshots
        {with(trace, {"--screenshots"}), "--screenshots needs"},
        {with(trace, {"--screenshots", f + "shots"}), "--screenshots goes with --mode scene"},
        {with(trace, {"--mode", "fast", "--screenshots", f + "shots"}), "--screenshots goes with --mode scene"},
        {with(trace, {"--mode", "scene", "--screenshots", f + "a-file/shots"}),
         "cannot make the folder " + f + "a-file/shots", false},
        {with(trace, {"--mode", "scene", "--screenshots", ""}), "--screenshots needs a folder name, not an empty one"},
        {with(games, {"--difficulty", "1", "--mode", "scene", "--screenshots", f + "shots"}),
         "--screenshots goes with --deals, not with --games"},
        // what is no option at all
        {with(games, {"--difficulty", "1", "--bogus"}), "unknown argument \"--bogus\""},
        {with(games, {"--difficulty", "1", "-x"}), "unknown argument \"-x\""},
        {with(games, {"--difficulty", "1", "games"}), "unknown argument \"games\""},
        {with(games, {"--difficulty", "1", ""}), "unknown argument \"\""},
        {{"--games=2", "--difficulty", "1"}, "unknown argument \"--games=2\""},
        {with(games, {"--Difficulty", "1"}), "unknown argument \"--Difficulty\""},
        {{"--help", "--bogus"}, "unknown argument \"--bogus\""},
    };
}

INSTANTIATE_TEST_SUITE_P(EveryOption, BadArguments, ::testing::ValuesIn(Cases()));

TEST(BadArgumentsAsAProgram, ExitWithStatusTwoAndOneMessage) {
    MakeFiles();
    const std::string f = Folder();
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {},
             {"--games", "0", "--difficulty", "1"},
             {"--games", "2", "--difficulty", "1", "--seed", "2147483648"},
             {"--deals", f + "short.txt", "--trace", "--difficulty", "1"},
             {"--deals", f + "one-round.txt", "--trace", "--difficulty", "1", "--mode", "scene", "--screenshots",
              f + "a-file/shots"},
         }) {
        const SimRun run = AsProgram(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("tarneeb-sim: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find("tarneeb-sim: ", 1), std::string::npos) << "one message: " << run.err;
    }
}

}  // namespace
