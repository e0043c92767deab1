// ResetStaticState: puts every process-wide record of the game back to its start values, so
// each test starts from a fresh process's state.
#pragma once

#include "flow/GameMind.h"
#include "core/MenuGlobalData.h"
#include "core/PlayedCardsRecord.h"
#include "core/StatsCenter.h"

inline void ResetStaticState() {
    GameMind::currentTarneebSign = CardSigns::NoSign;
    GameMind::previousPlayingSign = CardSigns::NoSign;
    StatsCenter::Reset();
    MenuGlobalData::avatar = 0;
    MenuGlobalData::place = 0;
    MenuGlobalData::difficaulty = 0;
    MenuGlobalData::expertPartner = false;
    PlayedCardsRecord::cards.clear();
}
