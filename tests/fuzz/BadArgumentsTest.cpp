// Every option of tarneeb-sim given wrong, one case a way of getting it wrong: status 2, nothing
// on standard output, and one message on standard error that names the option (and quotes the
// value when there was one), followed by the hint to --help; a deal file that cannot be used
// gets one line naming the file. Nothing is played. A few of the cases also go through the
// tarneeb-sim program itself, to see the status reach the shell, and so do the cases of a
// hostile world: output to a full disk, a deal file without line ends, the largest seed, and
// pictures on a full disk or without fonts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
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
        write("escape-card.txt", deal.substr(0, deal.size() - 4) + "\x1b[2J\n");
        write("long-card.txt", deal.substr(0, deal.size() - 4) + "h" + std::string(300, '9') + "\n");
        write("long-line.txt", "# a deal line is short; this one is not\n" + std::string(5000, ' ') + deal + "\n");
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
    EXPECT_FALSE(program::HasControlCharacters(message)) << program::Readable(message);
    EXPECT_LE(message.size(), 1024u) << "a long value is cut";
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
        {with(games, {"--difficulty", "5"}), "--difficulty needs a whole number from 0 to 4, not \"5\""},
        {with(games, {"--difficulty", "-1"}), "\"-1\""},
        {with(games, {"--difficulty", "x"}), "--difficulty"},
        {with(games, {"--difficulty", "1.0"}), "\"1.0\""},
        {with(games, {"--difficulty", " 1"}), "\" 1\""},
        {with(games, {"--difficulty", "+1"}), "\"+1\""},
        {with(games, {"--difficulty", ""}), "--difficulty needs a whole number from 0 to 4, not \"\""},
        {with(games, {"--difficulty", "99999999999"}), "\"99999999999\""},
        {with(games, {"--difficulty", "--human", "easy"}), "not \"--human\""},
        // --human
        {with(games, {"--difficulty", "1", "--human"}), "--human needs"},
        {with(games, {"--difficulty", "1", "--human", "genius"}),
         "--human needs easy, hard, superhard, impossible or expert, not \"genius\""},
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
         "cannot open the deal file \"" + f + "missing.txt\"",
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
        {{"--deals", f + "long-line.txt", "--trace", "--difficulty", "1"},
         f + "long-line.txt:2: the line is longer than 4096 bytes",
         false},
        // what came from outside is shown escaped and cut, never raw
        {{"--deals", f + "escape-card.txt", "--trace", "--difficulty", "1"},
         f + "escape-card.txt:1: \"\\x1B[2J\" is not a card",
         false},
        {{"--deals", f + "long-card.txt", "--trace", "--difficulty", "1"},
         ":1: \"h" + std::string(39, '9') + "...\" is not a card",
         false},
        {{"--deals", f + "no\nsuch\x1b[2J.txt", "--trace", "--difficulty", "1"},
         "cannot open the deal file \"" + f + "no\\x0Asuch\\x1B[2J.txt\"",
         false},
        {with(games, {"--difficulty", "1", "--bogus\x1b]0;owned\x07"}), "unknown argument \"--bogus\\x1B]0;owned\\x07\""},
        {with(games, {"--difficulty", "1", "--human", std::string(100000, 'x')}),
         "not \"" + std::string(40, 'x') + "...\""},
        {with(games, {"--difficulty", "1", "--mode", "scene\r\nforged"}), "not \"scene\\x0D\\x0Aforged\""},
        // --trace and --json
        {with(games, {"--difficulty", "1", "--trace"}), "--trace goes with --deals"},
        {with(trace, {"--json"}), "--json goes with --games"},
        // --screenshots
        {with(trace, {"--screenshots"}), "--screenshots needs"},
        {with(trace, {"--screenshots", f + "shots"}), "--screenshots goes with --mode scene"},
        {with(trace, {"--mode", "fast", "--screenshots", f + "shots"}), "--screenshots goes with --mode scene"},
        {with(trace, {"--mode", "scene", "--screenshots", f + "a-file/shots"}),
         "cannot make the folder \"" + f + "a-file/shots\"", false},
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

// ---- the program against a hostile world: output that cannot be written, a deal file that
// never ends a line, a seed at the edge, a picture folder that fills or has no fonts to draw
// with. Each gets its status and one message, and no picture is left cut or unfinished.

/// Runs tarneeb-sim, through `/bin/sh -c wrapper` when a wrapper is given ("$0" the program).
program::ProgramRun RunSimProgram(const std::vector<std::string>& args, const std::string& wrapper = "",
                                  const std::string& stdoutFile = "") {
    std::vector<std::string> argv;
    if (!wrapper.empty()) argv = {"/bin/sh", "-c", wrapper};
    argv.push_back(TARNEEB_SIM_EXECUTABLE);
    argv.insert(argv.end(), args.begin(), args.end());
    return program::RunProgram(argv, program::Environment({}), {}, stdoutFile);
}

/// The one-message rule for a run as a program.
void ExpectOneSimMessage(const program::ProgramRun& run, int status, const std::string& names) {
    ASSERT_FALSE(run.hung) << program::Readable(run.err);
    EXPECT_EQ(run.signal, 0) << program::Readable(run.err);
    EXPECT_EQ(run.status, status) << program::Readable(run.err);
    ASSERT_EQ(run.err.rfind("tarneeb-sim: ", 0), 0u) << program::Readable(run.err);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line:\n" << program::Readable(run.err);
    EXPECT_FALSE(program::HasControlCharacters(run.err)) << program::Readable(run.err);
    EXPECT_NE(run.err.find(names), std::string::npos) << "does not say " << names << ": " << program::Readable(run.err);
}

TEST(SimProgram, OutputThatCannotBeWrittenIsTold) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--deals", TARNEEB_FUZZ_DIR "/../tools/deals/thirty-rounds.txt", "--trace", "--difficulty", "1"},
             {"--games", "2", "--difficulty", "1", "--seed", "3", "--json"},
             {"--games", "2", "--difficulty", "0", "--seed", "3"},
         }) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        ExpectOneSimMessage(RunSimProgram(args, "", "/dev/full"), 4, "the output could not be written whole");
    }
}

TEST(SimProgram, ADealFileThatNeverEndsALineIsRefusedAtItsBound) {
    ExpectOneSimMessage(RunSimProgram({"--deals", "/dev/zero", "--trace", "--difficulty", "1"}), 2,
                        "/dev/zero:1: the line is longer than 4096 bytes");
}

TEST(SimProgram, TheLargestSeedPlaysItsGamesWithoutOverflow) {
    const program::ProgramRun run = RunSimProgram({"--games", "2", "--difficulty", "1", "--seed", "2147483647"});
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, 0) << program::Readable(run.err);
    EXPECT_EQ(run.err, "") << "a sanitizer's report, or a message";
    EXPECT_NE(run.out.find("seed 2147483647"), std::string::npos) << run.out;
}

/// The pictures in `folder`: every name, and whether each .png is a whole PNG.
std::vector<std::string> PicturesIn(const std::string& folder, bool& allWhole) {
    std::vector<std::string> names;
    allWhole = true;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
        const std::string png = Slurp(entry.path().string());
        static const std::string kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        allWhole = allWhole && png.rfind("\x89PNG", 0) == 0 && png.size() > kEnd.size() &&
                   png.compare(png.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A disk that fills while the pictures are written (a limit on a file's size, the signal for it
// ignored): status 4, one message, and only whole pictures in the folder.
TEST(SimProgram, APictureCutShortIsToldAndNotLeftBehind) {
    MakeFiles();
    const std::string shots = Folder() + "full-disk-" + std::to_string(::getpid());
    std::filesystem::remove_all(shots);
    const program::ProgramRun run =
        RunSimProgram({"--deals", Folder() + "one-round.txt", "--trace", "--difficulty", "1", "--mode", "scene",
                       "--screenshots", shots},
                      "ulimit -f 64; trap '' XFSZ; exec \"$0\" \"$@\"");
    ExpectOneSimMessage(run, 4, "the picture could not be written whole to \"" + shots + "/");
    bool whole = false;
    const std::vector<std::string> left = PicturesIn(shots, whole);
    EXPECT_TRUE(whole) << "a cut picture is left";
    for (const std::string& name : left) EXPECT_EQ(name.find(".unfinished"), std::string::npos) << name;
    std::filesystem::remove_all(shots);
}

// Without the fonts (hidden in a mount namespace of the test's own) the run is refused before
// it plays, with one message, and the folder it would have made is not left behind.
TEST(SimProgram, WithoutTheFontsNoPictureFolderIsLeftBehind) {
    const std::string hide = "mount -t tmpfs none /usr/share/fonts/truetype/dejavu";
    if (program::RunProgram({"/usr/bin/unshare", "-r", "-m", "/bin/sh", "-c", hide}, program::Environment({})).status !=
        0)
        GTEST_SKIP() << "no mount namespace for the test here";
    MakeFiles();
    const std::string shots = Folder() + "no-fonts-" + std::to_string(::getpid());
    std::filesystem::remove_all(shots);
    std::vector<std::string> argv = {"/usr/bin/unshare", "-r", "-m", "/bin/sh", "-c", hide + " && exec \"$0\" \"$@\"",
                                     TARNEEB_SIM_EXECUTABLE};
    for (const char* a : {"--trace", "--difficulty", "1", "--mode", "scene", "--screenshots"}) argv.push_back(a);
    argv.push_back(shots + "/inner");
    argv.push_back("--deals");
    argv.push_back(Folder() + "one-round.txt");
    const program::ProgramRun run = program::RunProgram(argv, program::Environment({}));
    ExpectOneSimMessage(run, 4, "fonts-dejavu-core");
    EXPECT_EQ(run.out, "") << "nothing was played";
    EXPECT_FALSE(std::filesystem::exists(shots)) << "the folder made for the pictures was left behind";
}

// A folder nobody may write into (which stops only someone who is not root) is refused before play.
TEST(SimProgram, AFolderThatTakesNoFileIsRefusedBeforePlay) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    MakeFiles();
    const std::string folder = Folder() + "read-only-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const program::ProgramRun run = RunSimProgram({"--deals", Folder() + "one-round.txt", "--trace", "--difficulty",
                                                   "1", "--mode", "scene", "--screenshots", folder});
    ExpectOneSimMessage(run, 2, "Permission denied");
    EXPECT_EQ(run.out, "") << "nothing was played";
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
}

}  // namespace
