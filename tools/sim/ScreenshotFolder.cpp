/*
 * Tests a picture folder by use before a game starts: Prepare notes which folders are missing,
 * creates them, tries a file and the fonts, and sends each failure through Fail, which undoes the
 * creation.
 */
#include "ScreenshotFolder.h"

#include <algorithm>
#include <system_error>

#include "platform/MessageText.h"
#include "platform/headless/PictureFile.h"
#include "platform/sdl/FontSet.h"

namespace fs = std::filesystem;

std::string ScreenshotFolder::Prepare() {
    std::error_code error;
    // Climbs from the full path to the nearest ancestor that exists; a root is its own parent, so
    // the break ends the climb there.
    for (fs::path p = path_; !p.empty() && !fs::exists(fs::symlink_status(p, error)); p = p.parent_path()) {
        made_.push_back(p);
        if (p == p.parent_path()) break;
    }
    std::reverse(made_.begin(), made_.end());
    fs::create_directories(path_, error);
    if (error || !fs::is_directory(path_, error))
        return Fail("cannot make the folder " + MessageText::Quoted(path_) + ": " +
                        (error ? error.message() : std::string("that is not a folder")),
                    2);
    // The first picture's own check, made now: the folder takes a file.
    if (std::string message = PictureFile((fs::path(path_) / "deal.png").string()).Prepare(); !message.empty())
        return Fail(std::move(message), 2);  // (the file it made is gone with it)
    try {
        const FontSet fonts;
    } catch (const FontSet::Unavailable& e) {
        return Fail(std::string("the pictures cannot be drawn: ") + e.what(), 4);
    }
    return {};
}

std::string ScreenshotFolder::Fail(std::string message, int status) {
    failureStatus_ = status;
    std::error_code ignored;
    // Innermost first, since remove refuses a folder that still holds something.
    for (auto p = made_.rbegin(); p != made_.rend(); ++p) fs::remove(*p, ignored);  // empty ones only
    made_.clear();
    return message;
}
