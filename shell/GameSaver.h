// GameSaver: keeps the game on the table saved, so that the app can be closed at any moment and
// the game continued from the menu at the very same point. A component of the game scene (its
// builder adds one): while enabled it listens to the referee's record (GameMind::recordChanged)
// and writes the whole game (GameSave, through GameStore: atomically, in the data folder) at every
// deal, decision and score; it removes the save once the game is over. It also holds what the
// statistics need across a close: whether undo made the game a practice game, and how many of
// its rounds were counted already (the recorder asks it before counting a round). A resumed game
// (the menu's "continue", or undo, which plays the game back without the card) is told from a new
// one by its first deal: the same as the saved game's, it carries that save's practice mark and
// counted rounds on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GameSave.h"
#include "platform/Component.h"

class GameMind;

class GameSaver : public Behaviour<GameSaver> {
public:
    /// The enabled saver of the game scene; null without one (the simulator, most tests).
    static GameSaver* Current();
    /// Undo was used: the game on the table is a practice game from now on (its rounds are no
    /// longer counted, its end counts as a practice game), and the save says so at once. Nothing
    /// without a saver.
    static void MarkPractice();

    bool practice() const { return save_.practice; }
    /// The save as last written (or as it would be, without a data folder).
    const GameSave& save() const { return save_; }
    /// Asked by the statistics when a round's end is shown: true when the round just scored is
    /// to be counted (then it is marked counted and the save written at once); false in a
    /// practice game and for a round counted before the app was closed.
    bool CountRound();

    /// The avatars of seats 1 to 3 as the table chose them (the scene's builder sets it from the
    /// director); none: the save keeps the ones it had.
    std::function<std::array<int, 3>()> opponents;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(const GameMind& mind);
    void Write();

    GameSave save_;
    std::vector<std::string> earlierRounds_;  ///< the file's text of this game's earlier rounds
    bool over_ = false;  ///< the game ended: the save is removed and not written again
};
