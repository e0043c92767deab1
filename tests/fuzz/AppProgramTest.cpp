// The `tarneeb` program as a player's terminal sees it, run as the program itself: a normal run
// prints nothing at all (the debug log and the push service's user id only with --verbose), and
// a run ended by a signal while the picture waits to be written leaves no unfinished picture
// behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program::Environment;
using program::ProgramRun;
using program::Readable;
using program::RunProgram;

ProgramRun RunGame(const std::vector<std::string>& args, program::WhileRunning whileRunning = {}) {
    std::vector<std::string> argv = {TARNEEB_APP_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, Environment({}), std::move(whileRunning));
}

struct QuietCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> shown;  ///< lines standard error must hold; none: it stays empty
};

void PrintTo(const QuietCase& c, std::ostream* out) {
    for (const std::string& a : c.args) *out << " " << a;
}

class AppQuietRun : public ::testing::TestWithParam<QuietCase> {};

TEST_P(AppQuietRun, PrintsOnlyWhatWasAskedFor) {
    const QuietCase& c = GetParam();
    const ProgramRun run = RunGame(c.args);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0) << Readable(run.err);
    EXPECT_EQ(run.out, "");
    if (c.shown.empty()) {
        EXPECT_EQ(run.err, "") << "a normal run prints nothing:\n" << Readable(run.err);
    }
    for (const std::string& line : c.shown)
        EXPECT_NE(run.err.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << Readable(run.err);
}

const std::vector<std::string> kStartToMenu = {"--headless", "--seconds", "4", "--push-app-id", "quiet-test"};
const std::vector<std::string> kGame = {"--headless", "--scene", "game", "--seconds", "8"};

std::vector<std::string> With(std::vector<std::string> args, const std::string& more) {
    args.push_back(more);
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, AppQuietRun,
    ::testing::Values(QuietCase{"StartAndMenu", kStartToMenu, {}},
                      QuietCase{"StartAndMenuQuiet", With(kStartToMenu, "--quiet"), {}},
                      QuietCase{"Game", kGame, {}},
                      QuietCase{"StartAndMenuVerbose",
                                With(kStartToMenu, "--verbose"),
                                {"scene start\n", "scene menu\n", " UserId: local-"}},
                      QuietCase{"GameVerbose", With(kGame, "--verbose"), {"scene game\n", "NEW GAME\n"}}),
    [](const ::testing::TestParamInfo<QuietCase>& p) { return std::string(p.param.name); });

// A run ended by a signal while its picture waits to be written (the file it is first written
// to is made before the game is played; the signal comes once the game is on) leaves nothing
// behind, and ends as the signal ends it.
class AppSignalled : public ::testing::TestWithParam<int> {};

TEST_P(AppSignalled, LeavesNoUnfinishedPicture) {
    const int signal = GetParam();
    const fs::path folder = fs::path(testing::TempDir()) /
                            ("tarneeb-app-signalled-" + std::to_string(::getpid()) + "-" + std::to_string(signal));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto unfinished = [&folder] {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored))
            if (entry.path().extension() == ".unfinished") return true;
        return false;
    };
    bool sent = false;
    const ProgramRun run =
        RunGame({"--headless", "--seconds", "100000", "--verbose", "--screenshot", (folder / "table.png").string()},
                [&](pid_t pid, const std::string& err) {
                    if (err.find("scene start\n") == std::string::npos || !unfinished()) return false;
                    sent = ::kill(pid, signal) == 0;
                    return true;
                });
    ASSERT_FALSE(run.hung) << Readable(run.err);
    ASSERT_TRUE(sent) << "the unfinished picture never appeared: " << Readable(run.err);
    EXPECT_EQ(run.signal, signal) << "status " << run.status << ": " << Readable(run.err);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{}) << "left behind";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EverySignal, AppSignalled, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& p) { return std::string(sigabbrev_np(p.param)); });

}  // namespace
