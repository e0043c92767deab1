// UndoControl: takes back the human's last card. While the set the human played it to is still
// open (the card lies on the table, the computer seats after it playing or about to play their
// cards), the undo button (تراجع) stands in the hint button's corner, left of the hand (the hint
// is on show only during the human's turn, undo only after the human's card, so the two never
// meet); pressed (or Undo() called, as the keyboard's Z and Backspace do), it brings the table
// back to the moment before the human played the card: the human's turn again, the card back in
// the hand, the cards the computer seats played after it back in their hands, the table, the
// bids, the scores and the sets as they were.
//
// It works through the resume the saved game uses: the referee's record is copied and cut just
// before the human's card, and the game scene is loaded again with that record to resume
// (GameMind::resume) and the same opponents at the table (SceneManager::resumeOpponents). The
// record is played back undrawn, so the first frame after the undo already shows the table as
// it was; the shared generator then stands where it stood when the human was first asked, so
// the game goes on exactly as it would have without the card.
//
// When it is offered: the human has a card on the table in the set in progress
// (RoundReplay::HumanCardInOpenSet), no recorded game is being played back, and no banner
// waits (the pause, the score and the game-over banners). A computer seat thinking aside about
// its card (Expert) does not keep undo back: leaving the scene cancels its thought and joins its
// worker, and its answer never reaches the new table. Anywhere else the button is hidden, not
// dimmed (it follows at each frame's update), and Undo() does nothing.
//
// A game in which undo was used is a practice game in the statistics (GameSaver::MarkPractice).
#pragma once

#include <cstddef>
#include <optional>

#include "core/RoundRecord.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

#include "flow/GameMind.h"
#include "table/SceneManager.h"

class UndoControl : public Behaviour<UndoControl> {
public:
    // ---- scene settings
    // The referee and the director are held by handles: a table without them (taken away, as
    // some tests of the table do) offers no undo.
    Handle<GameMind> mind;              ///< the referee, whose record is cut back
    Handle<SceneManager> director;      ///< whose banners keep undo back and whose opponents stay
    GameObject* button = nullptr;       ///< the undo button, on show only while undo is offered

    /// Whether undo is offered now (see above).
    bool offered() const;
    /// The game as it stood just before the human's card on the table, when undo is offered.
    std::optional<GameRecord> Undone() const;
    /// Takes the human's card back (the button's operation "Undo" calls it): false, and nothing
    /// done, when undo is not offered or the undo is already under way.
    bool Undo();

protected:
    void Awake() override;
    void Update() override;

private:
    /// The index of the human's card among the round's decisions, when it lies in an open set.
    std::optional<std::size_t> HumanCard() const;
    void ShowButton(bool shown);

    // The answer of HumanCard is kept for the record's length it was found at: the record only
    // grows during a scene, so the same length means the same answer.
    mutable std::size_t seenRounds_ = 0;
    mutable std::size_t seenDecisions_ = static_cast<std::size_t>(-1);
    mutable std::optional<std::size_t> humanCard_;
    bool leaving_ = false;  ///< the undo is under way: the scene is being loaded again
};
