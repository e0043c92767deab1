// Monkey: a random player with no idea of the game. Whenever the pointer has nothing queued it
// makes the next gesture: a tap anywhere, a press of a button on show, a drag anywhere, a drag
// of a card of the human's hand (upward onto the table, onto nowhere, down or sideways), a
// press held for a while, a release with nothing pressed, the back key (also in the middle of a
// drag), a hover, two quick presses of one button, or an idle stretch, short or long. Its own
// generator, seeded, decides everything, so a seed replays the same gestures.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "MonkeyApp.h"

class Button;

struct MonkeyCounts {
    std::int64_t frames = 0;  ///< frames the monkey had the pointer
    std::int64_t taps = 0, buttonPresses = 0, doublePresses = 0, drags = 0, cardDrags = 0, holds = 0, releases = 0,
                 backs = 0, backsInDrag = 0, hovers = 0, idles = 0;
    std::array<std::int64_t, static_cast<std::size_t>(Phase::Count)> phaseFrames{};
    std::int64_t gameSceneFrames() const;
    /// "12 taps, 40 button presses, ...".
    std::string GesturesLine() const;
    /// "deal 120, bidding 900, ...".
    std::string PhasesLine() const;
};

class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : rng_(seed) {}

    /// Queues the next gesture on the app's pointer when nothing is queued.
    void Act(MonkeyApp& app);

    /// A whole number from 0 to n - 1 (n > 0), from the monkey's generator; the same on every
    /// machine for a seed.
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng_() % 100001u) / 100000.0f; }

    MonkeyCounts counts;
    /// Prints every gesture on stdout (TARNEEB_MONKEY_TRACE=2).
    bool traceGestures = false;

private:
    enum class Gesture {
        Tap,
        ButtonPress,
        DoublePress,
        Drag,
        CardDrag,
        Hold,
        Release,
        Back,
        BackInDrag,
        Hover,
        ShortIdle,
        LongIdle,
        Count
    };
    Gesture Choose(const MonkeyApp& app);
    /// A button on show to press, mostly one a press reaches; the ways off the table and a few
    /// others less often (see Shyness). Null when there is none, or a shy one was passed over.
    const Button* ChooseButton(const MonkeyApp& app);
    /// A card of the human's hand; null when the hand is empty.
    const GameObject* ChooseCard(const MonkeyApp& app);
    Vector3 RandomPoint(const MonkeyApp& app, bool mayLeaveScreen);

    std::mt19937 rng_;
};
