// AppSettings: the configured values (the rating link, the link to our other game, the push
// application id), each with a default here that the environment and then the command line
// override; each value is checked where it comes in and a bad one gets one message naming its
// source. App fills them at start-up and hands them to the scene builders.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct AppSettings {
    /// Looks an environment variable up; null when it is not set.
    using Lookup = std::function<const char*(const char* name)>;

    std::string rateUrl = "https://example.com/tarneeb/rate";
    std::string otherGameUrl = "https://example.com/tarneeb/more-games";
    std::string pushAppId = "tarneeb-local";

    static constexpr const char* kRateUrlVariable = "TARNEEB_RATE_URL";
    static constexpr const char* kOtherGameUrlVariable = "TARNEEB_OTHER_GAME_URL";
    static constexpr const char* kPushAppIdVariable = "TARNEEB_PUSH_APP_ID";
    static constexpr const char* kRateUrlFlag = "--rate-url";
    static constexpr const char* kOtherGameUrlFlag = "--other-game-url";
    static constexpr const char* kPushAppIdFlag = "--push-app-id";

    /// The --help lines for the three flags and their variables.
    static const char* Usage();
    /// Whether `flag` is one of the three flags above (each takes a value).
    static bool IsFlag(std::string_view flag);
    /// A well-formed push application id: 1 to 64 letters, digits, '-', '_' or '.'.
    static bool IsAppId(std::string_view id);
    /// A value as a message shows it: in double quotes, control characters, quotes and
    /// backslashes written as \xNN (a message stays one line and never paints the terminal),
    /// and cut after 120 characters with "...".
    static std::string Quoted(std::string_view value);

    /// Takes the value of each of the three variables that is set and not empty. Returns the
    /// message for the first bad value (the setting keeps its earlier value), or empty.
    std::string ApplyEnvironment(const Lookup& lookup);
    /// Takes `value` for `flag` (one of the three). Returns the message for a bad value, or empty.
    std::string ApplyFlag(std::string_view flag, std::string_view value);
};
