// HeadlessDevice: the device services without an operating system behind them. It records what
// the game asked for (links opened, screen sleep on or off) so tests and tools can check it.
// Whoever runs the headless engine owns it and installs it with Device::SetBackend.
#pragma once

#include <string>
#include <vector>

#include "platform/Device.h"

class HeadlessDevice : public DeviceBackend {
public:
    void SetScreenSleepEnabled(bool enabled) override { screenSleepEnabled_ = enabled; }
    /// Records the link; it counts as opened.
    bool OpenURL(const std::string& url) override {
        openedLinks_.push_back(url);
        return true;
    }
    bool IsIOS() const override { return ios_; }

    /// Whether the screen may sleep (true until the game switches it off).
    bool screenSleepEnabled() const { return screenSleepEnabled_; }
    /// Every link handed on, in order.
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    /// Makes the device claim to be iOS, to run the game's iOS paths.
    void SetIOS(bool ios) { ios_ = ios; }

private:
    bool screenSleepEnabled_ = true;
    bool ios_ = false;
    std::vector<std::string> openedLinks_;
};
