// WebDevice: what the browser does for the game: keeping the screen awake (the page's wake lock,
// where the browser has one), opening a link in a new tab (without giving that tab a hold on this
// page), telling iOS apart. The web loop owns it and installs it with Device::SetBackend; Device
// has checked every link before it gets here.
#pragma once

#include <string>

#include "platform/Device.h"

class WebDevice : public DeviceBackend {
public:
    void SetScreenSleepEnabled(bool enabled) override;
    bool OpenURL(const std::string& url) override;
    bool IsIOS() const override;
};
