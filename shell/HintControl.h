// HintControl: the hint at the table. During the human's turn (a bid, the trump after winning the
// bidding, a card) its button stands beside the hand; pressed (or Ask() called, as the keyboard
// does), it shows what the Expert strategy would do in the human's seat, from the human's own
// knowledge only: the hinted card is framed in gold in the hand (not raised, not played), or the
// bid button or the trump's suit button is framed. The player still plays as ever.
//
// What the hint knows is what the human's seat knows, copied the way an Expert seat copies it
// (AIAgentExpert's questions: the own hand, the bids on show, the trump and its declarer, the
// cards played and by whom, the scores). It is thought about on a worker thread of its own
// (ExpertWorker), never in the frame: the table keeps drawing and answering, and the answer is
// shown in a later frame. A turn that ends first (the human bid or played meanwhile) drops it.
// A build without Expert (the browser's) hints with the strongest fair strategy it has, Hard,
// answered at once (SuperHard and Impossible look at hidden cards).
//
// One hint a turn counts in the statistics (onHintUsed), the first time it is shown.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardSigns.h"
#include "core/Notification.h"
#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

#if TARNEEB_EXPERT
#include "ai/AIAgentExpert.h"
#include "ai/ExpertWorker.h"
#endif

class GameMind;
class IParticipant;

class HintControl : public Behaviour<HintControl> {
public:
    enum class Turn { None, Bid, Trump, Card };

    /// What the hint says: the field of the turn's kind is set.
    struct Answer {
        int bid = 0;  ///< 0: pass
        CardSigns trump = CardSigns::NoSign;
        std::string card;
    };

    // ---- scene settings
    GameMind* mind = nullptr;           ///< the referee, whose seats the hint reads (seat 0's view only)
    GameObject* button = nullptr;       ///< the hint button, on show during the human's turn
    GameObject* cardMark = nullptr;     ///< the gold frame laid over the hinted card
    GameObject* buttonMark = nullptr;   ///< the gold frame laid over the hinted bid or suit button
    std::vector<GameObject*> handSlots; ///< the human's 13 slots
    /// The bid buttons for 7, 8, 9, 10, 11, 13 and the pass, then the suit buttons in CardSigns order.
    std::array<GameObject*, 7> bidButtons{};
    std::array<GameObject*, 4> suitButtons{};
    /// Called once a turn, when that turn's hint is first shown.
    std::function<void()> onHintUsed;

    /// Asks for the hint of the turn in progress (the button's operation "Hint" calls it). Nothing
    /// outside the human's turn; asked again in the same turn, the hint shown stays.
    void Ask();

    // ---- queries
    Turn turn() const { return turn_; }
    /// A hint was asked for and is being thought about.
    bool thinking() const;
    /// The hint shown this turn, if any.
    bool shown() const { return shown_; }
    const Answer& answer() const { return answer_; }
    /// The card object framed, or the button framed; null when none.
    GameObject* markedCard() const;
    GameObject* markedButton() const;

    /// The bid button a hinted bid is shown on: the bid itself, 13 for a hinted 12 (there is no
    /// button of 12), or the pass; null when no such button is on offer.
    GameObject* ButtonOfBid(int bid) const;

#if TARNEEB_EXPERT
    /// The question the human's seat would ask as an Expert seat, from `seats` (0 to 3, seat 0
    /// the human's) as the table stands: `thrown` cards of the set in progress are down.
    static ExpertQuestion Question(Turn turn, const std::array<IParticipant*, 4>& seats, int highestBid, bool canPass,
                                   int thrown);
#endif
    /// The hint for the turn as the table stands, thought about at once (the tests compare it).
    static Answer Think(Turn turn, const std::array<IParticipant*, 4>& seats, int highestBid, bool canPass, int thrown);

    void OnInputBid(const Notification& note);
    void OnInputPickTarneeb(const Notification& note);
    void OnInputThrow(const Notification& note);
    void OnTurnOver(const Notification& note);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listeners(bool add);
    void BeginTurn(Turn turn);
    void EndTurn();
    void Show(const Answer& answer);
    void HideMarks();
    std::array<IParticipant*, 4> Seats() const;
    Body AwaitAnswer(unsigned turnNumber);

    Turn turn_ = Turn::None;
    unsigned turnNumber_ = 0;
    int highestBid_ = 0;
    bool canPass_ = true;
    bool asked_ = false;
    bool shown_ = false;
    bool counted_ = false;
    Answer answer_;
    Handle<GameObject> markedCard_;
    Handle<GameObject> markedButton_;
    bool listening_ = false;
#if TARNEEB_EXPERT
    std::unique_ptr<ExpertWorker> worker_;
    std::shared_ptr<const ExpertWorker::Job> job_;
#endif
};
