// Statistics: the player's record of play for each level, kept between runs in the data folder's
// "statistics.json" (through GameStore), and the settings kept in "settings.json"
// (StoredSettings). Both are plain values with their file form: ToJson writes the file's text,
// FromJson reads it back or says why it cannot. Each file carries a "version"; a file of a later
// version is not read (the player's newer game wrote it), and keys this game does not know are
// kept as they were when the file is written again.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "table/TablePace.h"

/// Why a file's text could not be taken.
struct FileProblem {
    enum class Kind { None, Damaged, LaterVersion };
    Kind kind = Kind::None;
    std::string detail;  ///< e.g. "not valid JSON (...)", "version 3; this game reads 1"
};

/// One level's record. "Us" is the human and the partner; a game counts once it is over.
struct LevelStatistics {
    long long gamesPlayed = 0;
    long long gamesWon = 0;
    long long roundsPlayed = 0;
    long long usContractsBid = 0;  ///< rounds whose bidding our side won
    long long usContractsMade = 0;
    long long themContractsBid = 0;
    long long themContractsMade = 0;
    long long winningBidSum = 0;  ///< the winning bids of every round played, summed
    long long currentRun = 0;     ///< games won one after another up to the last game
    long long longestRun = 0;
    long long hintsUsed = 0;      ///< hints the player asked for at the table (one a turn at most)
    /// Games ended in which the player took a card back (undo): counted here only, never as a
    /// game played or won, and their rounds from the undo on are not counted either. A file
    /// written before this figure existed reads as 0.
    long long practiceGames = 0;
    std::optional<long long> bestMargin;   ///< our points minus theirs at a game's end: the most
    std::optional<long long> worstMargin;  ///< and the least; none before the first game

    /// Games won out of games played, 0 to 1; 0 before the first game.
    double WinRate() const;
    /// The mean bid that won the bidding, over the rounds played; 0 before the first.
    double AverageWinningBid() const;
    bool operator==(const LevelStatistics&) const = default;
};

struct Statistics {
    static constexpr int kVersion = 1;
    /// The levels by difficulty value: 0 Easy, 1 Hard, 2 SuperHard, 3 Impossible, 4 Expert.
    static constexpr int kLevels = 5;
    /// Their names in the file.
    static constexpr std::array<const char*, kLevels> kLevelNames = {"easy", "hard", "superhard", "impossible",
                                                                     "expert"};

    std::array<LevelStatistics, kLevels> levels{};
    /// The file's text as read, for the keys this game does not know (kept on writing).
    std::string readText;

    /// A round was scored at `level`: the side that won the bidding, its bid, and whether it
    /// made it. A level outside 0 to 4 records nothing.
    void RecordRound(int level, bool usDeclared, int bid, bool made);
    /// A game ended at `level` with these final scores; `usWon` as the game-over banner says.
    void RecordGame(int level, long long usScore, long long themScore, bool usWon);
    /// A practice game (one in which undo was used) ended at `level`. A level outside 0 to 4
    /// records nothing.
    void RecordPracticeGame(int level);
    /// The player was shown a hint at `level`. A level outside 0 to 4 records nothing.
    void RecordHint(int level);

    std::string ToJson() const;
    /// The record of `text`; on a problem, the record is the default one and `problem` says why.
    static Statistics FromJson(std::string_view text, FileProblem& problem);
    bool SameNumbers(const Statistics& other) const { return levels == other.levels; }
};

struct StoredSettings {
    static constexpr int kVersion = 1;

    GameSpeed speed = GameSpeed::Normal;  ///< how fast the table plays
    bool fourColourSuits = false;         ///< diamonds blue and clubs green (off: red and black)
    bool sound = true;          ///< sounds play (off: the game is silent)
    std::optional<int> level;   ///< the level last chosen in the level menu (0 to 4); none yet
    bool expertPartner = false; ///< the level menu's expert partner
    bool oneTapPlay = false;         ///< one tap on a playable card plays it (off: raise, then play)
    bool autoPlayForcedCard = false; ///< the human's only playable card is played by itself
    /// The file's text as read, for the settings this game does not know (kept on writing).
    std::string readText;

    std::string ToJson() const;
    static StoredSettings FromJson(std::string_view text, FileProblem& problem);
    bool operator==(const StoredSettings& o) const {
        return speed == o.speed && fourColourSuits == o.fourColourSuits && sound == o.sound && level == o.level &&
               expertPartner == o.expertPartner && oneTapPlay == o.oneTapPlay &&
               autoPlayForcedCard == o.autoPlayForcedCard;
    }
};
