#include "GameMind.h"

#include <algorithm>
#include <array>

#include "Enemy.h"
#include "RoundReplay.h"
#include "core/NotificationCenter.h"
#include "core/PlayedCardsRecord.h"
#include "core/Player.h"
#include "core/StatsCenter.h"
#include "core/TarneebNotification.h"
#include "core/WaitAndFireMsg.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
bool IsUs(int seat) { return seat == 0 || seat == 2; }

/// The decisions a round's record has room for from its deal: a round of bids with a few bids
/// more, the trump and the 52 cards (a longer bidding grows the list as usual).
constexpr std::size_t kDecisionsReserved = 64;
/// The rounds a game's record has room for from its start: a game to 50 takes about fifteen
/// (a longer one grows the list as usual).
constexpr std::size_t kRoundsReserved = 16;
// Frames a resumed game's catch-up runs on after its playback: the notes of its last step land
// two frames later and the turn marker slides for a quarter of a second.
constexpr int kSettleFrames = 20;
constexpr double kSettleStep = 1.0 / 60;  // a catch-up frame's step
/// The card of a note whose card object is gone (made with the program, so that reading it at a
/// card costs no look at whether it was made yet).
const std::string kNoCard;

/// Each seat's bid-winner mark once the rounds of `game` were bid: the mark is not cleared
/// between rounds, so a seat keeps the one its last bidding left it (the strategies read their
/// partner's). Within a round the first seat asked, then every seat that bids above the highest,
/// takes the mark from the one before, as OnBid gives it.
std::array<bool, 4> BidWinnerMarks(const GameRecord& game) {
    std::array<bool, 4> marks{};
    for (const RoundRecord& round : game.rounds) {
        int highest = -1, highestBid = 0;
        for (const RoundDecision& d : round.decisions) {
            if (d.kind != RoundDecision::Kind::Bid || d.seat < 0 || d.seat > 3) continue;
            if (highest >= 0 && d.bid <= highestBid) continue;
            if (highest >= 0) marks[static_cast<std::size_t>(highest)] = false;
            marks[static_cast<std::size_t>(d.seat)] = true;
            highest = d.seat;
            highestBid = d.bid;
        }
    }
    return marks;
}
}  // namespace

// Registration and removal share this list, so a handler added here is also removed when the
// object is destroyed.
void GameMind::Listeners(bool add) {
    NotificationCenter::Listen<&GameMind::OnCardThrown>(this, NotificationType::OnCardThrow, add);
    NotificationCenter::Listen<&GameMind::OnDistAnimDone>(this, NotificationType::OnSceneDistAnimDone, add);
    NotificationCenter::Listen<&GameMind::OnTarneebPicked>(this, NotificationType::OnTarneebPicked, add);
    NotificationCenter::Listen<&GameMind::OnBid>(this, NotificationType::OnBid, add);
    NotificationCenter::Listen<&GameMind::OnStartPickingTarneeb>(this, NotificationType::OnStartPickingTarneeb, add);
    NotificationCenter::Listen<&GameMind::OnStartPlaying>(this, NotificationType::OnStartPlaying, add);
    NotificationCenter::Listen<&GameMind::OnStartNewRound>(this, NotificationType::OnStartNewRound, add);
}

// ---------------------------------------------------------------- the scene object's life

void GameMind::OnEnable() {
    Debug::Log("NEW GAME");
    Listeners(true);
}

void GameMind::Start() {
    writesRecord_ = writeRecord || resume.has_value();
    if (resume) {
        GameRecord game = std::move(*resume);
        resume.reset();
        if (Resume(std::move(game))) return;
    }
    InitializeNewGame();
    InitializeNewRound();
}

bool GameMind::Resume(GameRecord game) {
    // A refused game always comes with its reason (Check gives one).
    std::string why = game.rounds.empty() ? "it holds no round" : "";
    if (!why.empty() || !RoundReplay::Check(game, &why)) {
        Debug::LogError("GameMind: the game to resume is refused (" + why + "); a new game starts");
        return false;
    }
    InitializeNewGame();
    const GameScore before = RoundReplay::ScoreAfter(game, game.rounds.size() - 1);
    StatsCenter::usOverallScore = before.us;
    StatsCenter::themOverallScore = before.them;
    RoundRecord last = std::move(game.rounds.back());
    game.rounds.pop_back();
    record_ = std::move(game);
    const std::array<bool, 4> marks = BidWinnerMarks(record_);
    for (int seat = 0; seat < 4; ++seat) Participant(seat)->SetIsBidWinner(marks[static_cast<std::size_t>(seat)]);

    // The round is dealt by the seat that dealt it, its hands as they were: the deck deals in
    // blocks of 13 from the dealer's right, the dealer's block last.
    isNewGame = false;
    dealer = Participant((last.dealer + 3) % 4);  // InitializeNewRound passes the deal to its right
    CardList deal;
    deal.reserve(52);
    for (int k = 1; k <= 4; ++k) {
        const CardList& hand = last.hands[static_cast<std::size_t>((last.dealer + k) % 4)];
        deal.insert(deal.end(), hand.begin(), hand.end());
    }
    CardDeck::DealNext(std::move(deal), last.dealSeed, last.replayedDeal);
    resumedDeal_ = last.dealt;
    playback_ = std::make_unique<RecordPlayback>(std::move(last.decisions));
    // Until a seat is asked live (or the game waits for the player, as at the score banner), and
    // a few frames more while something is due at once: what the last steps posted (whose turn
    // it is, and the turn marker's slide to that seat) lands undrawn too, so that the first frame
    // on show is the table at rest. A wait further off (a taunt, the forced card's delay) is the
    // live game's and ends the catch-up: its time is not skipped.
    Engine::current().CatchUpWhile([settling = kSettleFrames]() mutable {
        const RecordPlayback* playing = RecordPlayback::Current();
        if (playing && !playing->Stopped()) return true;
        return settling-- > 0 && Engine::current().SecondsUntilDue() <= kSettleStep;
    });
    InitializeNewRound();
    return true;
}

bool GameMind::PlayingBack() const { return playback_ && playback_->Lasts(); }

void GameMind::Asking(RoundDecision::Kind kind) {
    if (playback_ && !playback_->Asking(currentPlayer->PlayerNumber(), kind)) playback_.reset();
}

void GameMind::OnDestroy() {
    if (player) player->RemoveAllListners();
    player.reset();
    enemy1.reset();
    enemy2.reset();
    enemy3.reset();
    dealer = currentPlayer = highestBidder = nullptr;
    listOfBidders.clear();
    playback_.reset();
    Listeners(false);
}

// ---------------------------------------------------------------- set-up

void GameMind::InitializeNewGame() {
    deck = std::make_unique<CardDeck>();
    isNewGame = true;
    StatsCenter::themOverallScore = 0;
    StatsCenter::usOverallScore = 0;
    StatsCenter::gameOver = false;
    if (player) player->RemoveAllListners();
    if (seatFactory) {
        player = seatFactory(0);
        enemy1 = seatFactory(1);
        enemy2 = seatFactory(2);
        enemy3 = seatFactory(3);
    } else {
        player = std::make_unique<Player>(0);
        enemy1 = std::make_unique<Enemy>(1);
        enemy2 = std::make_unique<Enemy>(2);
        enemy3 = std::make_unique<Enemy>(3);
    }
    player->SetRightPlayer(enemy1.get());
    enemy1->SetRightPlayer(enemy2.get());
    enemy2->SetRightPlayer(enemy3.get());
    enemy3->SetRightPlayer(player.get());
    player->SetPartner(enemy2.get());
    enemy2->SetPartner(player.get());
    enemy1->SetPartner(enemy3.get());
    enemy3->SetPartner(enemy1.get());
    listOfBidders.clear();
    PlayedCardsRecord::cards.clear();
    record_ = {};
    if (writesRecord_) record_.rounds.reserve(kRoundsReserved);
}

void GameMind::InitializeNewRound() {
    if (isNewGame) {
        dealer = player.get();
        isNewGame = false;
    } else {
        dealer = dealer->PlayerOnRight();
    }
    isRoundDone = false;
    isFirstBiddingRound = true;
    for (int s = 0; s < 4; ++s) Participant(s)->ResetRound();
    listOfBidders.clear();
    currentPlayer = highestBidder = nullptr;
    previousPlayingSign = currentPlayingSign = currentTarneebSign = CardSigns::NoSign;
    StatsCenter::usRoundScore = 0;
    StatsCenter::themRoundScore = 0;
    numOfThrownCards = numOfSets = 0;
    if (observer) observer->RoundSetUp(dealer->PlayerNumber());

    deck->ShuffleDeck();
    IParticipant* first = dealer->PlayerOnRight();
    IParticipant* second = first->PlayerOnRight();
    IParticipant* third = second->PlayerOnRight();
    deck->DistributeCards(*first, *second, *third, *dealer);
    if (resumedDeal_) {
        Random::Restore(*resumedDeal_);
        resumedDeal_.reset();
    }
    if (observer)
        for (IParticipant* s : {first, second, third, dealer}) observer->HandSorted(s->PlayerNumber(), s->Hand());

    if (!writesRecord_) return;  // the rest writes the round's record
    RoundRecord& round = NewRoundRecord();
    round.dealer = dealer->PlayerNumber();
    for (int s = 0; s < 4; ++s) round.hands[static_cast<std::size_t>(s)] = Participant(s)->Hand();
    round.dealSeed = deck->seed();
    round.replayedDeal = deck->replayed();
    round.dealt = Random::Where();
    TellRecordChanged();
}

RoundRecord& GameMind::NewRoundRecord() {
    if (spareRounds_.empty()) {
        RoundRecord& round = record_.rounds.emplace_back();
        // A round takes four bids or a few more, the trump and 52 cards: room for them at once, so
        // recording a decision does not grow the list again and again.
        round.decisions.reserve(kDecisionsReserved);
        return round;
    }
    // A new round that takes over a finished game's lists, emptied but with their room (the
    // hands are copied into them, the decisions pushed into them); everything else is a new
    // round's.
    RoundRecord spare = std::move(spareRounds_.back());
    spareRounds_.pop_back();
    RoundRecord& round = record_.rounds.emplace_back();
    for (std::size_t s = 0; s < round.hands.size(); ++s) {
        round.hands[s] = std::move(spare.hands[s]);
        round.hands[s].clear();
    }
    round.decisions = std::move(spare.decisions);
    round.decisions.clear();
    return round;
}

void GameMind::ReuseStorageOf(std::vector<RoundRecord>&& rounds) {
    if (spareRounds_.empty())
        spareRounds_ = std::move(rounds);  // the list itself is kept too
    else
        spareRounds_.insert(spareRounds_.end(), std::make_move_iterator(rounds.begin()),
                            std::make_move_iterator(rounds.end()));
    rounds.clear();
}

std::vector<RoundRecord> GameMind::TakeStorage() {
    std::vector<RoundRecord> rounds = std::exchange(record_.rounds, {});
    rounds.insert(rounds.end(), std::make_move_iterator(spareRounds_.begin()),
                  std::make_move_iterator(spareRounds_.end()));
    spareRounds_.clear();
    return rounds;
}

const RoundRecord& GameMind::CurrentRound() const {
    static const RoundRecord none;
    return record_.rounds.empty() ? none : record_.rounds.back();
}

void GameMind::Record(RoundDecision&& decision) {
    if (record_.rounds.empty()) return;  // before the first deal, or a game that writes no record
    // A played-back decision puts the generator where the record has it after that decision.
    if (playback_) playback_->Credited(decision);
    decision.after = Random::Where();
    record_.rounds.back().decisions.push_back(std::move(decision));
    TellRecordChanged();
}

void GameMind::TellRecordChanged() const {
    if (!writesRecord_) return;  // nothing was written
    if (PlayingBack()) return;  // the record is whole again only after the last played-back decision
    if (recordChanged) recordChanged(*this);
}

void GameMind::OnStartNewRound(const Notification&) { InitializeNewRound(); }

// ---------------------------------------------------------------- bidding

void GameMind::PostChangeCurrentPlayer() const {
    // The turn's note is for a table that shows whose turn it is. Without one listening (the
    // simulator's stand-in table) it would reach nobody: a headless game then makes no note and
    // no routine for it, at every card. Whoever listens later hears every turn from then on.
    // (The note is made apart, so that the look, at every card, is all the referee does then.)
    if (NotificationCenter::defaultCenter().hasListeners(NotificationType::OnChangeCurrentPlayer)) PostTurn();
}

void GameMind::PostTurn() const {
    FireAfter(MakeNote(NotificationType::OnChangeCurrentPlayer, currentPlayer->PlayerNumber()), 0);
}

void GameMind::OnDistAnimDone(const Notification&) {
    FireAfter(MakeNote(NotificationType::OnPhaseBidding), 0);
    currentPlayer = dealer->PlayerOnRight();
    PostChangeCurrentPlayer();
    Asking(RoundDecision::Kind::Bid);
    currentPlayer->Bid(0, true);
}

void GameMind::OnBid(const Notification&) {
    if (observer) observer->BidTaken(currentPlayer->PlayerNumber(), currentPlayer->CurrentBid());
    Record(RoundDecision::OfBid(currentPlayer->PlayerNumber(), currentPlayer->CurrentBid()));
    if (isFirstBiddingRound) {
        if (!highestBidder) {
            highestBidder = currentPlayer;
            highestBidder->SetIsBidWinner(true);
        } else if (currentPlayer->CurrentBid() > highestBidder->CurrentBid()) {
            listOfBidders.push_back(highestBidder);
            highestBidder->SetIsBidWinner(false);
            highestBidder = currentPlayer;
            highestBidder->SetIsBidWinner(true);
        }
        if (currentPlayer != dealer) {
            currentPlayer = currentPlayer->PlayerOnRight();
            PostChangeCurrentPlayer();
            const int highest = highestBidder->CurrentBid();
            const bool canPass = !(currentPlayer == dealer && highest == 0);
            Asking(RoundDecision::Kind::Bid);
            currentPlayer->Bid(highest, canPass);
            return;
        }
        isFirstBiddingRound = false;
        NextBidder();
        return;
    }

    auto queued = std::find(listOfBidders.begin(), listOfBidders.end(), currentPlayer);
    if (queued != listOfBidders.end()) {
        const int bid = currentPlayer->CurrentBid();
        const int highest = highestBidder->CurrentBid();
        listOfBidders.erase(queued);
        if (bid > highest) {
            listOfBidders.push_back(highestBidder);
            highestBidder->SetIsBidWinner(false);
            highestBidder = currentPlayer;
            highestBidder->SetIsBidWinner(true);
        }
    }
    NextBidder();
}

void GameMind::NextBidder() {
    if (listOfBidders.empty()) {
        currentPlayer = highestBidder;
        PostChangeCurrentPlayer();
        FireAfter(MakeNote(NotificationType::OnPhasePickingTarneeb), 0);
        return;
    }
    currentPlayer = listOfBidders.front();
    PostChangeCurrentPlayer();
    Asking(RoundDecision::Kind::Bid);
    currentPlayer->Bid(highestBidder->CurrentBid(), true);
}

// ---------------------------------------------------------------- the trump

void GameMind::OnStartPickingTarneeb(const Notification&) {
    Asking(RoundDecision::Kind::Trump);
    currentPlayer->PickTarneeb();
}

void GameMind::OnTarneebPicked(const Notification& note) {
    const auto& picked = note.as<TarneebNotification>();
    currentTarneebSign = picked.sign;
    if (observer) observer->TrumpRecorded(picked.playerNumber, picked.sign, picked.bid);
    Record(RoundDecision::OfTrump(picked.playerNumber, picked.sign, picked.bid));
    FireAfter(MakeNote(NotificationType::OnPhaseBeginRound), 0);
}

// ---------------------------------------------------------------- the sets

void GameMind::OnStartPlaying(const Notification&) {
    // The table posts this 0.7 s after every set, the thirteenth included. A player quick to
    // continue from the score banner has the next round dealt before that last one arrives, so a
    // lead is taken only while a trump is named: never between rounds or during the bidding.
    if (isRoundDone || currentTarneebSign == CardSigns::NoSign) return;
    currentPlayingSign = CardSigns::NoSign;
    Asking(RoundDecision::Kind::Card);
    currentPlayer->Play(CardSigns::NoSign, numOfThrownCards);
}

void GameMind::OnCardThrown(const Notification& note) {
    // The card is the name of the table's card object. The seat and the observer read that name
    // in place: neither keeps it, and a table names its card objects only as it throws a card
    // (or in its own routines), never while the referee credits one. The record, which keeps the
    // card, takes its own copy: the table names the object anew with a later card.
    const GameObject* cardObject = note.objectInfo();
    const std::string& card = cardObject ? cardObject->name() : kNoCard;
    const int seat = currentPlayer->PlayerNumber();
    currentPlayer->ThrowCard(card);
    if (observer) observer->CardCredited(seat, card);
    if (writesRecord_) Record(RoundDecision::OfCard(seat, card));
    // The set so far, for AnalyseThrownSet at its end (a set's fourth card ends it, so at most
    // three are on the table before this one).
    const auto onTable = static_cast<std::size_t>(numOfThrownCards);
    setSeats_[onTable] = currentPlayer;
    setCards_[onTable] = {currentPlayer->CurrentThrownCardSign(), currentPlayer->CurrentThrownCardNumber()};
    if (currentPlayingSign == CardSigns::NoSign) currentPlayingSign = setCards_[onTable].sign;
    if (++numOfThrownCards > 3) {
        SetEnded();
        return;
    }
    currentPlayer = currentPlayer->PlayerOnRight();
    PostChangeCurrentPlayer();
    Asking(RoundDecision::Kind::Card);
    currentPlayer->Play(currentPlayingSign, numOfThrownCards);
}

void GameMind::SetEnded() {
    ++numOfSets;
    // True for the thirteenth set, which empties the hands. The per-set reset is skipped then;
    // ResetRound clears the thrown cards when the next round is set up.
    if (numOfSets > 12) {
        isRoundDone = true;
        AnalyseThrownSet();
        FireAfter(MakeNote(NotificationType::OnSetDone, currentPlayer->PlayerNumber()), 0);
        numOfThrownCards = 0;
        RoundEnded();
        return;
    }
    // Runs before OnSetDone is built, because it moves currentPlayer to the winner, whose number
    // the record carries. It also has to run before ResetSet, which clears the cards being
    // compared.
    AnalyseThrownSet();
    FireAfter(MakeNote(NotificationType::OnSetDone, currentPlayer->PlayerNumber()), 0);
    numOfThrownCards = 0;
    for (int s = 0; s < 4; ++s) Participant(s)->ResetSet();
    previousPlayingSign = currentTarneebSign;
}

void GameMind::AnalyseThrownSet() {
    IParticipant* winner = setSeats_[Cards::WinnerOfSet(setCards_.data(), setCards_.size(), currentTarneebSign)];
    winner->SetNumberOfWonSets(winner->NumberOfWonSets() + 1);
    currentPlayer = winner;
    PostChangeCurrentPlayer();
    if (IsUs(winner->PlayerNumber()))
        ++StatsCenter::usRoundScore;
    else
        ++StatsCenter::themRoundScore;
    if (observer) observer->SetResolved(numOfSets, winner->PlayerNumber());
}

void GameMind::RoundEnded() {
    IParticipant* bidder = highestBidder;
    IParticipant* bidderPartner = bidder->PlayerOnRight()->PlayerOnRight();
    const int bid = bidder->CurrentBid();
    const int made = bidder->NumberOfWonSets() + bidderPartner->NumberOfWonSets();
    Debug::Log(std::to_string(bid));
    Debug::Log(std::to_string(made));

    ScoreContract(IsUs(bidder->PlayerNumber()), bid, made);
    PlayedCardsRecord::cards.clear();
    FireAfter(MakeNote(NotificationType::OnRoundDone), 0);
    // Set before OnRoundDone is delivered, so the table sees it when it shows the result.
    if (StatsCenter::themOverallScore > 50 || StatsCenter::usOverallScore > 50) StatsCenter::gameOver = true;
    if (observer) observer->RoundScored(bidder->PlayerNumber(), bid, made);
    TellRecordChanged();
}

void GameMind::ScoreContract(bool usBid, int bid, int made) {
    GameScore score{StatsCenter::usOverallScore, StatsCenter::themOverallScore, false};
    RoundReplay::AddContract(score, usBid, bid, made, usBid ? StatsCenter::themRoundScore : StatsCenter::usRoundScore);
    StatsCenter::usOverallScore = score.us;
    StatsCenter::themOverallScore = score.them;
}

void GameMind::GameEnded() { StatsCenter::gameOver = true; }
