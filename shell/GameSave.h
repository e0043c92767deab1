// GameSave: the game in progress as it is kept in the data folder's "game.json", so that a game
// the app left at any moment (closed, killed, the battery gone) can be continued from the menu:
// the choices the game was started with (level, expert partner, place, avatar, the three
// opponents' avatars), whether it became a practice game, how many of its rounds the statistics
// have counted, and the game's record (core/RoundRecord.h) up to its last decision. A plain value
// with its file form, as the settings and statistics are; GameStore reads and writes the file,
// the game scene's GameSaver fills it after every decision.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Statistics.h"
#include "core/RoundRecord.h"

struct GameSave {
    static constexpr int kVersion = 1;

    int level = 0;               ///< the difficulty, 0 to 4 (MenuGlobalData::difficaulty)
    bool expertPartner = false;  ///< seat 2 plays Expert whatever the level
    int place = 1;               ///< the table, 1 to 4 (0: none chosen, as a game started without the menu)
    int avatar = 0;              ///< the human's avatar, 0 to 9
    /// The avatars of seats 1, 2 and 3 (0 to 9, none of them the human's).
    std::array<int, 3> opponents{{1, 2, 3}};
    /// Undo was used in this game: its rounds from then on and its end are not counted as play.
    bool practice = false;
    /// The game's rounds, first first, that the statistics have already counted (a round that
    /// was counted before the app closed is not counted again when its replay ends it).
    int countedRounds = 0;
    /// The game so far: at least one round, the last possibly unfinished.
    GameRecord game;

    /// The game's scores once every round of the record is scored say it is over: nothing to
    /// continue.
    bool Over() const;

    /// The file's text. Written after every decision, so a long game's earlier rounds are put
    /// into words once: `earlierRounds` (when given) keeps the text of every round before the
    /// last from one call to the next, and is used for as many of them as it holds. The caller
    /// empties it for another game (a round once followed by another never changes).
    std::string ToJson(std::vector<std::string>* earlierRounds = nullptr) const;
    /// The save of `text`; on a problem (damaged, cut short, of the wrong shape, from a later
    /// version, or a record that breaks the game's rules) the save is the default one and
    /// `problem` says why.
    static GameSave FromJson(std::string_view text, FileProblem& problem);

    bool operator==(const GameSave&) const = default;
};
