/*
 * Forwards each request straight to SDL and keeps no state of its own.
 */
#include "SdlDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/Debug.h"

void SdlDevice::SetScreenSleepEnabled(bool enabled) {
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool SdlDevice::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogError("the link " + url + " could not be opened: " + SDL_GetError());
        return false;
    }
    Debug::Log("opened the link " + url);
    return true;
}

// SDL names the platform as a string, so the text is compared, not the pointers; strcmp gives 0 on
// a match.
bool SdlDevice::IsIOS() const { return std::strcmp(SDL_GetPlatform(), "iOS") == 0; }
