// ProgramRun: runs one of our programs (tarneeb, tarneeb-sim) as a process of its own, with an
// environment of the test's making, and collects its status and both outputs through pipes as
// they come. The program tests of this folder share it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace program {

/// A run that has not ended by then is taken as hung (a guard, far above a run's length).
constexpr auto kHung = std::chrono::seconds(120);

/// A variable for the program: set to a value, or unset (nullopt).
using Variable = std::pair<std::string, std::optional<std::string>>;

struct ProgramRun {
    bool hung = false;
    int status = -1;  ///< the exit status; -1 when the program did not exit (a crash)
    int signal = 0;   ///< the signal that ended it, if one did
    std::string out, err;
};

/// A data folder home of this test process's own, removed when the process ends: a test run
/// never reads, writes or replaces the saved game, settings or statistics of whoever runs it.
inline const std::string& OwnDataHome() {
    struct Folder {
        std::string path;
        Folder() {
            char name[] = "/tmp/tarneeb-test-data-XXXXXX";
            if (::mkdtemp(name)) path = name;
        }
        ~Folder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

/// This process's environment without the game's three settings (the cases give those), with
/// LeakSanitizer told of what a system library keeps, with the data folder in a folder of the
/// test's own unless `changes` name HOME or XDG_DATA_HOME, and with `changes` made.
inline std::vector<std::string> Environment(const std::vector<Variable>& changes) {
    std::vector<std::string> env;
    bool homeGiven = false;
    for (const Variable& v : changes) homeGiven = homeGiven || v.first == "HOME" || v.first == "XDG_DATA_HOME";
    std::string leaks = "LSAN_OPTIONS=print_suppressions=0:suppressions=" TARNEEB_FUZZ_DIR "/system-leaks.supp";
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name.rfind("TARNEEB_", 0) == 0) continue;
        if (name == "LSAN_OPTIONS") {
            leaks = entry + ":print_suppressions=0:suppressions=" TARNEEB_FUZZ_DIR "/system-leaks.supp";
            continue;
        }
        bool changed = !homeGiven && name == "XDG_DATA_HOME";
        for (const Variable& v : changes) changed = changed || v.first == name;
        if (!changed) env.push_back(entry);
    }
    env.push_back(leaks);
    if (!homeGiven && !OwnDataHome().empty()) env.push_back("XDG_DATA_HOME=" + OwnDataHome());
    for (const Variable& v : changes)
        if (v.second) env.push_back(v.first + "=" + *v.second);
    return env;
}

/// Called while the program runs, whenever it has written something and at least every tenth
/// of a second, with its process id and what it has written on standard error so far; returns
/// true once it has done what it was for.
using WhileRunning = std::function<bool(pid_t, const std::string& err)>;

/// Runs `argv` (the program first) with `env`; its output through pipes, read as it comes. A
/// `stdoutFile` other than empty is opened as the program's standard output instead of a pipe.
inline ProgramRun RunProgram(std::vector<std::string> argv, const std::vector<std::string>& env,
                             WhileRunning whileRunning = {}, const std::string& stdoutFile = "") {
    ProgramRun run;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        run.err = "no pipe";
        return run;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (stdoutFile.empty())
        posix_spawn_file_actions_adddup2(&files, outPipe[1], 1);
    else
        posix_spawn_file_actions_addopen(&files, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, errPipe[1], 2);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args, vars;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    for (std::string& v : envCopy) vars.push_back(v.data());
    vars.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), vars.data());
    posix_spawn_file_actions_destroy(&files);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        run.err = std::string("could not start ") + args[0] + ": " + std::strerror(spawned);
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + kHung;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    int reading = 2;
    while (reading > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.hung = true;
            break;
        }
        const int wait = whileRunning ? std::min<int>(100, static_cast<int>(left.count())) : static_cast<int>(left.count());
        if (::poll(fds, 2, wait) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                if (into[i]->size() < (1u << 20)) into[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --reading;
            }
        }
        if (whileRunning && whileRunning(pid, run.err)) whileRunning = {};
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    if (run.hung) ::kill(pid, SIGKILL);
    int wait = 0;
    while (::waitpid(pid, &wait, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(wait)) run.status = WEXITSTATUS(wait);
    if (WIFSIGNALED(wait)) run.signal = WTERMSIG(wait);
    return run;
}

/// Every control character written as \xNN (C1 too), for the failure messages; a line's end
/// also ends the line when `lines`.
inline std::string Readable(const std::string& text, bool lines = true) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        const bool c1 = u == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (u < 0x20 || u == 0x7F || c1) {
            char escaped[16];
            if (c1)
                std::snprintf(escaped, sizeof escaped, "\\xC2\\x%02X", static_cast<unsigned char>(text[++i]));
            else
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(u));
            out += escaped;
            if (lines && u == '\n') out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

/// Whether `text` holds a control character other than the ends of its lines (C1 too).
inline bool HasControlCharacters(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        const bool c1 = u == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if ((u < 0x20 && u != '\n') || u == 0x7F || c1) return true;
    }
    return false;
}

}  // namespace program
