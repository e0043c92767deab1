// TablePace: how fast the table plays, the player's game speed. It scales the director's waits
// (a computer bid on show, the pauses before the trump choice and the first lead, the pause after
// a set, the end of the deal), the card flights (the deal, every played card, a set gathered to
// its winner) and says how long a closed set lies on the table before it is gathered. Normal is
// the table's own pacing, untouched; whatever the speed, the table's notifications come in the
// same order. One per process, like the pause flag: the game scene's builder sets it from the
// settings when the table is built, the simulator from its --speed.
#pragma once

#include <string_view>

enum class GameSpeed { Slow = 0, Normal = 1, Fast = 2 };

struct TablePace {
    float waits = 1;    ///< the director's waits are multiplied by this
    float flights = 1;  ///< and the cards' flights by this
    float setHold = 0;  ///< seconds a closed set lies on the table before it is gathered

    /// The pace of each speed.
    static TablePace For(GameSpeed speed) {
        switch (speed) {
            case GameSpeed::Slow: return {1.6f, 1.4f, 0.8f};
            case GameSpeed::Fast: return {0.5f, 0.6f, 0.0f};
            case GameSpeed::Normal: break;
        }
        return {};
    }
    /// The speed's name in the settings file and on the command line: "slow", "normal", "fast".
    static const char* NameOf(GameSpeed speed) {
        return speed == GameSpeed::Slow ? "slow" : speed == GameSpeed::Fast ? "fast" : "normal";
    }
    /// The speed of a name; false for a name that is none of the three.
    static bool FromName(std::string_view name, GameSpeed& speed) {
        for (GameSpeed s : {GameSpeed::Slow, GameSpeed::Normal, GameSpeed::Fast})
            if (name == NameOf(s)) {
                speed = s;
                return true;
            }
        return false;
    }

    float Wait(float seconds) const { return seconds * waits; }
    float Flight(float seconds) const { return seconds * flights; }

    /// The pace the table plays at now (normal until someone sets it).
    static TablePace current;
};

inline TablePace TablePace::current{};
