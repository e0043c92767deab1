/*
 * Converts a 64-bit seed to base-32 text and back, five bits to a digit. Both directions share one
 * digit table, so Seed recovers what Text writes.
 */
#include "DealNumber.h"

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kMostDigits = 13;  // 13 x 5 bits hold 64

/// The value of one written digit, or -1.
int DigitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    const std::size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string DealNumber::Text(std::uint64_t seed) {
    std::string text;
    // The body runs before the test so that seed 0 still yields "0"; seed 32 writes 0, then 1 in
    // front, giving "10".
    do {
        text.insert(text.begin(), kDigits[seed & 31u]);
        seed >>= 5;
    } while (seed != 0);
    return text;
}

std::optional<std::uint64_t> DealNumber::Seed(std::string_view text) {
    if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    std::uint64_t seed = 0;
    for (char c : text) {
        const int digit = DigitValue(c);
        // Thirteen digits could carry 65 bits, so the length limit alone does not prevent
        // overflow.
        if (digit < 0 || (seed >> 59) != 0) return std::nullopt;  // a digit more would pass 64 bits
        seed = (seed << 5) | static_cast<std::uint64_t>(digit);
    }
    return seed;
}
