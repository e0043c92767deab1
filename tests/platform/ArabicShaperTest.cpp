// The caption shaper: joined letter forms and right-to-left order of known words, the two digit
// sets, line-by-line shaping, text shaped twice, and ill-formed UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ArabicShaper.h"

namespace {

// ---- helpers written independently of the shaper's own UTF-8 code

std::string utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The code points of well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF), or
// nothing when `text` is not well-formed.
std::optional<std::u32string> strictDecode(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b0 < 0x80) {
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1Fu, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0Fu, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07u, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size())
            return std::nullopt;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (b & 0x3Fu);
        }
        if (extra > 0 && c < minimum)
            return std::nullopt;
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string hex(const std::u32string& text) {
    std::string out;
    static const char digits[] = "0123456789ABCDEF";
    for (const char32_t c : text) {
        if (!out.empty())
            out += ' ';
        std::string one;
        for (char32_t v = c; v != 0 || one.size() < 4; v >>= 4)
            one.insert(one.begin(), digits[v & 0xF]);
        out += one;
    }
    return out;
}

// The shaped code points as hex, so a failure names the forms ("FEAE FEF3 ...").
std::string shapedHex(const std::u32string& logical) {
    const std::optional<std::u32string> shaped = strictDecode(ArabicShaper::Shape(utf8(logical)));
    return shaped ? hex(*shaped) : std::string("<not UTF-8>");
}

bool hasInvisibleLeftover(const std::u32string& text) {
    for (const char32_t c : text) {
        if (c == 0xFEFF || c == 0x200E || c == 0x200F || c == 0x061C ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            return true;
        }
    }
    return false;
}

// Words used below, in logical order, and how they are shown.
const std::u32string kPass = U"\u062A\u0645\u0631\u064A\u0631";  // تمرير
// final ra, initial ya, final ra, medial mim, initial ta
const std::u32string kPassShown = U"\uFEAE\uFEF3\uFEAE\uFEE4\uFE97";
const std::u32string kGame = U"\u0644\u0639\u0628\u0629";  // لعبة
// final ta marbuta, medial ba, medial ain, initial lam
const std::u32string kGameShown = U"\uFE94\uFE92\uFECC\uFEDF";

class ArabicShaperTest : public ::testing::Test {
  protected:
    void TearDown() override { ArabicShaper::SetDigits(ArabicShaper::Digits::Western); }
};

struct KnownCase {
    const char* name;
    std::u32string logical;
    std::u32string shown;
};

TEST_F(ArabicShaperTest, KnownWordsGiveTheirJoinedFormsInDisplayOrder) {
    const std::vector<KnownCase> cases = {
        {"pass", kPass, kPassShown},
        {"game", kGame, kGameShown},
        {"lone letter is isolated", U"\u0628", U"\uFE8F"},
        {"lam alef alone is the isolated ligature", U"\u0644\u0627", U"\uFEFB"},
        // seen initial, then lam joined on the right with alef: the final ligature; mim after
        // alef cannot join on the right and stands isolated
        {"lam alef inside a word", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
        // ra and dal join only to the right, so the letter after each starts a new form
        {"tarneeb", U"\u0637\u0631\u0646\u064A\u0628", U"\uFE90\uFEF4\uFEE7\uFEAE\uFEC3"},
        // two words: the first word typed is drawn rightmost
        {"two words", kGame + U" \u062C\u062F\u064A\u062F\u0629",
         U"\uFE93\uFEAA\uFEF3\uFEAA\uFE9F " + kGameShown},
        // a Latin word keeps its own left-to-right order and sits left of the Arabic it follows
        {"Latin after Arabic", kGame + U" Tarneeb", U"Tarneeb " + kGameShown},
        {"Latin before Arabic", U"Tarneeb " + kGame, kGameShown + U" Tarneeb"},
        // brackets are mirrored, so the opening one is still drawn on the right
        {"brackets", U"(\u0644\u0639\u0628)", U"(\uFE90\uFECC\uFEDF)"},
        {"Latin only keeps its order", U"Tarneeb", U"Tarneeb"},
    };
    for (const KnownCase& c : cases) {
        EXPECT_EQ(shapedHex(c.logical), hex(c.shown)) << c.name;
    }
}

TEST_F(ArabicShaperTest, BidiMarksAndByteOrderMarksAreNotInTheDisplayString) {
    const std::vector<KnownCase> cases = {
        {"right-to-left mark", U"\u200F" + kPass, kPassShown},
        {"left-to-right mark", kPass + U"\u200E", kPassShown},
        {"Arabic letter mark", U"\u061C" + kPass, kPassShown},
        {"embedding", U"\u202B" + kPass + U"\u202C", kPassShown},
        {"override", U"\u202E" + kPass + U"\u202C", kPassShown},
        {"isolate", U"\u2067" + kPass + U"\u2069", kPassShown},
        {"first-strong isolate", U"\u2068" + kPass + U"\u2069", kPassShown},
        {"byte order mark", U"\uFEFF" + kPass, kPassShown},
    };
    for (const KnownCase& c : cases) {
        EXPECT_EQ(shapedHex(c.logical), hex(c.shown)) << c.name;
    }
}

struct DigitCase {
    const char* name;
    ArabicShaper::Digits digits;
    std::u32string logical;
    std::u32string shown;
};

TEST_F(ArabicShaperTest, DigitsComeInTheChosenSetAndNumbersReadLeftToRight) {
    using D = ArabicShaper::Digits;
    const std::vector<DigitCase> cases = {
        {"number after a word", D::Western, kGame + U" 12", U"12 " + kGameShown},
        {"number after a word", D::Hindu, kGame + U" 12", U"\u0661\u0662 " + kGameShown},
        {"number before a word", D::Western, U"12 " + kGame, kGameShown + U" 12"},
        {"number before a word", D::Hindu, U"12 " + kGame, kGameShown + U" \u0661\u0662"},
        {"number alone", D::Western, U"2024", U"2024"},
        {"number alone", D::Hindu, U"2024", U"\u0662\u0660\u0662\u0664"},
        {"all ten digits", D::Hindu, U"0123456789",
         U"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"},
        // Western digits after a Latin word join its left-to-right run; Arabic-Indic digits are
        // an Arabic number and take the right-hand end of the line
        {"Latin then number", D::Western, U"Score 10", U"Score 10"},
        {"Latin then number", D::Hindu, U"Score 10", U"\u0661\u0660 Score"},
        {"digits already Arabic-Indic stay", D::Western, U"\u0661\u0662 " + kGame,
         kGameShown + U" \u0661\u0662"},
    };
    for (const DigitCase& c : cases) {
        ArabicShaper::SetDigits(c.digits);
        EXPECT_EQ(shapedHex(c.logical), hex(c.shown))
            << c.name << (c.digits == D::Hindu ? " (Hindu)" : " (Western)");
    }
}

TEST_F(ArabicShaperTest, DigitModeIsWesternUntilChosenAndStaysChosen) {
    EXPECT_EQ(ArabicShaper::digits(), ArabicShaper::Digits::Western);
    EXPECT_EQ(ArabicShaper::Shape("7"), "7");
    ArabicShaper::SetDigits(ArabicShaper::Digits::Hindu);
    EXPECT_EQ(ArabicShaper::digits(), ArabicShaper::Digits::Hindu);
    EXPECT_EQ(ArabicShaper::Shape("7"), utf8(U"\u0667"));
    EXPECT_EQ(ArabicShaper::Shape("8"), utf8(U"\u0668")) << "the mode holds for every later call";
    ArabicShaper::SetDigits(ArabicShaper::Digits::Western);
    EXPECT_EQ(ArabicShaper::Shape("7"), "7");
}

TEST_F(ArabicShaperTest, EachLineIsShapedOnItsOwn) {
    struct LineCase {
        const char* name;
        std::u32string logical;
        std::u32string shown;
    };
    const std::vector<LineCase> cases = {
        {"empty", U"", U""},
        {"only a line break", U"\n", U"\n"},
        // the lines keep their order top to bottom; letters never join across the break
        {"two lines", kPass + U"\n" + kGame, kPassShown + U"\n" + kGameShown},
        {"a letter on each side of the break", U"\u0628\n\u0628", U"\uFE8F\n\uFE8F"},
        {"empty line kept", kPass + U"\n\n" + kPass, kPassShown + U"\n\n" + kPassShown},
        {"trailing break kept", kPass + U"\n", kPassShown + U"\n"},
        {"leading break kept", U"\n" + kPass, U"\n" + kPassShown},
        // a number on its own line is not pulled to the end of the line above
        {"number on the next line", kGame + U"\n12", kGameShown + U"\n12"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(shapedHex(c.logical), hex(c.shown)) << c.name;
    }
}

TEST_F(ArabicShaperTest, ShapingShapedTextKeepsItsFormsAndOnlyTurnsTheOrderBack) {
    // The components do not check whether a caption is shaped already. Shaped text holds no base
    // letters any more, so shaping it again can only reverse the display order: a third pass
    // gives the first pass's result.
    const std::vector<std::u32string> captions = {
        kPass,
        kGame + U" \u062C\u062F\u064A\u062F\u0629",
        U"\u0633\u0644\u0627\u0645",
        kGame + U" 12",
        kGame + U" Tarneeb",
        kPass + U"\n" + kGame,
    };
    for (const ArabicShaper::Digits digits :
         {ArabicShaper::Digits::Western, ArabicShaper::Digits::Hindu}) {
        ArabicShaper::SetDigits(digits);
        for (const std::u32string& caption : captions) {
            const std::string once = ArabicShaper::Shape(utf8(caption));
            const std::string twice = ArabicShaper::Shape(once);
            const std::optional<std::u32string> twicePoints = strictDecode(twice);
            ASSERT_TRUE(twicePoints.has_value()) << hex(caption);
            for (const char32_t c : *twicePoints) {
                EXPECT_FALSE(c >= 0x0621 && c <= 0x064A)
                    << "a base letter came back: " << hex(caption);
            }
            EXPECT_EQ(ArabicShaper::Shape(twice), once) << hex(caption);
        }
    }
}

struct BadBytesCase {
    const char* name;
    std::string bytes;
    std::u32string shown;
};

TEST_F(ArabicShaperTest, IllFormedUtf8IsReplacedPieceByPiece) {
    // Each byte that cannot start a sequence, and each sequence cut short, becomes one U+FFFD.
    const std::vector<BadBytesCase> cases = {
        {"lone continuation byte", "x\x80y", U"x\uFFFDy"},
        {"two continuation bytes", "x\x80\xBFy", U"x\uFFFD\uFFFDy"},
        {"two-byte sequence cut short", "x\xD8y", U"x\uFFFDy"},
        {"three-byte sequence cut short", "x\xE2\x82y", U"x\uFFFDy"},
        {"four-byte sequence cut short", "x\xF0\x9F\x82y", U"x\uFFFDy"},
        {"overlong two-byte slash", "x\xC0\xAFy", U"x\uFFFD\uFFFDy"},
        {"overlong three-byte slash", "x\xE0\x80\xAFy", U"x\uFFFD\uFFFD\uFFFDy"},
        {"overlong four-byte slash", "x\xF0\x80\x80\xAFy", U"x\uFFFD\uFFFD\uFFFD\uFFFDy"},
        {"high surrogate", "x\xED\xA0\x80y", U"x\uFFFD\uFFFD\uFFFDy"},
        {"low surrogate", "x\xED\xBF\xBFy", U"x\uFFFD\uFFFD\uFFFDy"},
        {"above U+10FFFF", "x\xF4\x90\x80\x80y", U"x\uFFFD\uFFFD\uFFFD\uFFFDy"},
        {"F5 never starts a sequence", "x\xF5y", U"x\uFFFDy"},
        {"FF never starts a sequence", "x\xFFy", U"x\uFFFDy"},
        {"well-formed four-byte character", "x\xF0\x9F\x82\xA1y", U"x\U0001F0A1y"},
        {"largest code point", "x\xF4\x8F\xBF\xBFy", U"x\U0010FFFFy"},
    };
    for (const BadBytesCase& c : cases) {
        const std::optional<std::u32string> shown = strictDecode(ArabicShaper::Shape(c.bytes));
        ASSERT_TRUE(shown.has_value()) << c.name;
        EXPECT_EQ(hex(*shown), hex(c.shown)) << c.name;
    }
}

TEST_F(ArabicShaperTest, IllFormedUtf8AtTheEndOrInsideArabicGivesWellFormedOutput) {
    const std::vector<std::string> inputs = {
        "\xC3",
        "\xE2\x82",
        "\xF0\x9F",
        "\xF0\x9F\x82",
        "\x80",
        "\xED\xA0\x80",
        std::string("x\0y", 3),
        utf8(kPass) + "\xD9",                              // Arabic letter cut in half at the end
        utf8(U"\u062A") + "\xD9" + utf8(U"\u0645\u0631"),  // ... and in the middle of a word
        utf8(kPass) + "\n\xE2\x82",
    };
    for (const std::string& input : inputs) {
        const std::string shaped = ArabicShaper::Shape(input);
        EXPECT_TRUE(strictDecode(shaped).has_value()) << hex(strictDecode(shaped).value_or(U""));
        EXPECT_FALSE(shaped.empty());
    }
}

TEST_F(ArabicShaperTest, RandomBytesAlwaysGiveWellFormedOutputWithTheSameLines) {
    // A fixed seed, so a failure repeats. The bytes favour the lead bytes of Arabic letters,
    // continuation bytes and line breaks, where decoding and shaping meet.
    std::mt19937 generator(20240611u);
    const std::vector<unsigned char> favoured = {0xD8, 0xD9, 0xDB, 0xEF, 0xBB, 0xBF,
                                                 0x80, 0xA7, 0x84, 0xE2, 0x80, 0x8F,
                                                 0xF0, '\n', ' ',  '1',  'a',  '('};
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> favouredIndex(0, favoured.size() - 1);
    for (int round = 0; round < 600; ++round) {
        ArabicShaper::SetDigits(round % 2 == 0 ? ArabicShaper::Digits::Western
                                               : ArabicShaper::Digits::Hindu);
        std::string input;
        const int n = length(generator);
        for (int i = 0; i < n; ++i) {
            input += static_cast<char>(pick(generator) == 0 ? anyByte(generator)
                                                            : favoured[favouredIndex(generator)]);
        }
        const std::string shaped = ArabicShaper::Shape(input);
        const std::optional<std::u32string> points = strictDecode(shaped);
        ASSERT_TRUE(points.has_value()) << "round " << round;
        EXPECT_FALSE(hasInvisibleLeftover(*points)) << "round " << round;
        EXPECT_EQ(std::count(shaped.begin(), shaped.end(), '\n'),
                  std::count(input.begin(), input.end(), '\n'))
            << "round " << round;
    }
}

}  // namespace
