// Utf8: what a test needs to look into captions: the code points of a UTF-8 string, and
// whether a caption reads as shaped Arabic (presentation forms, no bare letters).
#pragma once

#include <string>

inline std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

/// Arabic in its joined presentation forms (U+FB50 to U+FDFF, U+FE70 to U+FEFF), with no
/// letter left in its bare form (U+0621 to U+064A).
inline bool IsShapedArabic(const std::string& s) {
    bool presentation = false;
    for (const char32_t c : CodePoints(s)) {
        if (c >= 0x0621 && c <= 0x064A) return false;
        if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) presentation = true;
    }
    return presentation;
}
