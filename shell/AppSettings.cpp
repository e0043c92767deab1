/*
 * Checks and stores the two links and the push application id, whether they come from environment
 * variables or flags. Both routes end in the same two helpers, so a value meets the same rule
 * wherever it came from, and the message names its source. An empty returned string means success.
 * Flags win only if the caller applies them after the environment and names them to
 * ApplyEnvironment, as App::Parse does.
 */
#include "AppSettings.h"

#include "platform/MessageText.h"
#include "platform/WebLink.h"

namespace {

// The target is written only after the check passes, so a refused link leaves the earlier value in
// place.
std::string TakeLink(std::string& into, std::string_view value, const char* what, const std::string& from) {
    if (!WebLink::IsOpenable(value))
        return what + std::string(" from ") + from +
               " is not a well-formed http or https link: " + AppSettings::Quoted(value);
    into = std::string(value);
    return {};
}

std::string TakeAppId(std::string& into, std::string_view value, const std::string& from) {
    if (!AppSettings::IsAppId(value))
        return "the push application id from " + from +
               " must be 1 to 64 letters, digits, '-', '_' or '.': " + AppSettings::Quoted(value);
    into = std::string(value);
    return {};
}

}  // namespace

const char* AppSettings::Usage() {
    return "  --rate-url URL        the rating link the main menu opens (an http or https link;\n"
           "                        environment: TARNEEB_RATE_URL)\n"
           "  --other-game-url URL  the link to our other game (an http or https link;\n"
           "                        environment: TARNEEB_OTHER_GAME_URL)\n"
           "  --push-app-id ID      the push service's application id (1 to 64 letters, digits,\n"
           "                        '-', '_' or '.'; environment: TARNEEB_PUSH_APP_ID)\n"
           "None of the three is set unless given: the main menu shows a link's button only when\n"
           "its link is set, and the push service starts only with an application id.\n";
}

std::string AppSettings::Quoted(std::string_view value) { return MessageText::Quoted(value); }

// This must accept the same flags as ApplyFlag, since App::Parse takes the next argument as a
// value on its word. The whole string has to match, so a flag joined to its value with '=' is not
// recognised.
bool AppSettings::IsFlag(std::string_view flag) {
    return flag == kRateUrlFlag || flag == kOtherGameUrlFlag || flag == kPushAppIdFlag;
}

bool AppSettings::IsAppId(std::string_view id) {
    // The length is in bytes. The ranges below are plain ASCII, so any byte of an accented or
    // Arabic letter is refused.
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        if (!fits) return false;
    }
    return true;
}

// Stops at the first bad value; settings taken before it stay stored, so the object should be
// dropped on an error.
std::string AppSettings::ApplyEnvironment(const Lookup& lookup, const std::vector<std::string>& givenFlags) {
    const auto overridden = [&](const char* flag) {
        for (const std::string& given : givenFlags)
            if (given == flag) return true;
        return false;
    };
    const auto value = [&](const char* name) -> std::string_view {
        // Comparing through string_view compares the characters; two plain pointers would compare
        // addresses.
        const char* flag = name == std::string_view(kRateUrlVariable)       ? kRateUrlFlag
                           : name == std::string_view(kOtherGameUrlVariable) ? kOtherGameUrlFlag
                                                                              : kPushAppIdFlag;
        // A bad variable therefore cannot stop the program when its flag is given.
        if (overridden(flag)) return {};
        // An empty lookup function and a null result both count as unset. The view does not own
        // its text, which must last until a helper has copied it.
        const char* v = lookup ? lookup(name) : nullptr;
        return v ? std::string_view(v) : std::string_view();
    };
    const auto from = [](const char* name) { return std::string("the environment variable ") + name; };
    // A variable set to nothing is treated like one not set, and raises no error.
    if (auto v = value(kRateUrlVariable); !v.empty()) {
        if (auto error = TakeLink(rateUrl, v, "the rating link", from(kRateUrlVariable)); !error.empty()) return error;
    }
    if (auto v = value(kOtherGameUrlVariable); !v.empty()) {
        if (auto error = TakeLink(otherGameUrl, v, "the link to our other game", from(kOtherGameUrlVariable));
            !error.empty())
            return error;
    }
    if (auto v = value(kPushAppIdVariable); !v.empty()) {
        if (auto error = TakeAppId(pushAppId, v, from(kPushAppIdVariable)); !error.empty()) return error;
    }
    return {};
}

// Unlike an empty variable, an empty value here is still checked, so an empty application id is an
// error. App::Parse calls this twice for a flag: first on a spare object to check the value, then
// on the real settings.
std::string AppSettings::ApplyFlag(std::string_view flag, std::string_view value) {
    const std::string from = std::string(flag);
    if (flag == kRateUrlFlag) return TakeLink(rateUrl, value, "the rating link", from);
    if (flag == kOtherGameUrlFlag) return TakeLink(otherGameUrl, value, "the link to our other game", from);
    if (flag == kPushAppIdFlag) return TakeAppId(pushAppId, value, from);
    return "unknown setting " + from;
}
