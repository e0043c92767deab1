/*
 * Keeps small whole files in one folder through direct POSIX calls. A write fills a temporary
 * file, syncs it, renames it over the target and then syncs the folder; reading checks kind and
 * size before it opens anything. Temporaries carry the writer's process number, which is how the
 * leftover cleanup tells an abandoned one from one still being written. Failures come back as
 * text, and two process-wide hooks let outside code act before the rename and after a change.
 */
#include "DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace {

// The hook lives inside the function, so it is constructed on first use and can be installed even
// while other statics are still being initialised. The setter assigns through the returned
// reference.
DataFolder::AfterWrite& afterWrite() {
    static DataFolder::AfterWrite hook;
    return hook;
}

std::function<void()>& beforeRename() {
    static std::function<void()> hook;
    return hook;
}

std::string Why(int error) { return std::strerror(error); }

// Makes `path` and any missing parent, each new one with mode 0700. Empty on success.
std::string MakeFolders(const std::string& path) {
    // Recursion climbs until it meets a path that exists, then folders are made on the way back
    // down: for /a/b/c with only /a present, b is made first, then c. The slash > 0 test ends the
    // climb at the root.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? std::string() : path + " is not a folder";
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (std::string error = MakeFolders(path.substr(0, slash)); !error.empty()) return error;
    }
    // EEXIST is accepted because another process may make the same folder between the stat and
    // this call.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return "cannot make " + path + ": " + Why(errno);
    return {};
}

// One write may take only part of the text: if 4 of 10 bytes go out, the remaining 6 are offered
// next time round. A call interrupted by a signal is repeated; on false, errno still holds the
// cause.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Brings the folder's entries (a file renamed into it or removed from it) to the disk; a folder
// that cannot be opened is left to the system's own timing.
void SyncFolder(const std::string& path) {
    if (const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Whether the process that named a temporary "<name>.tmp-<pid>-<n>" (`rest` is "<pid>-<n>")
// may still be writing it: another copy of the game playing on the same data folder. A name
// without a process number is nobody's.
bool WriterMayBeRunning(std::string_view rest) {
    // Reads "123-4" as process 123. At most nine digits are taken, so the number fits a 32-bit
    // pid; a tenth digit stands where the dash must be and gives false. Zero is refused because
    // kill would take it as the caller's own process group.
    pid_t pid = 0;
    std::size_t digits = 0;
    for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 9; ++digits)
        pid = pid * 10 + (rest[digits] - '0');
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-' || pid <= 0) return false;
    // Signal 0 sends nothing and only tests that the process exists. EPERM means it does exist but
    // belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The temporaries of "<name>" are "<name>.tmp-<pid>-<n>".
std::string TemporaryPrefix(std::string_view name) { return std::string(name) + ".tmp-"; }

}  // namespace

std::string DataFolder::DefaultPath(const Lookup& environment) {
    const auto get = [&](const char* name) -> std::string {
        const char* v = environment ? environment(name) : nullptr;
        return v ? std::string(v) : std::string();
    };
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules ask.
    if (const std::string xdg = get("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/tarneeb";
    if (const std::string home = get("HOME"); !home.empty()) return home + "/.local/share/tarneeb";
    return {};
}

// Trailing slashes are dropped, so "/data//" becomes "/data", while a lone "/" stays as it is. An
// empty path stays empty, which is what kept() tests.
DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

std::string DataFolder::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

DataFolder::Contents DataFolder::Read(std::string_view name) const {
    Contents c;
    if (!kept()) return c;
    const std::string file = PathOf(name);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return c;
        c.state = Contents::State::Unreadable;
        c.problem = "cannot be read: " + Why(errno);
        return c;
    }
    // From here on every early return reports Unreadable with its problem; only the end of the
    // function turns the state to Read.
    c.state = Contents::State::Unreadable;
    if (S_ISDIR(st.st_mode)) {
        c.problem = "is a folder, not a file";
        return c;
    }
    // Tested before opening, since opening a named pipe for reading would block until a writer
    // came.
    if (!S_ISREG(st.st_mode)) {
        c.problem = "is not a plain file";
        return c;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        c.problem = "is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
        return c;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        c.problem = "cannot be read: " + Why(errno);
        return c;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            c.problem = "cannot be read: " + Why(errno);
            ::close(fd);
            return c;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The size is checked again while reading because the file may have grown since the stat.
        // Exactly kMaxFileBytes is still accepted.
        if (text.size() > kMaxFileBytes) {
            c.problem = "is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
            ::close(fd);
            return c;
        }
    }
    ::close(fd);
    c.state = Contents::State::Read;
    c.text = std::move(text);
    return c;
}

std::string DataFolder::Write(std::string_view name, std::string_view text) const {
    if (!kept()) return "there is no data folder";
    if (std::string error = MakeFolders(path_); !error.empty()) return error;
    static unsigned counter = 0;
    const std::string file = PathOf(name);
    const std::string temporary =
        PathOf(TemporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // The process number and counter make the name unique to this write, and O_EXCL makes the open
    // fail rather than reuse an existing file. It must lie in the same folder because rename
    // cannot cross file systems.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write in " + path_ + ": " + Why(errno);
    // The contents must be on the disk before the rename; otherwise a power cut could leave the
    // new name on an incomplete file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno. A failed close counts as a failed write too,
    // and its own errno is reported only when the writing itself succeeded.
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return "cannot write " + file + ": " + Why(error);
    }
    if (beforeRename()) beforeRename()();
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return "cannot replace " + file + ": " + Why(error);
    }
    // The rename itself reaches the disk with the folder's entry.
    SyncFolder(path_);
    if (afterWrite()) afterWrite()(file);
    return {};
}

std::string DataFolder::MoveAside(std::string_view name, std::string& problem) const {
    problem.clear();
    if (!kept()) {
        problem = "there is no data folder";
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(name) + ".bad-" + stamp;
    // The first try is the plain stamped name, then "-2" up to "-999", so several files moved
    // aside within one second each get their own name.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(PathOf(aside).c_str(), &st) == 0) continue;  // an earlier one: never over it
        if (::rename(PathOf(name).c_str(), PathOf(aside).c_str()) != 0) {
            problem = Why(errno);
            return {};
        }
        if (afterWrite()) afterWrite()(PathOf(aside));
        return aside;
    }
    problem = "too many files moved aside already";
    return {};
}

std::string DataFolder::Remove(std::string_view name) const {
    if (!kept()) return {};
    const std::string file = PathOf(name);
    if (::unlink(file.c_str()) != 0) {
        // A file that is already gone counts as success, but returns before the sync and the hook
        // because nothing changed.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return "cannot remove " + file + ": " + Why(errno);
    }
    SyncFolder(path_);
    if (afterWrite()) afterWrite()(file);
    return {};
}

void DataFolder::RemoveLeftovers(std::string_view name) const {
    if (!kept()) return;
    DIR* dir = ::opendir(path_.c_str());
    if (!dir) return;
    const std::string prefix = TemporaryPrefix(name);
    // The closing dash matters: process 12 looks for ".tmp-12-", which does not match a temporary
    // of process 123.
    const std::string mine = prefix + std::to_string(::getpid()) + "-";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.substr(0, prefix.size()) != prefix) continue;
        if (entryName.substr(0, mine.size()) == mine) continue;  // this run's own, being written
        // Another game on the same folder, between writing its temporary and renaming it.
        if (WriterMayBeRunning(entryName.substr(prefix.size()))) continue;
        ::unlink(PathOf(entryName).c_str());
    }
    ::closedir(dir);
}

void DataFolder::SetAfterWrite(AfterWrite hook) { afterWrite() = std::move(hook); }

void DataFolder::SetBeforeRenameForTests(std::function<void()> hook) { beforeRename() = std::move(hook); }
