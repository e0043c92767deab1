// ArabicShaper: turns a caption in logical (typing) order into the string a text mesh shows:
// Arabic letters in their joined presentation forms, each line in right-to-left display order,
// digits in the process-wide digit set. Multi-line text is shaped line by line.
#pragma once

#include <string>
#include <string_view>

class ArabicShaper {
public:
    enum class Digits { Western, Hindu };

    /// The display string of `logical` (UTF-8). Invalid UTF-8 gives a safe result, never a crash.
    static std::string Shape(std::string_view logical);

    /// Chooses the digits of all later shaping (Hindu: U+0660 to U+0669).
    static void SetDigits(Digits digits);
    static Digits digits();
};
