#include "Device.h"

#include <cstdio>
#include <string>

#include "Debug.h"
#include "Engine.h"
#include "WebLink.h"

namespace {

DeviceBackend* g_backend = nullptr;
bool g_screenSleepEnabled = true;  // phones dim and sleep unless the game says otherwise

// A refused link goes into the error log as it came; control characters are written as escapes
// so that a hostile link cannot forge log lines or move the terminal's cursor.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(u));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Device::SetBackend(DeviceBackend* backend) { g_backend = backend; }

void Device::SetScreenSleepEnabled(bool enabled) {
    g_screenSleepEnabled = enabled;
    if (g_backend) g_backend->SetScreenSleepEnabled(enabled);
}

bool Device::screenSleepEnabled() { return g_screenSleepEnabled; }

bool Device::OpenURL(std::string_view url) {
    if (!WebLink::IsOpenable(url)) {
        Debug::LogError("Device: refused to open the link \"" + Printable(url) +
                        "\": only http and https links open");
        return false;
    }
    const std::string link(url);
    if (g_backend) return g_backend->OpenURL(link);
    Debug::Log("Device: would open " + link);
    return true;
}

void Device::Quit() { Engine::current().Quit(); }

bool Device::IsIOS() { return g_backend ? g_backend->IsIOS() : false; }

double Device::SmoothedFrameDuration() { return Engine::current().smoothDeltaTime(); }
