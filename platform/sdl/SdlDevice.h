// SdlDevice: what the operating system does for the game in the window: keeping the screen
// awake, opening a link with the system's browser, telling iOS apart. The app owns it and
// installs it with Device::SetBackend; Device has checked every link before it gets here.
#pragma once

#include <string>

#include "platform/Device.h"

class SdlDevice : public DeviceBackend {
public:
    void SetScreenSleepEnabled(bool enabled) override;
    /// Hands the link to the system and logs the outcome. SDL reports success even when nothing
    /// can open the link, so true means only "handed on".
    bool OpenURL(const std::string& url) override;
    bool IsIOS() const override;
};
