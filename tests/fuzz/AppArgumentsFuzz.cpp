// Fuzz target: the `tarneeb` program's command line and its three environment settings, read by
// App::Parse in this process (the game is never run). After the first byte the input is a list
// of fields separated by zero bytes; a field "TARNEEB_RATE_URL=...", "TARNEEB_OTHER_GAME_URL=..."
// or "TARNEEB_PUSH_APP_ID=..." sets that variable for the lookup, every other field is an
// argument. A first byte '-' gives Parse no lookup at all, and then every field is an argument.
//
// What must hold: no crash, no exception; --help anywhere asks for the help; otherwise either
// options within their ranges, each value the last one given on the command line, else the
// environment's, else none (read here independently of Parse), or a refusal with one short
// line that holds no control character, which App::Main prints after "tarneeb: " with status 2
// and nothing on standard output.
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "shell/App.h"

namespace {

int parsedInputs = 0;
int refusedInputs = 0;
int helpInputs = 0;

// The longest message: its words, and a value shown as at most 120 characters of four each.
constexpr std::size_t kLongestMessage = 1024;

const char* const kVariables[] = {AppSettings::kRateUrlVariable, AppSettings::kOtherGameUrlVariable,
                                  AppSettings::kPushAppIdVariable};

std::string Shown(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment) {
    std::string out;
    const auto add = [&out](const std::string& text) {
        out += " '";
        for (const char ch : text) {  // the input itself is written out in full by the driver
            const auto u = static_cast<unsigned char>(ch);
            out += (u < 0x20 || u >= 0x7F) ? '?' : ch;
        }

        out += "'";
    };
    for (const auto& [name, value] : environment) add(name + "=" + value);
    if (!environment.empty()) out += " then";
    for (const std::string& a : args) add(a);
    return args.empty() ? out + " (no arguments)" : out;
}

// One line a terminal shows as it is: no control character (C0, DEL, or C1 written in UTF-8).
bool Printable(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == 0x7F) return false;
        if (u == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

bool Digits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whether `text` is the decimal `value`, leading zeros allowed.
bool Says(const std::string& text, long long value) {
    if (!Digits(text)) return false;
    std::size_t first = text.find_first_not_of('0');
    const std::string kept = first == std::string::npos ? "0" : text.substr(first);
    return kept == std::to_string(value);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// An http or https link with something after the "//", short, without a space or control
// character: the least every link the game may open must be.
bool LooksLikeALink(const std::string& url) {
    std::string head;
    for (std::size_t i = 0; i < url.size() && i < 8; ++i) head += Lower(url[i]);
    const std::size_t at = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
    if (at == 0 || url.size() <= at || url.size() > 2048) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;
    }
    return url[at] != '/' && url[at] != '?' && url[at] != '#';
}

bool LooksLikeAnAppId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        if (!fits) return false;
    }
    return true;
}

}  // namespace

int AppInputsParsed() { return parsedInputs; }

int AppInputsRefused() { return refusedInputs; }

int AppInputsAskingForHelp() { return helpInputs; }

int FuzzAppArguments(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool lookup = data[0] != '-';
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    std::vector<std::string> fields;
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            fields.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size > 1) fields.push_back(current);
    for (const std::string& field : fields) {
        bool variable = false;
        for (const char* name : kVariables) {
            const std::string prefix = std::string(name) + "=";
            if (lookup && field.rfind(prefix, 0) == 0) {
                environment[name] = field.substr(prefix.size());
                variable = true;
            }
        }
        if (!variable && args.size() < 64) args.push_back(field);
    }
    args.shrink_to_fit();  // no spare room after the last argument: reading past it is a report

    AppSettings::Lookup find;
    if (lookup)
        find = [&environment](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };

    std::string error;
    const std::optional<App::Options> o = App::Parse(args, find, error);
    const std::string with = " for" + Shown(args, environment);

    bool help = false;
    for (const std::string& a : args) help = help || a == "--help" || a == "-h";
    if (help || (o && o->help)) {
        ++helpInputs;
        FUZZ_CHECK(o && o->help, "--help given but not asked for: " + error + with);
        FUZZ_CHECK(help, "help without --help" + with);
        std::ostringstream out, err;
        FUZZ_CHECK(App::Main(args, find, out, err) == App::kDone, "--help did not end with status 0" + with);
        FUZZ_CHECK(out.str().rfind("usage: tarneeb", 0) == 0 && err.str().empty(), "--help without the usage" + with);
        return 0;
    }

    if (!o) {
        ++refusedInputs;
        FUZZ_CHECK(!error.empty(), "refused without a message" + with);
        FUZZ_CHECK(Printable(error), "a message with a line break or a control character in it: " + error + with);
        FUZZ_CHECK(error.size() <= kLongestMessage,
                   "a message of " + std::to_string(error.size()) + " characters: a long value is not cut" + with);
        std::ostringstream out, err;
        const int status = App::Main(args, find, out, err);  // refused again, before anything runs
        FUZZ_CHECK(status == App::kBadArguments, "status " + std::to_string(status) + ", not 2," + with);
        FUZZ_CHECK(out.str().empty(), "output on refused arguments" + with);
        FUZZ_CHECK(err.str() == "tarneeb: " + error + "\n", "not the one message: " + err.str() + with);
        return 0;
    }
    ++parsedInputs;
    FUZZ_CHECK(error.empty(), "options and a message: " + error + with);

    // The command line as it was taken: every argument a known flag, the value flags each with
    // their value; the last value of a flag is the one that counts.
    const char* const valueFlags[] = {"--size",  "--frames",   "--seconds",        "--screenshot",
                                      "--scene", "--rate-url", "--other-game-url", "--push-app-id"};
    std::map<std::string, std::string> last;
    bool headless = false, verbose = false, fullscreen = false, windowFlag = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool takesValue = false;
        for (const char* f : valueFlags) takesValue = takesValue || a == f;
        if (takesValue) {
            FUZZ_CHECK(i + 1 < args.size(), "accepted " + a + " without its value" + with);
            last[a] = args[++i];
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--quiet" || a == "--verbose") {
            verbose = a == "--verbose";
        } else if (a == "--fullscreen" || a == "--windowed") {
            fullscreen = a == "--fullscreen";
            windowFlag = true;
        } else {
            FUZZ_CHECK(false, "accepted the unknown argument '" + a + "'" + with);
        }
    }
    FUZZ_CHECK(o->headless == headless, "--headless not as given" + with);
    FUZZ_CHECK(o->verbose == verbose, "not the last of --quiet and --verbose" + with);
    FUZZ_CHECK(o->fullscreen == fullscreen, "not the last of --windowed and --fullscreen" + with);

    // The window's size.
    FUZZ_CHECK(o->width >= 320 && o->width <= 7680 && o->height >= 180 && o->height <= 4320,
               "a size out of bounds: " + std::to_string(o->width) + "x" + std::to_string(o->height) + with);
    if (last.count("--size")) {
        const std::string& s = last["--size"];
        const std::size_t x = s.find('x');
        FUZZ_CHECK(x != std::string::npos && Says(s.substr(0, x), o->width) && Says(s.substr(x + 1), o->height),
                   "--size " + s + " taken as " + std::to_string(o->width) + "x" + std::to_string(o->height) + with);
    } else {
        FUZZ_CHECK(o->width == 1280 && o->height == 720, "not the default size" + with);
    }

    // How long a headless run lasts, and only a headless run.
    if (headless) {
        FUZZ_CHECK(!windowFlag, "--headless taken with a window flag" + with);
        FUZZ_CHECK((o->frames > 0) != (o->seconds > 0), "a headless run needs frames or seconds, one of them" + with);
    } else {
        FUZZ_CHECK(!last.count("--frames") && !last.count("--seconds") && !last.count("--screenshot"),
                   "a headless flag taken without --headless" + with);
    }
    if (last.count("--frames")) {
        FUZZ_CHECK(o->frames >= 1 && o->frames <= 100000000 && Says(last["--frames"], o->frames),
                   "--frames " + last["--frames"] + " taken as " + std::to_string(o->frames) + with);
    } else {
        FUZZ_CHECK(o->frames == 0, "frames nobody asked for" + with);
    }
    if (last.count("--seconds")) {
        const std::string& s = last["--seconds"];
        bool plain = !s.empty();
        for (const char c : s) plain = plain && ((c >= '0' && c <= '9') || c == '.');
        FUZZ_CHECK(plain, "--seconds took " + s + ": a sign, an exponent or a word" + with);
        FUZZ_CHECK(std::isfinite(o->seconds) && o->seconds > 0 && o->seconds <= 1000000,
                   "--seconds " + s + " taken as " + std::to_string(o->seconds) + with);
    } else {
        FUZZ_CHECK(o->seconds == 0, "seconds nobody asked for" + with);
    }
    FUZZ_CHECK(o->screenshot == (last.count("--screenshot") ? last["--screenshot"] : ""),
               "not the --screenshot given" + with);
    FUZZ_CHECK(!last.count("--screenshot") || !o->screenshot.empty(), "an empty picture name" + with);

    // The scene.
    FUZZ_CHECK(o->scene == "start" || o->scene == "menu" || o->scene == "game", "the scene " + o->scene + with);
    FUZZ_CHECK(o->scene == (last.count("--scene") ? last["--scene"] : "start"), "not the --scene given" + with);

    // The settings: the flag's, else the environment's (when set and not empty), else the default.
    const AppSettings defaults;
    const auto expected = [&](const char* flag, const char* variable, const std::string& fallback) {
        if (last.count(flag)) return last[flag];
        const auto found = environment.find(variable);
        return found != environment.end() && !found->second.empty() ? found->second : fallback;
    };
    // Each is either not configured (empty) or sound.
    FUZZ_CHECK(o->settings.rateUrl.empty() || LooksLikeALink(o->settings.rateUrl),
               "the rating link " + o->settings.rateUrl + with);
    FUZZ_CHECK(o->settings.otherGameUrl.empty() || LooksLikeALink(o->settings.otherGameUrl),
               "the other game's link " + o->settings.otherGameUrl + with);
    FUZZ_CHECK(o->settings.pushAppId.empty() || LooksLikeAnAppId(o->settings.pushAppId),
               "the push application id " + o->settings.pushAppId + with);
    FUZZ_CHECK(
        o->settings.rateUrl == expected(AppSettings::kRateUrlFlag, AppSettings::kRateUrlVariable, defaults.rateUrl),
        "not the rating link given" + with);
    FUZZ_CHECK(o->settings.otherGameUrl ==
                   expected(AppSettings::kOtherGameUrlFlag, AppSettings::kOtherGameUrlVariable, defaults.otherGameUrl),
               "not the other game's link given" + with);
    FUZZ_CHECK(o->settings.pushAppId ==
                   expected(AppSettings::kPushAppIdFlag, AppSettings::kPushAppIdVariable, defaults.pushAppId),
               "not the push application id given" + with);
    return 0;
}

#ifdef TARNEEB_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzAppArguments(data, size);
}
#endif
