#include "PictureFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/MessageText.h"

namespace {

// ---- the unfinished files a signal must not leave behind
//
// The handler may only use what is safe in a signal handler: it reads paths that were written
// whole before their slot was marked in use, unlinks them, and re-raises the signal with its
// default action.

constexpr int kSlots = 8;
char g_drafts[kSlots][PATH_MAX];
volatile sig_atomic_t g_inUse[kSlots];
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveDraftsAndEnd(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (g_inUse[i]) ::unlink(g_drafts[i]);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

void InstallHandlers() {
    static const bool installed = [] {
        for (const int signal : kSignals) {
            struct sigaction before {};
            if (::sigaction(signal, nullptr, &before) != 0) continue;
            if (before.sa_handler != SIG_DFL || (before.sa_flags & SA_SIGINFO)) continue;  // someone else's
            struct sigaction mine {};
            mine.sa_handler = RemoveDraftsAndEnd;
            sigemptyset(&mine.sa_mask);
            for (const int other : kSignals) sigaddset(&mine.sa_mask, other);
            mine.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &mine, nullptr);
        }
        return true;
    }();
    (void)installed;
}

/// A slot holding `path` for the signal handler, or -1 when the path does not fit or no slot is free.
int Remember(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    InstallHandlers();
    for (int i = 0; i < kSlots; ++i) {
        if (g_inUse[i]) continue;
        std::memcpy(g_drafts[i], path.c_str(), path.size() + 1);
        g_inUse[i] = 1;
        return i;
    }
    return -1;
}

void Forget(int slot) {
    if (slot >= 0) g_inUse[slot] = 0;
}

std::string Named(const std::string& path) { return MessageText::Quoted(path); }

/// Writes all of `data` to `fd`; 0, or the errno of the write that failed.
int WriteAll(int fd, const std::vector<unsigned char>& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

PictureFile::PictureFile(std::string path) : path_(std::move(path)) {}

PictureFile::~PictureFile() { Discard(); }

void PictureFile::Discard() {
    if (!draft_.empty()) ::unlink(draft_.c_str());
    Forget(slot_);
    slot_ = -1;
    draft_.clear();
}

std::string PictureFile::Prepare() {
    namespace fs = std::filesystem;
    Discard();
    prepared_ = true;
    direct_ = false;
    std::error_code error;
    const fs::file_status status = fs::status(path_, error);  // through links
    if (fs::is_directory(status)) return "the picture cannot be written to " + Named(path_) + ": that is a folder";
    if (fs::exists(status) && !fs::is_regular_file(status)) {  // a device or a pipe
        direct_ = true;
        return {};
    }
    fs::path target = path_;  // a link is followed to the file it names, also when that is not there yet
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    target_ = target.string();
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    int failure = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string draft = (folder / (".tarneeb-picture-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(attempt) + ".unfinished"))
                                      .string();
        const int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            draft_ = draft;
            slot_ = Remember(draft_);
            ::close(fd);
            return {};
        }
        failure = errno;
        if (failure != EEXIST) break;
    }
    return "the picture cannot be written to " + Named(path_) + ": " + std::strerror(failure);
}

std::string PictureFile::Write(const std::vector<unsigned char>& png) {
    if (!prepared_ || (!direct_ && draft_.empty())) {
        if (std::string error = Prepare(); !error.empty()) return error;
    }
    prepared_ = false;  // a second picture under the same name prepares afresh
    const std::string& into = direct_ ? path_ : draft_;
    const int fd = ::open(into.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        const int failure = errno;
        Discard();
        return "the picture could not be written to " + Named(path_) + ": " + std::strerror(failure);
    }
    int failure = WriteAll(fd, png);
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        Discard();
        return "the picture could not be written whole to " + Named(path_) + ": " + std::strerror(failure);
    }
    if (direct_) return {};
    if (std::rename(draft_.c_str(), target_.c_str()) != 0) {
        failure = errno;
        Discard();
        return "the picture could not be written to " + Named(path_) + ": " + std::strerror(failure);
    }
    Forget(slot_);
    slot_ = -1;
    draft_.clear();
    return {};
}
