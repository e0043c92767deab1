// MenuGlobalData: the menu choices, kept in memory for the life of the process. The menus
// write them; the table reads place and avatar, each computer seat reads the difficulty.
#pragma once

struct MenuGlobalData {
    static inline int avatar = 0;       ///< 0 to 9, the human's avatar
    static inline int place = 0;        ///< 1 to 4, the table (0 until a place is chosen)
    static inline int difficaulty = 0;  ///< 0 Easy, 1 Hard, 2 SuperHard, 3 Impossible, 4 Expert
    /// The partner (seat 2) plays Expert whatever the difficulty.
    static inline bool expertPartner = false;
};
