// PageOptions: what the page's address asks of the game, read once at start-up by the web main:
//   scene=start|menu|game   the scene to open (default start)
//   clock=K                 test only: the game clock runs K times faster, K a whole number
//                           from 1 to 50 (default 1)
// Anything else in the address is left alone. A value outside these is not used: the default
// stands and the reason is kept for one line in the console.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PageOptions {
    std::string scene = "start";
    int clock = 1;
    /// One line for each value that was not used.
    std::vector<std::string> refused;

    /// Reads the query part of a page address ("?a=1&b=2", the '?' optional; percent escapes
    /// and '+' are decoded). The last of a repeated name counts.
    static PageOptions FromQuery(std::string_view query);
};
