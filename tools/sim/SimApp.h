// SimApp: the tarneeb-sim command line. Two uses:
//   tarneeb-sim --deals FILE --difficulty D [--human S] [--mode fast] [--seed K] --trace
//       replays one game from the given deals and prints every decision, one event a line;
//   tarneeb-sim --games N --difficulty D [--human S] [--seed K] [--json]
//       plays N games on shuffled deals and prints each side's figures;
//   tarneeb-sim --duplicate --boards N --team-a A --team-b B [--seed K] [--jobs J] [--json]
//       plays the duplicate match of two strategies (Duplicate.h) and prints its figures.
// Exit status: 0 done; 1 a game broke a rule or got stuck; 2 bad arguments or deal file;
// 3 the deal file ran out before the game ended.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// Runs the simulator with `args` (without the program name); `progress` gets the progress
/// line of a tournament when it is a terminal.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progress = false);
