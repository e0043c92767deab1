// StatsCenter: the process-wide score record. "Us" is seats 0 and 2, "them" seats 1 and 3.
// The game flow writes it; the table reads it to show the scores and the winner.
#pragma once

struct StatsCenter {
    static inline int usOverallScore = 0;    ///< game score of seats 0 and 2; can be negative
    static inline int themOverallScore = 0;  ///< game score of seats 1 and 3; can be negative
    static inline int usRoundScore = 0;      ///< sets won by seats 0 and 2 in this round
    static inline int themRoundScore = 0;    ///< sets won by seats 1 and 3 in this round
    static inline bool gameOver = false;     ///< a side has passed 50 points

    /// Back to the state of a fresh process (tests, and leaving the game scene).
    static void Reset() {
        usOverallScore = themOverallScore = usRoundScore = themRoundScore = 0;
        gameOver = false;
    }
};
