// Device: the phone-side services the game asks for: switching off screen sleep, opening a
// link with the system, quitting, telling iOS from other platforms. Touches, the mouse and the
// back key come through Engine::input(). A backend (the SDL window, or the headless one)
// supplies what the platform does; without one the requests are only recorded.
#pragma once

#include <string>
#include <string_view>

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void SetScreenSleepEnabled(bool enabled) = 0;
    /// Opens a link that Device has already checked.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool IsIOS() const = 0;
};

class Device {
public:
    /// Installs the platform's backend (not owned; null removes it). The app and the headless
    /// runner install theirs at start-up and remove it before it goes.
    static void SetBackend(DeviceBackend* backend);

    /// Remembers the wish (screen sleep starts enabled) and passes it to the backend.
    static void SetScreenSleepEnabled(bool enabled);
    static bool screenSleepEnabled();
    /// Opens a well-formed http or https link with the system, never through a shell. Anything
    /// else is refused and logged as an error (control characters escaped). Without a backend
    /// the link is only written to the debug log. Returns whether the link was handed on.
    static bool OpenURL(std::string_view url);
    /// Quits the app at the end of the frame (Engine::Quit).
    static void Quit();
    /// False without a backend.
    static bool IsIOS();
    /// The engine's smoothed frame duration, seconds.
    static double SmoothedFrameDuration();
};
