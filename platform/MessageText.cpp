/*
 * Both public functions go through Shown, which first picks a cut point in the input and then
 * copies or escapes it byte by byte. The limit counts input bytes, so escapes can make the result
 * longer.
 */
#include "MessageText.h"

#include <cstdio>

namespace {

std::string Shown(std::string_view value, std::size_t shown, bool quoteMarks) {
    std::size_t end = value.size();
    if (end > shown) {
        end = shown;  // and not in the middle of a UTF-8 letter
        // Steps back while the byte at the cut continues a letter. Cutting C3 A9 after 1 byte
        // moves the end to 0.
        for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80; ++back)
            --end;
    }
    std::string out;
    out.reserve(end + 8);
    const auto escape = [&out](unsigned char u) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(u));
        out += escaped;
    };
    for (std::size_t i = 0; i < end; ++i) {
        const auto u = static_cast<unsigned char>(value[i]);
        // These characters take two bytes in UTF-8, C2 and then 80 to 9F, so both are escaped
        // together: C2 9B becomes \xC2\x9B.
        const bool c1 = u == 0xC2 && i + 1 < end && static_cast<unsigned char>(value[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(value[i + 1]) <= 0x9F;  // U+0080 to U+009F, CSI among them
        if (c1) {
            escape(u);
            escape(static_cast<unsigned char>(value[++i]));
        } else if (u < 0x20 || u == 0x7F || value[i] == '\\' || (quoteMarks && value[i] == '"')) {
            escape(u);
        } else {
            out += value[i];
        }
    }
    if (end < value.size()) out += "...";
    return out;
}

}  // namespace

std::string MessageText::Quoted(std::string_view value, std::size_t shown) {
    std::string quoted(1, '"');
    quoted += Shown(value, shown, true);
    quoted += '"';
    return quoted;
}

std::string MessageText::Escaped(std::string_view value, std::size_t shown) { return Shown(value, shown, false); }
