// Workers: plays the numbered pieces of a simulator run (duplicate boards, tournament games) on
// several processes. The game keeps its state in process-wide statics (scores, the played
// cards, the round's suits, the shared generator, the bus), so two games cannot share one
// process at the same time; each worker is a child process of its own that plays every J-th
// piece from a fresh state and sends each result back as one line through a pipe. The parent
// collects them in piece order, so what it reports does not depend on the number of workers.
//
// Rules: fork before the run plays anything (a child gets only the forking thread, so no
// thread of the parent may be needed by the work); a child writes results only through the
// pipe and ends with _exit, so it never flushes or destroys what the parent owns.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct WorkerResults {
    std::vector<std::string> lines;  ///< the result of piece i at index i
    std::string error;               ///< empty when every piece came back
};

/// Runs `play(i)` for every i from 0 to count - 1 and returns the results by piece. One job runs
/// in this process; more fork that many workers (at most one per piece). A result is one line:
/// it may not hold a newline. `done` (may be empty) is told the number of pieces finished
/// after each one, in the parent.
WorkerResults RunOnWorkers(int count, int jobs, const std::function<std::string(int)>& play,
                           const std::function<void(int)>& done);
