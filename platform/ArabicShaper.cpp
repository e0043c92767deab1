#include "ArabicShaper.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The browser build shapes in the browser (see shapeLine); every other build with FriBidi.
#if !defined(__EMSCRIPTEN__)
#define TARNEEB_FRIBIDI 1
#include <fribidi.h>
#else
#define TARNEEB_FRIBIDI 0
#endif

namespace {

ArabicShaper::Digits digitMode = ArabicShaper::Digits::Western;

constexpr char32_t kReplacement = 0xFFFD;

// ---- UTF-8 in and out

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Decodes `text`, replacing each ill-formed piece with one U+FFFD: a byte that cannot start a
// sequence, or the longest start of a sequence that cannot be completed (the usual "maximal
// subpart" rule, so "E2 82 41" gives U+FFFD then "A"). Overlong forms, surrogates and values
// above U+10FFFF are refused by the ranges allowed for the second byte.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int trailing = 0;
        unsigned char secondLo = 0x80;
        unsigned char secondHi = 0xBF;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
            value = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            value = lead & 0x0Fu;
            if (lead == 0xE0)
                secondLo = 0xA0;  // overlong below U+0800
            if (lead == 0xED)
                secondHi = 0x9F;  // surrogates U+D800-U+DFFF
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            value = lead & 0x07u;
            if (lead == 0xF0)
                secondLo = 0x90;  // overlong below U+10000
            if (lead == 0xF4)
                secondHi = 0x8F;  // above U+10FFFF
        } else {
            out.push_back(kReplacement);  // C0, C1, F5-FF or a lone continuation byte
            ++i;
            continue;
        }
        std::size_t used = 1;
        bool complete = true;
        for (int k = 0; k < trailing; ++k) {
            if (i + used >= n) {
                complete = false;
                break;
            }
            const auto byte = static_cast<unsigned char>(text[i + used]);
            const bool fits =
                k == 0 ? (byte >= secondLo && byte <= secondHi) : isContinuation(byte);
            if (!fits) {
                complete = false;
                break;
            }
            value = (value << 6) | (byte & 0x3Fu);
            ++used;
        }
        out.push_back(complete ? value : kReplacement);
        i += used;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// ---- shaping

void mapDigits(std::u32string& text, ArabicShaper::Digits digits) {
    if (digits != ArabicShaper::Digits::Hindu)
        return;
    for (char32_t& c : text) {
        if (c >= '0' && c <= '9')
            c = 0x0660 + (c - '0');
    }
}

void appendAll(std::string& out, const std::u32string& text) {
    for (const char32_t c : text)
        appendUtf8(out, c);
}

#if TARNEEB_FRIBIDI
// What FriBidi leaves in the visual string that a text mesh must not draw: the filler after a
// lam-alef ligature (U+FEFF) and the directional marks and embeddings, which fonts draw as boxes.
bool isInvisibleLeftover(char32_t c) {
    return c == 0xFEFF || c == 0x200E || c == 0x200F || c == 0x061C ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// One logical line (no '\n') to its display string. When FriBidi reports a failure the line is
// shown as typed (only its ill-formed bytes replaced), never half-shaped.
void shapeLine(std::string_view line, ArabicShaper::Digits digits, std::string& out) {
    const std::u32string typed = decodeUtf8(line);
    if (typed.empty())
        return;
    if (typed.size() > static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max())) {
        appendAll(out, typed);
        return;
    }
    // Our own digit mapping, done first so the digits are ordered as Arabic-Indic numbers.
    std::u32string mapped = typed;
    mapDigits(mapped, digits);
    std::vector<FriBidiChar> str(mapped.begin(), mapped.end());

    const auto len = static_cast<FriBidiStrIndex>(str.size());
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> props(str.size());

    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // Captions are Arabic: the paragraph is right-to-left whatever its first letter.
    FriBidiParType baseDir = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &baseDir,
                                            levels.data()) == 0) {
        appendAll(out, typed);
        return;
    }
    fribidi_get_joining_types(str.data(), len, props.data());
    fribidi_join_arabic(types.data(), len, levels.data(), props.data());
    // Mirroring as well as the Arabic forms: the text mesh draws glyphs left to right as given,
    // so a '(' inside right-to-left text must already be the ')' glyph.
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), len,
                  props.data(), str.data());
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, types.data(), len, 0,
                             baseDir, levels.data(), str.data(), nullptr) == 0) {
        appendAll(out, typed);
        return;
    }

    for (const FriBidiChar c : str) {
        if (!isInvisibleLeftover(c))
            appendUtf8(out, c);
    }
}
#else
// The browser joins and orders Arabic itself when it draws a line right to left: the display
// string is the logical line (its ill-formed bytes replaced) with the digits of the mode, and the
// web renderer draws each line that holds right-to-left letters with the direction rtl.
void shapeLine(std::string_view line, ArabicShaper::Digits digits, std::string& out) {
    std::u32string typed = decodeUtf8(line);
    mapDigits(typed, digits);
    appendAll(out, typed);
}
#endif

}  // namespace

std::string ArabicShaper::Shape(std::string_view logical) {
    const Digits digits = digitMode;
    std::string out;
    out.reserve(logical.size() * 2);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = logical.find('\n', start);
        const std::string_view line = logical.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        shapeLine(line, digits, out);
        if (end == std::string_view::npos)
            break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

void ArabicShaper::SetDigits(Digits digits) {
    digitMode = digits;
}

ArabicShaper::Digits ArabicShaper::digits() {
    return digitMode;
}
