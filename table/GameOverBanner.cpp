/*
 * Hides both winner banners at the start, and on ShowWinner writes the totals and turns on at most
 * one of them.
 */
#include "GameOverBanner.h"

#include "core/StatsCenter.h"

#include <string>
#include <utility>

void GameOverBanner::Start() {
    themBanner->SetActive(false);
    usBanner->SetActive(false);
}

void GameOverBanner::ShowWinner() {
    for (auto [text, total] : {std::pair{usFinalScore, StatsCenter::usOverallScore},
                               std::pair{themFinalScore, StatsCenter::themOverallScore}}) {
        if (!text) continue;
        text->SetText(std::to_string(total));
        text->Commit();
    }
    // Exactly 50 does not win: 51 is the least total that shows a banner.
    if (StatsCenter::themOverallScore > 50)
        themBanner->SetActive(true);
    else if (StatsCenter::usOverallScore > 50)
        usBanner->SetActive(true);
}
