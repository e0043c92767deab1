// ScreenshotFolder: the folder `tarneeb-sim --screenshots DIR` writes its pictures into, checked
// before the game is played, as `tarneeb --screenshot` checks its picture: made when it is not
// there, shown to take a file, and the fonts the pictures are drawn with opened once. When any of
// that fails, the folders it made are removed again, so a refused run leaves nothing behind.
// The pictures themselves are written whole or not at all (PictureFile).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ScreenshotFolder {
public:
    explicit ScreenshotFolder(std::string path) : path_(std::move(path)) {}

    /// Makes and checks the folder; the message (one line, the name escaped) when the pictures
    /// cannot be written there, else empty.
    std::string Prepare();
    /// After a failed Prepare: 2 when the folder will not do (an argument to change), 4 when
    /// the pictures cannot be drawn (no fonts).
    int failureStatus() const { return failureStatus_; }

private:
    std::string Fail(std::string message, int status);

    std::string path_;
    std::vector<std::filesystem::path> made_;  ///< the folders made here, the outermost first
    int failureStatus_ = 0;
};
