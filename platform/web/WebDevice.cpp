/*
 * Hands each device request to the page's script object through small EM_JS bridges, with booleans
 * crossing as 0 or 1.
 */
#include "WebDevice.h"

#include <emscripten.h>

#include "platform/Debug.h"

namespace {
// clang-format off
EM_JS(void, page_keep_awake, (int on), { TarneebPage.keepAwake(on !== 0); });
EM_JS(int, page_open, (const char* url), { return TarneebPage.open(UTF8ToString(url)) ? 1 : 0; });
EM_JS(int, page_is_ios, (), { return TarneebPage.isIOS() ? 1 : 0; });
// clang-format on
}  // namespace

// The sense flips here: sleep enabled means keep-awake off, so true sends 0.
void WebDevice::SetScreenSleepEnabled(bool enabled) { page_keep_awake(enabled ? 0 : 1); }

bool WebDevice::OpenURL(const std::string& url) {
    page_open(url.c_str());
    Debug::Log("opened the link " + url + " in a new tab");
    return true;
}

bool WebDevice::IsIOS() const { return page_is_ios() != 0; }
