// RecordPlayback: a round's recorded decisions played back through the real game, so that a
// saved game comes back at the very point it was left (and undo, with the record cut short,
// goes back to the moment before the human's card). GameMind makes one when it resumes a game
// and deals the round's hands as recorded; from then on every seat it asks answers with its
// recorded decision instead of thinking: the computer seat (Enemy) without a strategy call, the
// human's seat through the same commands the player's taps and keys use (at the table, or the
// simulator's stand-in for the player). The referee credits each answer as ever; the playback
// checks it is the recorded one and puts the shared generator where the record has it, so that
// what the table drew meanwhile does not matter and every decision after the playback is the
// one the uninterrupted game would have taken.
//
// One playback is under way at a time (Current); it lasts until the last recorded decision is
// credited, and it is dropped when the referee next asks a seat, which then answers live. An
// answer that is not the recorded one, or a seat asked out of the recorded order, ends the
// playback with one error line, and the game goes on live from there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/RoundRecord.h"

class RecordPlayback {
public:
    /// The decisions still to take, first first; the new playback becomes the current one.
    explicit RecordPlayback(std::vector<RoundDecision> decisions);
    ~RecordPlayback();
    RecordPlayback(const RecordPlayback&) = delete;
    RecordPlayback& operator=(const RecordPlayback&) = delete;

    /// The playback under way, or null: the game plays live.
    static RecordPlayback* Current() { return current_; }
    /// The recorded decision of that kind that seat `seat` is to give now, when a playback is
    /// under way and its next decision is that; null otherwise (the seat decides for itself).
    /// (Defined here: every computer seat asks at every request, and in a live game, with no
    /// playback under way, the answer is one look at a pointer.)
    static const RoundDecision* Due(int seat, RoundDecision::Kind kind) {
        const RecordPlayback* p = current_;
        return p && p->Lasts() && p->NextIs(seat, kind) ? &p->decisions_[p->next_] : nullptr;
    }

    /// Whether recorded decisions are still to be taken.
    bool Lasts() const { return next_ < decisions_.size(); }
    /// Whether the playback was ended early (Stop), the game going on live.
    bool Stopped() const { return stopped_; }

    /// The referee is about to ask `seat` for a decision of `kind`. True when the playback
    /// answers it; false when nothing is left to play back, or the next recorded decision is
    /// another (then one error line, and the playback ends): the seat answers live.
    bool Asking(int seat, RoundDecision::Kind kind);
    /// The referee credited `taken`. It must be the next recorded decision: then the shared
    /// generator is put where the record has it after that decision. Anything else ends the
    /// playback with one error line.
    void Credited(const RoundDecision& taken);
    /// Ends the playback with one error line giving `why`; the game goes on live.
    void Stop(const std::string& why);

private:
    /// Whether the next recorded decision is one of `kind` by `seat` (a decision is left).
    bool NextIs(int seat, RoundDecision::Kind kind) const {
        const RoundDecision& next = decisions_[next_];
        return next.seat == seat && next.kind == kind;
    }

    static inline RecordPlayback* current_ = nullptr;
    std::vector<RoundDecision> decisions_;
    std::size_t next_ = 0;
    bool stopped_ = false;
};
