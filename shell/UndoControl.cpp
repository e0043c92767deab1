#include "UndoControl.h"

#include "GameSaver.h"
#include "flow/RoundReplay.h"
#include "platform/Engine.h"

void UndoControl::Awake() {
    RegisterOperation("Undo", [this] { Undo(); });
    if (button) button->SetActive(false);
}

void UndoControl::Update() { ShowButton(offered()); }

void UndoControl::ShowButton(bool shown) {
    if (!button || button->activeSelf() == shown) return;
    button->SetActive(shown);
    Engine::current().MarkChanged();
}

std::optional<std::size_t> UndoControl::HumanCard() const {
    const GameMind* referee = mind.get();
    if (!referee) return std::nullopt;
    const GameRecord& game = referee->Record();
    if (game.rounds.empty()) return std::nullopt;
    const RoundRecord& round = game.rounds.back();
    if (game.rounds.size() != seenRounds_ || round.decisions.size() != seenDecisions_) {
        seenRounds_ = game.rounds.size();
        seenDecisions_ = round.decisions.size();
        humanCard_ = RoundReplay::HumanCardInOpenSet(round, round.decisions.size());
    }
    return humanCard_;
}

bool UndoControl::offered() const {
    const GameMind* referee = mind.get();
    const SceneManager* table = director.get();
    if (leaving_ || !referee || !table) return false;
    // A resumed game (or an undo) still being played back: its table is not the player's yet.
    if (referee->PlayingBack()) return false;
    // A banner waits for the player: the pause (and the settings over it), a round's end, the
    // game's end.
    if (table->gamePause() || table->roundBannerOnShow() || table->gameOverBannerOnShow()) return false;
    return HumanCard().has_value();
}

std::optional<GameRecord> UndoControl::Undone() const {
    if (!offered()) return std::nullopt;
    const std::optional<std::size_t> card = HumanCard();
    GameRecord game = mind->Record();
    game.rounds.back().decisions.resize(*card);
    return game;
}

bool UndoControl::Undo() {
    std::optional<GameRecord> game = Undone();
    if (!game) return false;
    leaving_ = true;
    ShowButton(false);
    // Practice first: the save written now says so, and the table loaded next carries it on.
    GameSaver::MarkPractice();
    GameMind::resume = std::move(*game);
    SceneManager::resumeOpponents = director->opponents();
    Engine::current().LoadScene("game");
    return true;
}
