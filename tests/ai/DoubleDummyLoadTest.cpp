// The solver's library: opened at its first use, not as the program loads, and closed cleanly
// when a process that solved ends (opened late, its own teardown used to crash that exit).
#include "ai/DoubleDummy.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

bool IsOpen(const std::string& soname) {
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);  // a look counts as an open; give it back
    return handle != nullptr;
}

// The last set, nothing on the table: seat 0 leads the ace of clubs and takes it.
DoubleDummy::Position LastSet() {
    DoubleDummy::Position p;
    const int clubs = static_cast<int>(CardSigns::Clubs);
    int seat = 0;
    for (const int rank : {14, 2, 3, 4}) p.holdings[seat++][clubs] = static_cast<DoubleDummy::Holding>(1u << rank);
    return p;
}

// Runs in a fresh run of this test program (the threadsafe death-test style), where nothing has
// asked for the solver yet. Each fault ends it with a code of its own.
[[noreturn]] void OpenSolveOnTwoThreadsAndExit() {
    const std::string soname = DoubleDummy::LibraryName();
    if (soname.empty()) std::_Exit(2);
    if (IsOpen(soname)) std::_Exit(3);  // opened as the program loaded
    if (!DoubleDummy::Load().empty()) std::_Exit(4);
    if (!IsOpen(soname)) std::_Exit(5);
    int onWorker = -1;
    std::thread worker([&onWorker] { onWorker = DoubleDummy::SolveTricks(LastSet()); });
    worker.join();
    if (onWorker != 1 || DoubleDummy::SolveTricks(LastSet()) != 1) std::_Exit(6);
    std::exit(0);  // every exit handler runs, the library's teardown and the leak check included
}

TEST(DoubleDummyLoadTest, TheSolverOpensAtItsFirstUseAndAProcessThatSolvedEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenSolveOnTwoThreadsAndExit(), testing::ExitedWithCode(0), "");
}

}  // namespace
