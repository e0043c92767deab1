// RealProgram: what the tests of the app in a real window under a private Xvfb share: the tools
// they need (Xvfb, xdotool, ImageMagick's import), the fixture that starts the X server, the
// screen's pictures of the window, and the `tarneeb` program itself in a process of its own
// (its error output read line by line), the window's place on the screen and where a point of
// the table's world lands in it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EnvOverride.h"
#include "platform/Camera.h"
#include "platform/Vector3.h"
#include "tests/support/XServer.h"

inline std::string MissingTool() {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!XServer::OnPath(tool)) return tool;
    return {};
}

inline std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("TARNEEB_SHOTS_DIR");
    return (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + "window-" + name + ".png";
}

/// The X screen's picture of the window's area, as a person sees it.
inline void Screenshot(const std::string& name, int x, int y, int w, int h) {
    const std::string file = ShotPath(name);
    const std::string crop =
        std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
    EXPECT_EQ(Shell("import -window root -crop " + crop + " +repage " + file), 0) << "no screenshot " << file;
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string tool = MissingTool(); !tool.empty())
            GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, imagemagick); "
                         << "the real-window tests need it";
        std::string error;
        ASSERT_TRUE(server.Start("1280x720", error)) << error;
        display = std::make_unique<EnvOverride>("DISPLAY", server.display());
        videoDriver = std::make_unique<EnvOverride>("SDL_VIDEODRIVER", "x11");
        audioDriver = std::make_unique<EnvOverride>("SDL_AUDIODRIVER", "dummy");
    }

    XServer server;
    std::unique_ptr<EnvOverride> display, videoDriver, audioDriver;
};

// The `tarneeb` program in its own process, its error output read line by line.
class Program {
public:
    Program(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
        int err[2];
        if (pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> argv{TARNEEB_EXECUTABLE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> av, ev;
        for (auto& a : argv) av.push_back(a.data());
        av.push_back(nullptr);
        // This process's environment, with the given NAME=value entries in place of their own; the
        // settings and statistics the game keeps go to a folder of the test's own, never the
        // player's.
        std::vector<std::string> env = environment;
        if (std::string folder = "/tmp/tarneeb-window-XXXXXX"; ::mkdtemp(folder.data())) {
            dataFolder_ = folder;
            env.push_back("XDG_DATA_HOME=" + folder);
        }
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string& mine : environment) replaced = replaced || mine.rfind(name, 0) == 0;
            if (!replaced) env.push_back(entry);
        }
        for (auto& e : env) ev.push_back(e.data());
        ev.push_back(nullptr);
        if (posix_spawn(&pid_, TARNEEB_EXECUTABLE, &actions, nullptr, av.data(), ev.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(err[1]);
        err_ = err[0];
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (err_ >= 0) close(err_);
        if (!dataFolder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dataFolder_, ec);
        }
    }
    bool started() const { return pid_ > 0; }
    const std::string& errors() const { return said_; }

    /// Reads its error output until a line equal to `line` has come (true), the program ended
    /// or `seconds` passed.
    bool WaitForLine(const std::string& line, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (HasLine(line)) return true;
            pollfd p{err_, POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char buffer[512];
                const ssize_t n = read(err_, buffer, sizeof buffer);
                if (n <= 0) return HasLine(line);
                said_.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return HasLine(line);
    }
    /// Waits up to `seconds` for it to end; its exit status, or -1 when it did not end normally.
    int Wait(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            int status = 0;
            WaitForLine("\x01", 0);  // keep its error output flowing
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                WaitForLine("\x01", 0);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }
    void Signal(int signal) {
        if (pid_ > 0) kill(pid_, signal);
    }

private:
    bool HasLine(const std::string& line) const {
        return said_.find(line + "\n") == 0 || said_.find("\n" + line + "\n") != std::string::npos;
    }

    pid_t pid_ = -1;
    int err_ = -1;
    std::string dataFolder_;  ///< XDG_DATA_HOME of the program: the test's own folder
    std::string said_;
};

// The screen point of a world point in a window of the given size.
inline void ScreenOfWorld(Vector3 world, int width, int height, int& x, int& y) {
    const Camera::Viewport v = Camera::LetterboxFor(width, height);
    x = static_cast<int>(v.x + (world.x / Camera::kViewWidth + 0.5f) * v.width);
    y = static_cast<int>(v.y + (0.5f - world.y / Camera::kViewHeight) * v.height);
}

// The window's place on the screen, from xdotool; waits for the window to be there unless `wait`
// is false.
inline bool WindowGeometry(int& x, int& y, int& w, int& h, bool wait = true) {
    const std::string out = ShellOutput(std::string("xdotool search ") + (wait ? "--sync " : "") +
                                        "--name '^Tarneeb$' getwindowgeometry --shell 2>/dev/null | head -n 5");
    const auto value = [&](const char* key) {
        const std::size_t at = out.find(std::string(key) + "=");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + std::string(key).size() + 1);
    };
    x = value("X"), y = value("Y"), w = value("WIDTH"), h = value("HEIGHT");
    return x >= 0 && y >= 0 && w > 0 && h > 0;
}

// The program under a sanitizer reports what the system's graphics driver keeps at exit; our
// own code's leaks are looked for by the tests in this process.
inline const std::vector<std::string> kChildEnvironment = {"ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=no-such-driver"};
