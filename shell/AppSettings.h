// AppSettings: the configured values (the rating link, the link to our other game, the push
// application id). None has a default: an empty value is "not configured", and then the menu
// shows no button for that link and the push service is not started. The environment sets
// them and the command line overrides the environment; each value is checked where it comes in
// and a bad one gets one message naming its source. App fills them at start-up and hands them
// to the scene builders.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct AppSettings {
    /// Looks an environment variable up; null when it is not set.
    using Lookup = std::function<const char*(const char* name)>;

    std::string rateUrl;       ///< the rating link; empty: none
    std::string otherGameUrl;  ///< the link to our other game; empty: none
    std::string pushAppId;     ///< the push service's application id; empty: no push service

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

    /// Takes the value of each of the three variables that is set and not empty, except those
    /// whose flag is in `givenFlags` (the command line overrides them, so their value, good or
    /// bad, is left aside). Returns the message for the first bad value taken (the setting keeps
    /// its earlier value), or empty.
    std::string ApplyEnvironment(const Lookup& lookup, const std::vector<std::string>& givenFlags = {});
    /// Takes `value` for `flag` (one of the three). Returns the message for a bad value, or empty.
    std::string ApplyFlag(std::string_view flag, std::string_view value);
};
