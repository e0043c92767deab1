#include "GameSaver.h"

#include "GameStore.h"
#include "core/MenuGlobalData.h"
#include "core/StatsCenter.h"
#include "flow/GameMind.h"

namespace {

GameSaver* current = nullptr;

// The same deal: a game's first round tells that game from another (undo changes its decisions,
// never its deal).
bool SameDeal(const RoundRecord& a, const RoundRecord& b) {
    return a.dealer == b.dealer && a.hands == b.hands && a.dealSeed == b.dealSeed && a.dealt == b.dealt;
}

}  // namespace

GameSaver* GameSaver::Current() { return current; }

void GameSaver::MarkPractice() {
    if (!current || current->save_.practice) return;
    current->save_.practice = true;
    current->Write();
}

void GameSaver::OnEnable() {
    current = this;
    save_ = {};
    earlierRounds_.clear();
    over_ = false;
    GameMind::recordChanged = [this](const GameMind& mind) { Changed(mind); };
}

void GameSaver::OnDisable() {
    GameMind::recordChanged = nullptr;
    if (current == this) current = nullptr;
}

void GameSaver::Changed(const GameMind& mind) {
    const GameRecord& record = mind.Record();
    if (record.rounds.empty()) return;
    // The scene's first deal: the saved game resumed, or a new game that replaces it.
    if (save_.game.rounds.empty()) {
        const std::optional<GameSave>& saved = GameStore::Current().savedGame();
        if (saved && SameDeal(saved->game.rounds.front(), record.rounds.front())) {
            save_.practice = saved->practice;
            save_.countedRounds = saved->countedRounds;
        }
    } else if (!SameDeal(save_.game.rounds.front(), record.rounds.front())) {
        // A new game from the game-over banner: not practice, nothing counted.
        save_.practice = false;
        save_.countedRounds = 0;
        earlierRounds_.clear();
        over_ = false;
    }
    // What the game was started with: the menu's choices stand for the whole scene.
    save_.level = MenuGlobalData::difficaulty;
    save_.expertPartner = MenuGlobalData::expertPartner;
    save_.place = MenuGlobalData::place;
    save_.avatar = MenuGlobalData::avatar;
    if (opponents) save_.opponents = opponents();
    save_.game = record;
    if (StatsCenter::gameOver) {
        // A finished game leaves nothing to continue.
        if (!over_) GameStore::Current().RemoveGame();
        over_ = true;
        return;
    }
    Write();
}

void GameSaver::Write() {
    if (over_ || save_.game.rounds.empty()) return;
    GameStore::Current().SaveGame(save_, &earlierRounds_);
}

bool GameSaver::CountRound() {
    const int round = static_cast<int>(save_.game.rounds.size());
    if (save_.practice || round <= save_.countedRounds) return false;
    save_.countedRounds = round;
    Write();
    return true;
}
