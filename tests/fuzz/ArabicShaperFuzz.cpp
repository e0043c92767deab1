// Fuzz target: caption shaping on any bytes (captions come from settings and the environment).
// The first byte picks the digit set; the rest is the caption. What comes out must be valid
// UTF-8 with as many lines as went in, hold no bidi marks or ligature fillers, never more
// characters on a line than the line had bytes, show only the chosen digits, be the same when
// shaped again, and, on a line of plain ASCII without brackets, hold exactly the line's
// characters in some order.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "platform/ArabicShaper.h"

namespace {

// Well-formed UTF-8 only: shortest forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> StrictDecode(std::string_view text) {
    // Returns nullopt at the first malformed sequence, so a result means that the whole text
    // decoded; empty text gives an empty string, not nullopt.
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        // `least` is the smallest code point that needs this sequence length. It catches overlong
        // forms: C0 80 decodes to 0, which is below 0x80, and is refused.
        char32_t c = 0, least = 0;
        if (b0 < 0x80) {
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1Fu, least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0Fu, least = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07u, least = 0x10000;
        } else {
            return std::nullopt;
        }
        // Must come before the loop below, which reads `extra` bytes past the lead. With E2 82 at
        // the end of the text, two more bytes are needed but only one is left.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: D9 A0 starts as 0x19, then (0x19 << 6) | 0x20
            // gives U+0660.
            c = (c << 6) | (b & 0x3Fu);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool IsLeftover(char32_t c) {
    return c == 0xFEFF || c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The views point into `text`, which must outlive them. There is one more line than there are
// newlines, so empty text gives one empty line and "a\n" gives "a" and "".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// Brackets are left out because right-to-left display may mirror them, turning "(" into ")", and
// the character comparison would then fail on correct output.
bool PlainAsciiWithoutBrackets(std::string_view line) {
    for (const char ch : line) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 || std::string_view("()<>[]{}").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

std::string Hex(std::string_view text) {
    std::string out;
    const char* digits = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size() && i < 96; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return text.size() > 96 ? out + "..." : out;
}

}  // namespace

// An odd first byte picks Hindu digits, an even one Western. A single byte of input still tests
// the empty caption.
int FuzzArabicShaper(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool hindu = (data[0] & 1) != 0;
    const std::string_view logical(reinterpret_cast<const char*>(data + 1), size - 1);

    // The digit set is shared static state. This guard reads it when constructed and puts it back
    // at the end of the block, so one input cannot affect the next; it must therefore be built
    // before SetDigits is called.
    struct Digits {
        ArabicShaper::Digits before = ArabicShaper::digits();
        ~Digits() { ArabicShaper::SetDigits(before); }
    };
    std::string shown, again;
    {
        const Digits restore;
        ArabicShaper::SetDigits(hindu ? ArabicShaper::Digits::Hindu : ArabicShaper::Digits::Western);
        shown = ArabicShaper::Shape(logical);
        again = ArabicShaper::Shape(logical);
    }

    const std::string about = " (shaped " + Hex(shown) + ")";
    FUZZ_CHECK(shown == again, "shaping the same caption twice gave two results" + about);
    const std::optional<std::u32string> decoded = StrictDecode(shown);
    FUZZ_CHECK(decoded.has_value(), "the display string is not valid UTF-8" + about);

    const std::vector<std::string_view> in = Lines(logical), out = Lines(shown);
    // The loop below indexes `out` by the line count of `in`, so it relies on the two being equal.
    FUZZ_CHECK(in.size() == out.size(),
               std::to_string(in.size()) + " lines went in, " + std::to_string(out.size()) + " came out" + about);
    for (std::size_t n = 0; n < in.size(); ++n) {
        // Safe to dereference once the whole string has decoded: a newline byte never occurs
        // inside a multi-byte sequence, so each line is valid by itself.
        const std::u32string line = *StrictDecode(out[n]);
        FUZZ_CHECK(line.size() <= in[n].size(), "line " + std::to_string(n + 1) + " grew from " +
                                                    std::to_string(in[n].size()) + " bytes to " +
                                                    std::to_string(line.size()) + " characters" + about);
        if (!PlainAsciiWithoutBrackets(in[n])) continue;
        std::u32string typed;
        for (const char ch : in[n])
            typed += hindu && ch >= '0' && ch <= '9' ? static_cast<char32_t>(0x0660 + (ch - '0'))
                                                     : static_cast<char32_t>(static_cast<unsigned char>(ch));
        // Shaping may reorder a line for display, so both sides are sorted and compared as
        // collections in which repeats count. With Hindu digits, "a7" is expected to hold "a" and
        // U+0667.
        std::u32string sortedIn = typed, sortedOut = line;
        std::sort(sortedIn.begin(), sortedIn.end());
        std::sort(sortedOut.begin(), sortedOut.end());
        FUZZ_CHECK(sortedIn == sortedOut,
                   "line " + std::to_string(n + 1) + " of plain ASCII lost or gained characters" + about);
    }

    // A caption may bring its own Hindu digits, which may rightly show under the Western setting,
    // so finding one anywhere turns off that check for the whole caption.
    bool typedHinduDigits = false;  // U+0660 to U+0669 are D9 A0 to D9 A9
    for (std::size_t i = 0; i + 1 < logical.size(); ++i)
        typedHinduDigits = typedHinduDigits || (static_cast<unsigned char>(logical[i]) == 0xD9 &&
                                                static_cast<unsigned char>(logical[i + 1]) >= 0xA0 &&
                                                static_cast<unsigned char>(logical[i + 1]) <= 0xA9);
    for (const char32_t c : *decoded) {
        FUZZ_CHECK(!IsLeftover(c), "a mark or filler is left in the display string" + about);
        // This has no such exception: Western digits typed in the caption must come out converted
        // too.
        if (hindu) FUZZ_CHECK(c < '0' || c > '9', "a Western digit with Hindu digits chosen" + about);
        if (!hindu && !typedHinduDigits)
            FUZZ_CHECK(c < 0x0660 || c > 0x0669, "a Hindu digit with Western digits chosen" + about);
    }
    return 0;
}

#ifdef TARNEEB_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzArabicShaper(data, size);
}
#endif
