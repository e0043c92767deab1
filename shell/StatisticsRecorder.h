// StatisticsRecorder: writes the player's statistics from the game's own notifications. The game
// scene's builder puts one in the scene; it listens to the trump being named (the contract:
// its side and bid) and to each round's end (the scores in StatsCenter), and records each
// round, and the game once it is over, in GameStore at the level being played (the difficulty
// the game scene started with). A round counted before the app was closed is not counted again
// when the resumed game plays it back, and a practice game (undo used) counts neither its rounds
// from then on nor its end as play, but one practice game instead (GameSaver holds both). It
// changes nothing in the game.
#pragma once

#include "core/Notification.h"
#include "platform/Component.h"

class StatisticsRecorder : public Behaviour<StatisticsRecorder> {
public:
    void OnTarneebPicked(const Notification& note);
    void OnRoundDone(const Notification& note);
    /// The table showed the player a hint (the hint control calls it): counted at the level,
    /// unless the deal is a replayed one.
    void OnHintUsed();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Listeners(bool add);

    int level_ = 0;
    int declarer_ = -1;  ///< the seat that won this round's bidding; -1 before the trump is named
    int bid_ = 0;
    bool gameRecorded_ = false;
};
