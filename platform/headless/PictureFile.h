// PictureFile: writes one PNG picture under a name asked for from outside, whole or not at all.
// Prepare() first makes sure the picture's folder takes a file (a bad name is told before
// anything is played, not after) by making the file the picture is written to first, next to
// it; Write() fills that file and renames it into place only when every byte is written, so a
// failed or cut write (a full disk) never leaves a broken picture under the asked name, nor
// takes away an earlier one. A link is followed, and kept; a device or a pipe (/dev/stdout) is
// written to as it is, and a failed write to it is told too.
//
// The unfinished file is removed when the PictureFile goes, and also when the process is ended
// by SIGINT, SIGTERM or SIGHUP while it is there: the signal's handler removes it and then ends
// the process as the signal would have (a signal the process ignores stays ignored).
// Messages are single lines with the name shown as MessageText::Quoted does.
#pragma once

#include <string>
#include <vector>

class PictureFile {
public:
    explicit PictureFile(std::string path);
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    ~PictureFile();

    /// Makes the file the picture is first written to; the message when there can be none.
    std::string Prepare();
    /// Writes `png` whole and puts it in place (Prepare first, if it was not called); the
    /// message when it is not written whole. The unfinished file is gone either way.
    std::string Write(const std::vector<unsigned char>& png);

    /// The name asked for.
    const std::string& path() const { return path_; }

private:
    void Discard();

    std::string path_;      ///< the name asked for
    std::string target_;    ///< the file it names, links followed
    std::string draft_;     ///< the file being written, removed unless it was put in place
    bool prepared_ = false;
    bool direct_ = false;   ///< a device or a pipe: written to as it is
    int slot_ = -1;         ///< where the signal handler finds draft_
};
