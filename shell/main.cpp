// The `tarneeb` program: the game in a window, or headless (see App, and --help).
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "App.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return App::Main(
        args, [](const char* name) { return std::getenv(name); }, std::cout, std::cerr);
}
