// XServer: a private virtual X server (Xvfb) for one test: started on a free display number,
// ready once it says so (-displayfd), ended with the test, and with the test process should
// that be killed. Also the two small shell helpers the real-window tests use.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { Stop(); }

    /// Whether `program` is an executable on PATH.
    static bool OnPath(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::stringstream dirs(path ? path : "/usr/bin:/bin");
        std::string dir;
        while (std::getline(dirs, dir, ':'))
            if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        return false;
    }

    /// Starts a server with one screen of `size` ("1280x720"); false with the reason in `error`.
    bool Start(const std::string& size, std::string& error) {
        for (int display = 140 + static_cast<int>(getpid() % 50), tries = 0; tries < 30; ++display, ++tries) {
            if (access(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), F_OK) == 0) continue;
            if (StartOn(display, size, error)) return true;
        }
        if (error.empty()) error = "no free X display found";
        return false;
    }
    /// ":N", once started.
    const std::string& display() const { return display_; }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    bool StartOn(int display, const std::string& size, std::string& error) {
        int ready[2];
        if (pipe(ready) != 0) {
            error = "pipe failed";
            return false;
        }
        // Appending in place: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
        std::string name = ":";
        name += std::to_string(display);
        const std::string fd = std::to_string(ready[1]);
        const std::string screen = size + "x24";
        // -noreset: the server does not reset when its last client leaves, so a test that closes
        // its window and opens another finds the display there (during a reset it refuses).
        const char* argv[] = {"Xvfb",       name.c_str(), "-screen", "0",         screen.c_str(), "-nolisten",
                              "tcp",        "-noreset",   "-displayfd", fd.c_str(), nullptr};
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server ends with the test process
            if (getppid() != parent) _exit(1);
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execvp("Xvfb", const_cast<char**>(argv));
            _exit(127);
        }
        close(ready[1]);
        if (pid_ < 0) {
            close(ready[0]);
            pid_ = -1;
            error = "Xvfb could not be started";
            return false;
        }
        std::string said;
        pollfd wait{ready[0], POLLIN, 0};
        while (said.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[32];
            const ssize_t n = read(ready[0], buffer, sizeof buffer);
            if (n <= 0) break;  // it exited: the display was taken after all
            said.append(buffer, static_cast<std::size_t>(n));
        }
        close(ready[0]);
        if (said.find('\n') == std::string::npos) {
            error = "Xvfb " + name + " did not become ready";
            Stop();
            return false;
        }
        display_ = name;
        return true;
    }

    pid_t pid_ = -1;
    std::string display_;
};

/// Runs a shell command; its exit status.
inline int Shell(const std::string& command) { return std::system(command.c_str()); }

/// Runs `program` with the words of `args` (split at spaces), without a shell, and waits for
/// it; its exit status, or -1. Spawning is much cheaper than the shell's fork of a large test
/// process, which matters for the thousands of xdotool calls of a game.
inline int Run(const std::string& program, const std::string& args) {
    std::vector<std::string> words{program};
    std::stringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs a shell command and returns what it printed (empty when it failed).
inline std::string ShellOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    return out;
}
