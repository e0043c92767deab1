#include "HintControl.h"

#include "core/InputBidNotification.h"
#include "core/NotificationCenter.h"
#include "flow/Enemy.h"
#include "flow/GameMind.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "table/CardPick.h"
#include "ai/AIAgentHard.h"

namespace {
// How long a window may sleep between two looks for the worker's answer.
[[maybe_unused]] constexpr double kAnswerPollSeconds = 0.02;
// The frames lie just in front of what they mark (a card's frame also before its neighbours).
constexpr Vector3 kCardMarkAt{0, 0, -1};
constexpr Vector3 kButtonMarkAt{0, 0, -0.5f};
constexpr float kFrameMargin = 32;  // a button's frame is this much wider and taller than the button

/// Seat 0's own agent of `Strategy` over the table's seats: its hand, partner and opponents, as a
/// computer seat links its strategy before it is asked.
template <class Strategy, class... Args>
std::unique_ptr<Strategy> HumanSeatAgent(const std::array<IParticipant*, 4>& seats, Args&&... args) {
    auto agent = std::make_unique<Strategy>(std::forward<Args>(args)...);
    IParticipant* me = seats[0];
    agent->SetPlayers(me, seats[2], me->PlayerOnRight(), seats[2]->PlayerOnRight());
    agent->CalculateHCP(me->Hand(), me->Hearts(), me->Spades(), me->Diamonds(), me->Clubs());
    return agent;
}
}  // namespace

void HintControl::Listeners(bool add) {
    if (listening_ == add) return;
    listening_ = add;
    NotificationCenter::Listen<&HintControl::OnInputBid>(this, NotificationType::OnInputBid, add);
    NotificationCenter::Listen<&HintControl::OnInputPickTarneeb>(this, NotificationType::OnInputPickTarneeb, add);
    NotificationCenter::Listen<&HintControl::OnInputThrow>(this, NotificationType::OnInputThrow, add);
    // The turn is over once the human has bid, named the trump or played.
    NotificationCenter::Listen<&HintControl::OnTurnOver>(this, NotificationType::OnPlayerBid, add);
    NotificationCenter::Listen<&HintControl::OnTurnOver>(this, NotificationType::OnTarneebPicked, add);
    NotificationCenter::Listen<&HintControl::OnTurnOver>(this, NotificationType::OnPlayerDone, add);
    NotificationCenter::Listen<&HintControl::OnTurnOver>(this, NotificationType::OnStartNewRound, add);
}

void HintControl::Awake() {
    RegisterOperation("Hint", [this] { Ask(); });
    if (button) button->SetActive(false);
    if (cardMark) cardMark->SetActive(false);
    if (buttonMark) buttonMark->SetActive(false);
}
void HintControl::OnEnable() { Listeners(true); }
void HintControl::OnDisable() { Listeners(false); }

// ---------------------------------------------------------------- the turn

void HintControl::OnInputBid(const Notification& note) {
    const auto& request = note.as<InputBidNotification>();
    highestBid_ = request.highestBid;
    canPass_ = request.canPass;
    BeginTurn(Turn::Bid);
}
void HintControl::OnInputPickTarneeb(const Notification&) { BeginTurn(Turn::Trump); }
void HintControl::OnInputThrow(const Notification&) { BeginTurn(Turn::Card); }

void HintControl::OnTurnOver(const Notification& note) {
    // Only the human's own trump ends the human's turn (a computer seat names it otherwise).
    if (note.type == NotificationType::OnTarneebPicked && turn_ != Turn::Trump) return;
    EndTurn();
}

void HintControl::BeginTurn(Turn turn) {
    EndTurn();
    turn_ = turn;
    if (button) button->SetActive(true);
}

void HintControl::EndTurn() {
    ++turnNumber_;  // an answer still on its way is for a turn gone
    turn_ = Turn::None;
    asked_ = shown_ = counted_ = false;
    answer_ = {};
#if TARNEEB_EXPERT
    job_.reset();
#endif
    HideMarks();
    if (button) button->SetActive(false);
}

std::array<IParticipant*, 4> HintControl::Seats() const {
    std::array<IParticipant*, 4> seats{};
    for (int s = 0; s < 4; ++s) seats[static_cast<std::size_t>(s)] = mind ? mind->Participant(s) : nullptr;
    return seats;
}

// ---------------------------------------------------------------- asking

#if TARNEEB_EXPERT
ExpertQuestion HintControl::Question(Turn turn, const std::array<IParticipant*, 4>& seats, int highestBid, bool canPass,
                                     int thrown) {
    const auto agent = HumanSeatAgent<AIAgentExpert>(seats, Enemy::expertSettings);
    switch (turn) {
        case Turn::Bid: return agent->AskBid(highestBid, canPass);
        case Turn::Trump: return agent->AskTrump();
        default: return agent->AskCard(CardSigns::NoSign, thrown);
    }
}
#endif

HintControl::Answer HintControl::Think(Turn turn, const std::array<IParticipant*, 4>& seats, int highestBid,
                                       bool canPass, int thrown) {
    Answer answer;
#if TARNEEB_EXPERT
    if (AIAgentExpert::CanThink()) {
        const ExpertAnswer expert = AIAgentExpert::Think(Question(turn, seats, highestBid, canPass, thrown));
        answer.bid = expert.bid;
        answer.trump = expert.trump;
        answer.card = expert.card;
        return answer;
    }
#endif
    // Where Expert cannot think (not built, or its solver not to be loaded): Hard, the strongest
    // of the levels that read no hidden card.
    const auto agent = HumanSeatAgent<AIAgentHard>(seats);
    switch (turn) {
        case Turn::Bid: answer.bid = agent->MakeBid(highestBid, canPass); break;
        case Turn::Trump: answer.trump = agent->PickTarneeb(); break;
        default: {
            // The suit led: the first card of the set in progress (seats play in number order).
            const IParticipant* leader = seats[static_cast<std::size_t>((4 - thrown % 4) % 4)];
            const CardSigns led = thrown > 0 && leader ? leader->CurrentThrownCardSign() : CardSigns::NoSign;
            answer.card = agent->PickCard(seats[0]->Hand(), led, thrown);
            if (!Cards::MayPlay(seats[0]->Hand(), led, answer.card))
                answer.card = Cards::FirstPlayable(seats[0]->Hand(), led);
        }
    }
    return answer;
}

bool HintControl::thinking() const {
#if TARNEEB_EXPERT
    return job_ != nullptr;
#else
    return false;
#endif
}

void HintControl::Ask() {
    if (turn_ == Turn::None || asked_) return;
    const std::array<IParticipant*, 4> seats = Seats();
    for (IParticipant* seat : seats)
        if (!seat) return;
    asked_ = true;
    const int thrown = mind->NumOfThrownCards();
#if TARNEEB_EXPERT
    if (AIAgentExpert::CanThink()) {
        if (!worker_) worker_ = std::make_unique<ExpertWorker>();
        job_ = worker_->Submit(Question(turn_, seats, highestBid_, canPass_, thrown));
        StartBody(AwaitAnswer(turnNumber_));
        return;
    }
#endif
    Show(Think(turn_, seats, highestBid_, canPass_, thrown));
}

Body HintControl::AwaitAnswer(unsigned turnNumber) {
#if TARNEEB_EXPERT
    for (;;) {
        if (turnNumber != turnNumber_ || !job_) co_return;  // the turn passed meanwhile
        if (job_->Done()) {
            const ExpertAnswer& expert = job_->Answer();
            Answer answer{expert.bid, expert.trump, expert.card};
            job_.reset();
            Show(answer);
            co_return;
        }
        Engine::current().IdleUntil(Time::time() + kAnswerPollSeconds);
        co_yield {};
    }
#else
    (void)turnNumber;
    co_return;
#endif
}

// ---------------------------------------------------------------- showing

GameObject* HintControl::ButtonOfBid(int bid) const {
    GameObject* b = nullptr;
    switch (bid) {
        case 0: b = bidButtons[6]; break;
        case 7: case 8: case 9: case 10: case 11: b = bidButtons[static_cast<std::size_t>(bid - 7)]; break;
        case 13: b = bidButtons[5]; break;
        case 12: {
            // No button bids 12. Thirteen would promise a set more than Expert expects to take,
            // so the hint falls back to the highest bid below it still on offer, else the pass.
            GameObject* eleven = bidButtons[4];
            b = eleven && eleven->activeSelf() ? eleven : bidButtons[6];
            break;
        }
        default: break;
    }
    return b && b->activeSelf() ? b : nullptr;
}

GameObject* HintControl::markedCard() const { return markedCard_.get(); }
GameObject* HintControl::markedButton() const { return markedButton_.get(); }

void HintControl::Show(const Answer& answer) {
    HideMarks();
    answer_ = answer;
    GameObject* target = nullptr;
    GameObject* mark = nullptr;
    Vector3 at{};
    switch (turn_) {
        case Turn::Bid:
            target = ButtonOfBid(answer.bid);
            mark = buttonMark;
            at = kButtonMarkAt;
            break;
        case Turn::Trump:
            if (answer.trump != CardSigns::NoSign) target = suitButtons[static_cast<std::size_t>(answer.trump)];
            mark = buttonMark;
            at = kButtonMarkAt;
            break;
        case Turn::Card:
            for (GameObject* slot : handSlots) {
                GameObject* card = slot ? slot->firstChild() : nullptr;
                if (card && card->name() == answer.card) target = card;
            }
            mark = cardMark;
            at = kCardMarkAt;
            break;
        case Turn::None: return;
    }
    if (!target || !mark) return;
    // The button's frame is fitted to the button it marks (the pass and the suits are wider).
    if (mark == buttonMark)
        if (const auto* box = target->GetComponent<BoxCollider>(); box && mark->GetComponent<SpriteRenderer>())
            mark->GetComponent<SpriteRenderer>()->SetSize(box->size.x + kFrameMargin, box->size.y + kFrameMargin);
    mark->SetParent(target, false);
    mark->SetLocalPosition(at);
    mark->SetActive(true);
    (turn_ == Turn::Card ? markedCard_ : markedButton_) = target;
    shown_ = true;
    Engine::current().MarkChanged();
    if (!counted_) {
        counted_ = true;
        if (onHintUsed) onHintUsed();
    }
}

void HintControl::HideMarks() {
    // Back under the control, so that a card leaving the table never takes a frame with it.
    for (GameObject* mark : {cardMark, buttonMark}) {
        if (!mark) continue;
        mark->SetActive(false);
        mark->SetParent(&gameObject(), false);
    }
    markedCard_ = nullptr;
    markedButton_ = nullptr;
}
