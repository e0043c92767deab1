// DataFolder: the folder where what lasts between runs is kept (the settings, the statistics),
// one small file per purpose, and every file operation on it. The game's own files are read and
// written only through here: whole files, written atomically (a temporary file in the same folder,
// synced, then renamed over the old one), so an interrupted write leaves the old file or the new
// one, never a broken one. A file that cannot be used is moved aside under a name of its own,
// never over an earlier one. The folder is made (mode 0700) on the first write, not before.
// Owned by the game's store (shell/GameStore); nothing here logs: callers say what went wrong.
//
// In the browser the same files live in the page's persistent storage. What the web backend
// must do, and all it must do:
//   1. before the game reads anything, mount emscripten's IDBFS at the folder's path (Path()
//      of the store's folder, or the path it passes with --data-dir) and fill it from the
//      page's storage (FS.syncfs(true, ...)), waiting for that to finish;
//   2. install SetAfterWrite with a hook that copies the folder back to the page's storage
//      (FS.syncfs(false, ...)); it is called after every file written or moved aside.
// Nothing else changes: the reads, the atomic writes and the moving aside stay as they are.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class DataFolder {
public:
    /// Looks an environment variable up; null when it is not set.
    using Lookup = std::function<const char*(const char* name)>;
    /// A hook called with the full path of a file after it was written, moved aside or removed.
    using AfterWrite = std::function<void(const std::string& path)>;

    /// The largest file that is read; a larger one is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    /// What reading a file found.
    struct Contents {
        enum class State {
            Missing,     ///< there is no such file (or no folder at all): use the defaults
            Read,        ///< `text` holds the whole file
            Unreadable,  ///< it is there but cannot be read: `problem` says why
        };
        State state = State::Missing;
        std::string text;
        std::string problem;  ///< e.g. "is a directory", "cannot be read: Permission denied"
    };

    /// The data folder the game uses by default: $XDG_DATA_HOME/tarneeb when XDG_DATA_HOME is
    /// an absolute path, else $HOME/.local/share/tarneeb; empty when neither is set.
    static std::string DefaultPath(const Lookup& environment);

    /// A folder at `path`; an empty path keeps nothing (every read finds nothing, every write
    /// fails with a message).
    explicit DataFolder(std::string path = {});

    const std::string& path() const { return path_; }
    /// Whether there is a folder at all (a path was given).
    bool kept() const { return !path_.empty(); }
    /// The full path of the file `name` in the folder.
    std::string PathOf(std::string_view name) const;

    /// Reads the whole file `name`.
    Contents Read(std::string_view name) const;
    /// Replaces the file `name` with `text` atomically, making the folder first when it is not
    /// there. Returns empty on success, else what went wrong (the old file is then untouched).
    std::string Write(std::string_view name, std::string_view text) const;
    /// Moves the file (or whatever stands in its place) `name` aside, to
    /// "<name>.bad-<YYYYMMDD-HHMMSS>" in the same folder, with "-2", "-3"... added when that name
    /// is taken. Returns the new name (without the folder), or empty with `problem` set.
    std::string MoveAside(std::string_view name, std::string& problem) const;
    /// Removes the file `name` (a game that is over leaves no game to continue). Returns empty
    /// on success or when there was no such file, else what went wrong.
    std::string Remove(std::string_view name) const;
    /// Removes the temporaries of `name` that an interrupted write of an earlier run left; those
    /// of a process still running (another copy of the game on this folder) stay.
    void RemoveLeftovers(std::string_view name) const;

    /// Installs the hook called after every write and move (the web backend's); empty: none.
    static void SetAfterWrite(AfterWrite hook);
    /// Tests only: called after the temporary file is written and synced, before the rename,
    /// so that a test can stop the process there as a crash or a kill would.
    static void SetBeforeRenameForTests(std::function<void()> hook);

private:
    std::string path_;
};
