// ActingPlayer: takes the app over from wherever the monkey left it and plays on as a person
// who wants to finish the game: lifts a finger left down, starts from the start scene, walks
// the menus to the table (closing the exit dialog, waiting out slides and the loading), ends a
// pause (going back from its settings' list first), closes the round's review over the score
// banner, and plays the human seat with the simulator's SceneHumanDriver until the game-over
// banner is on show. The driver listens for the table's requests, so one attached mid-round is
// first told the request it missed (the bid, the trump, the card, or the score banner's
// continue) from what the table shows.
//
// It fails, with what was on show, when the game stands still for too long with nobody able to
// move it on (a stuck table), when the driver gives up, or when the frame bound runs out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "MonkeyApp.h"
#include "platform/Handle.h"

class SceneHumanDriver;

class ActingPlayer {
public:
    struct Choices {
        int place = 1;                 ///< 1 to 4
        std::string avatar = "Driod";  ///< the avatar button's name
        int difficulty = 0;            ///< 0 Easy, 1 Hard, 2 SuperHard
    };

    explicit ActingPlayer(Choices choices) : choices_(std::move(choices)) {}

    /// Plays until the game-over banner is on show. Empty when it got there; otherwise what
    /// went wrong and what was on show.
    std::string BringToGameOver(MonkeyApp& app, std::int64_t maxFrames, std::int64_t stillFramesLimit);
    /// Plays `frames` frames, or until `moment` holds (checked before every frame) or the
    /// game-over banner is on show, if sooner; then leaves the seat and lets its last gesture
    /// end: the monkey then takes over from the middle of a game. Empty unless something went
    /// wrong.
    std::string PlayFor(MonkeyApp& app, std::int64_t frames, std::int64_t stillFramesLimit,
                        const std::function<bool(const MonkeyApp&)>& moment = {});

    /// Games it played to the game-over banner itself (a driver was at the human's seat).
    int gamesFinished = 0;
    /// Times it found the game-over banner already on show.
    int gamesFoundOver = 0;
    /// Times it attached a driver in the middle of a game.
    int takeovers = 0;
    std::int64_t frames = 0;

private:
    /// Plays until the game-over banner or for `frames` frames; `mustFinish` makes the bound a
    /// failure.
    std::string Play(MonkeyApp& app, std::int64_t frames, std::int64_t stillFramesLimit, bool mustFinish,
                     const std::function<bool(const MonkeyApp&)>& moment);
    /// Takes the driver off the table.
    void Leave(MonkeyApp& app);
    /// Queues this frame's gesture, if any; sets done_ once the game-over banner is on show.
    void Decide(MonkeyApp& app);
    void Navigate(MonkeyApp& app);
    void AttachDriver(MonkeyApp& app);
    /// What changes whenever the game moves on.
    static std::string Progress(const MonkeyApp& app);

    Choices choices_;
    Handle<SceneHumanDriver> driver_;
    bool done_ = false;
    bool playOn_ = false;  ///< from a game-over banner found on show, start a new game
    std::string failure_;
};
