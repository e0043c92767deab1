// The window's device services: screen sleep reaches SDL's screen saver switch, and a Linux
// desktop is not iOS. (Opening a link would start the desktop's browser, so it is left to play.)
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Device.h"
#include "platform/sdl/SdlDevice.h"

namespace {

TEST(SdlDeviceTest, ScreenSleepSwitchesSdlsScreenSaver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlDevice device;
    Device::SetBackend(&device);
    struct Case {
        bool sleep;
    };
    for (const Case c : {Case{false}, Case{true}, Case{false}}) {
        Device::SetScreenSleepEnabled(c.sleep);
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, c.sleep);
    }
    Device::SetScreenSleepEnabled(true);
    EXPECT_FALSE(Device::IsIOS());
    Device::SetBackend(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
