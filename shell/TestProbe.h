// TestProbe: a JSON snapshot of the live scene, for a test that plays the game from outside the
// process as a person does (the browser test reads it through the web build's tarneeb_probe()).
// It reads the scene objects and the game's state as they are at the moment of the call and
// changes nothing; positions come from the scene's cameras and colliders, so they follow the
// layout wherever it moves. Screen points are the engine's screen pixels, origin top left.
//
// The snapshot, one object:
//   scene, time (game clock, seconds), frame, screen {width, height}, view [x, y, w, h]
//     (where the table is letterboxed into the screen)
//   phase: "start", "menu", "loading", "dealing", "bidding", "trump", "playing", "banner"
//     (the round's score banner), "paused", "gameover"
//   menu, menuAtRest, dialog: the menu on show (its tag), whether it stands still, whether the
//     exit dialog is open (the menu scene only)
//   human: what the table asks of the human now: "bid", "trump", "play" or ""
//   turn: the seat whose turn it is (-1: none); trump (suit name, "" before it is named);
//     declarer and contract (the bidding's winner and its bid, -1 and 0 before); highestBid and
//     highestBidSeat (the standing bid while the bidding runs); set (sets closed this round);
//     cardsDown (cards on the table in this set)
//   scores {us, them, usRound, themRound, gameOver}
//   buttons: every control a tap reaches now: {name, operation, caption, rect [x, y, w, h],
//     tap [x, y]}; the rect is the collider's outline on screen, clipped to the view; `tap` is a
//     point inside it where a press lands on this control (its middle when nothing covers it)
//   hand: the human's cards, in slot order, then a card being dragged: {card, slot (-1: held),
//     rect, tap, playable, raised, held, atRest, lineY}; `tap` is where a press picks this card
//     (the front-most card under the pointer), `lineY` the screen height the card's middle must
//     pass for a card let go of to be played
#pragma once

#include <string>

class TestProbe {
public:
    /// The snapshot of the live engine's scene; "{}" when no engine runs.
    static std::string Json();
};
