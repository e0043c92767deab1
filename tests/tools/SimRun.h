// SimRun: runs the simulator's command line in this process, as `tarneeb-sim` would, and hands
// back its status and what it printed; the game's static state is reset after each run.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/StaticState.h"
#include "tools/sim/SimApp.h"

struct SimRun {
    int status;
    std::string out, err;
};

inline SimRun Sim(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunSim(args, out, err);
    ResetStaticState();
    return {status, out.str(), err.str()};
}
