// tarneeb-sim: plays Tarneeb headless, for traces and tournaments (see SimApp.h).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "SimApp.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunSim(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
