/*
 * Carries each side's total from round to round through the banner's own text: the old second line
 * is read back, compared with StatsCenter and replaced.
 */
#include "ScoreBanner.h"

#include <cstdlib>

#include "core/StatsCenter.h"
#include "platform/Debug.h"

namespace {
// The integer written after the first line break (the break counts as leading white space).
int PreviousTotal(const std::string& text) {
    const auto br = text.find('\n');
    if (br == std::string::npos) return 0;
    return std::atoi(text.c_str() + br + 1);
}
std::string FromLineBreak(const std::string& text) {
    const auto br = text.find('\n');
    return br == std::string::npos ? std::string() : text.substr(br);
}
}  // namespace

// With text "5 (+5)\n12" and total 9, p is 12 and d is -3, giving "12 (-3)\n9"; to_string supplies
// the minus, and no change reads "(0)".
std::string ScoreBanner::ScoreText(const std::string& text, int total) {
    const int p = PreviousTotal(text);
    const int d = total - p;
    return std::to_string(p) + (d < 1 ? " (" : " (+") + std::to_string(d) + ")\n" + std::to_string(total);
}

// Call it once a round: a second call with the same totals would find them as the previous ones
// and show a change of 0.
void ScoreBanner::UpdateScore() {
    Debug::Log(FromLineBreak(usScore->text()));
    Debug::Log(std::to_string(StatsCenter::usOverallScore));
    Debug::Log(FromLineBreak(themScore->text()));
    Debug::Log(std::to_string(StatsCenter::themOverallScore));
    usScore->SetText(ScoreText(usScore->text(), StatsCenter::usOverallScore));
    themScore->SetText(ScoreText(themScore->text(), StatsCenter::themOverallScore));
    usScore->Commit();
    themScore->Commit();
}
