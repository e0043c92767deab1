/*
 * Splits numbered pieces among forked children and gathers their results by piece number. With one
 * job a plain loop in the caller plays them all; otherwise each child writes "piece, space,
 * result, newline" to its own pipe, and the parent polls the pipes until none is open. It then
 * reaps the children and settles on one error, so lines may be partly empty whenever the error is
 * set.
 */
#include "Workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

// A pipe may take only part of the text, so this goes on with the remainder; an interrupted write
// is repeated, and other failures give false.
bool WriteAll(int fd, const std::string& text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, at, left);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    return true;
}

/// The child's whole life: its share of the pieces, one line each, then _exit.
[[noreturn]] void Work(int worker, int jobs, int count, int fd, const std::function<std::string(int)>& play) {
    int status = 0;
    try {
        // With count 10 and jobs 3, worker 1 plays pieces 1, 4 and 7: the shares never overlap and
        // together cover every piece.
        for (int i = worker; i < count; i += jobs)
            if (!WriteAll(fd, std::to_string(i) + ' ' + play(i) + '\n')) {
                status = 3;
                break;
            }
    } catch (const std::exception& e) {
        const std::string line = std::string("tarneeb-sim: a worker stopped: ") + e.what() + "\n";
        WriteAll(STDERR_FILENO, line);
        status = 1;
    }
    ::close(fd);
    ::_exit(status);
}

}  // namespace

WorkerResults RunOnWorkers(int count, int jobs, const std::function<std::string(int)>& play,
                           const std::function<void(int)>& done) {
    WorkerResults results;
    results.lines.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count <= 0) return results;
    if (jobs > count) jobs = count;
    if (jobs <= 1) {
        for (int i = 0; i < count; ++i) {
            results.lines[static_cast<std::size_t>(i)] = play(i);
            if (done) done(i + 1);
        }
        return results;
    }

    // Fork copies unflushed stream buffers; emptying them first leaves a child no pending output
    // of the parent's.
    std::cout.flush();
    std::cerr.flush();
    struct Child {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Child> children(static_cast<std::size_t>(jobs));
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            results.error = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            results.error = std::string("cannot start a worker process: ") + std::strerror(errno);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The pipes of the workers forked before this one belong to the parent.
            for (int k = 0; k < w; ++k) ::close(children[static_cast<std::size_t>(k)].fd);
            Work(w, jobs, count, fds[1], play);
        }
        ::close(fds[1]);
        // The parent's write end is closed before the next fork, so no later worker inherits it
        // and this child's exit brings end of file here.
        children[static_cast<std::size_t>(w)] = {pid, fds[0], {}};
    }

    std::vector<bool> have(static_cast<std::size_t>(count), false);
    int finished = 0;
    std::string garbled;
    for (;;) {
        std::vector<pollfd> open;
        std::vector<std::size_t> whose;
        for (std::size_t c = 0; c < children.size(); ++c)
            if (children[c].fd >= 0) {
                open.push_back({children[c].fd, POLLIN, 0});
                whose.push_back(c);
            }
        if (open.empty()) break;
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            results.error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            break;
        }
        for (std::size_t k = 0; k < open.size(); ++k) {
            // A hang-up sets revents too; once the pipe is drained, read returns 0 and the pipe
            // drops out of the next poll.
            if (open[k].revents == 0) continue;
            Child& child = children[whose[k]];
            char buffer[65536];
            const ssize_t got = ::read(child.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ::close(child.fd);
                child.fd = -1;
                continue;
            }
            child.pending.append(buffer, static_cast<std::size_t>(got));
            std::size_t start = 0;
            // Reads need not end at a line's end: from "4 ab\n7 c" piece 4 gets "ab", and "7 c"
            // stays pending for the next read.
            for (std::size_t nl; (nl = child.pending.find('\n', start)) != std::string::npos; start = nl + 1) {
                const std::string line = child.pending.substr(start, nl - start);
                const std::size_t space = line.find(' ');
                const long piece = space == std::string::npos ? -1 : std::strtol(line.c_str(), nullptr, 10);
                // A line without a space counts as piece -1; an out-of-range or repeated number is
                // refused too, so the first result stays and finished counts distinct pieces.
                if (piece < 0 || piece >= count || have[static_cast<std::size_t>(piece)]) {
                    if (garbled.empty()) garbled = line.substr(0, 40);
                    continue;
                }
                have[static_cast<std::size_t>(piece)] = true;
                results.lines[static_cast<std::size_t>(piece)] = line.substr(space + 1);
                ++finished;
                if (done) done(finished);
            }
            child.pending.erase(0, start);
        }
    }

    std::string stopped;
    for (Child& child : children) {
        // A pid of -1 means this worker was never forked, and waitpid would take -1 as any child.
        if (child.pid < 0) continue;
        if (child.fd >= 0) ::close(child.fd);
        // After a parent-side error the remaining work is pointless; ending it keeps waitpid from
        // waiting until it is played out.
        if (!results.error.empty()) ::kill(child.pid, SIGTERM);
        int status = 0;
        while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
        if (stopped.empty() && WIFSIGNALED(status))
            stopped = "a worker process was stopped by signal " + std::to_string(WTERMSIG(status));
        else if (stopped.empty() && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            stopped = "a worker process ended with status " + std::to_string(WEXITSTATUS(status));
    }
    // The earliest cause wins: a parent failure, then a worker's bad end, then an unreadable line,
    // and last a bare count of missing results.
    if (results.error.empty() && !stopped.empty()) results.error = stopped;
    if (results.error.empty() && !garbled.empty()) results.error = "a worker sent an unreadable result";
    if (results.error.empty() && finished < count)
        results.error = std::to_string(count - finished) + " of " + std::to_string(count) + " results never came back";
    return results;
}
