#include "GameOverBanner.h"

#include "core/StatsCenter.h"

void GameOverBanner::Start() {
    themBanner->SetActive(false);
    usBanner->SetActive(false);
}

void GameOverBanner::ShowWinner() {
    if (StatsCenter::themOverallScore > 50)
        themBanner->SetActive(true);
    else if (StatsCenter::usOverallScore > 50)
        usBanner->SetActive(true);
}
