/*
 * Turns a page address's query text into start options, keeping the default and adding a message
 * where a value is refused. FromQuery cuts the text at '&' and '=' before Decoded touches the
 * pieces, so an escaped %26 stays part of its value. It remembers the last value of each known
 * name and checks those once the whole query is read; Shown quotes a refused one.
 */
#include "PageOptions.h"

#include <cstddef>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A name or value of the query, its escapes decoded (a broken escape stays as it is).
std::string Decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // For %41 this gives 4 * 16 + 1 = 65, the letter A. The result is not scanned again,
            // so %2541 yields the text %41.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// A value as a console line shows it: printable ASCII only, at most 40 characters.
std::string Shown(const std::string& value) {
    std::string out = "\"";
    for (const char c : value.substr(0, 40)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') ? '?' : c;
    }
    if (value.size() > 40) out += "...";
    return out + "\"";
}

}  // namespace

PageOptions PageOptions::FromQuery(std::string_view query) {
    PageOptions o;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::string scene, clock;
    bool sceneGiven = false, clockGiven = false;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Without another '&' the rest becomes empty, which ends the loop after this pair.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string name = Decoded(pair.substr(0, eq));
        // A name without '=' counts as given with an empty value, which the checks below refuse.
        const std::string value = eq == std::string_view::npos ? std::string{} : Decoded(pair.substr(eq + 1));
        if (name == "scene") {
            scene = value;
            sceneGiven = true;
        } else if (name == "clock") {
            clock = value;
            clockGiven = true;
        }
    }
    // Checked only now, so a bad value that a later one replaced leaves no message.
    if (sceneGiven) {
        if (scene == "start" || scene == "menu" || scene == "game")
            o.scene = scene;
        else
            o.refused.push_back("scene needs start, menu or game, not " + Shown(scene));
    }
    if (clockGiven) {
        int k = 0;
        // Leading zeros pass: 05 sets 5, but 005 is too long and is refused.
        bool digits = !clock.empty() && clock.size() <= 2;
        for (const char c : clock) {
            if (c < '0' || c > '9')
                digits = false;
            else
                k = k * 10 + (c - '0');
        }
        if (digits && k >= 1 && k <= 50)
            o.clock = k;
        else
            o.refused.push_back("clock needs a whole number from 1 to 50, not " + Shown(clock));
    }
    return o;
}
