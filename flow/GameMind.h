// GameMind: the referee of the game scene, a component of its scene object. It owns the deck
// and the four seats, sets up a game and each round, deals, runs the bidding to a winner, has
// the winner name the trump, runs the thirteen sets, scores the round against the bid and ends
// the game when a side passes 50. It never draws and never waits by itself: it reacts to the
// table's notifications, asks seats to act through IParticipant, and posts its own notes with a
// wait of 0 (delivered two frames later, after the current chain of calls).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "GameFlowObserver.h"
#include "RecordPlayback.h"
#include "core/CardDeck.h"
#include "core/Cards.h"
#include "core/CardSigns.h"
#include "core/IParticipant.h"
#include "core/Notification.h"
#include "core/PlayingSigns.h"
#include "core/RoundRecord.h"
#include "platform/Component.h"
#include "platform/Random.h"

// The round's trump and previous suit (currentTarneebSign, previousPlayingSign) are the
// statics of PlayingSigns, named through GameMind as the game names them.
class GameMind : public Behaviour<GameMind>, public PlayingSigns {
public:
    GameMind() = default;
    GameMind(const GameMind&) = delete;

    /// The seat of that number (0 the human, 1 to 3 the computer); null before the game is set
    /// up. The game flow owns it. (Defined here: the referee asks for each seat at every set.)
    IParticipant* Participant(int number) const {
        switch (number) {
            case 0: return player.get();
            case 1: return enemy1.get();
            case 2: return enemy2.get();
            case 3: return enemy3.get();
            default: return nullptr;
        }
    }
    IParticipant* CurrentPlayer() const { return currentPlayer; }
    IParticipant* HighestBidder() const { return highestBidder; }
    const std::vector<IParticipant*>& ListOfBidders() const { return listOfBidders; }
    int NumOfSets() const { return numOfSets; }
    int NumOfThrownCards() const { return numOfThrownCards; }
    bool IsRoundDone() const { return isRoundDone; }
    /// The game so far as its record: every round dealt in this game, the last one the round
    /// in progress (or just scored), with every decision taken in it.
    const GameRecord& Record() const { return record_; }
    /// Hands the game's record over, leaving this referee's empty: for whoever reads it once the
    /// game is over and the scene is about to go (the simulator), without a copy.
    GameRecord TakeRecord() { return std::exchange(record_, {}); }
    /// Rounds of a finished game that nobody reads any more (the simulator's, between its games,
    /// from TakeStorage): their lists of cards and decisions are cleared and filled again by the
    /// rounds of this game, instead of being freed with the old game and made anew at every
    /// deal. What the new game records is the same either way.
    void ReuseStorageOf(std::vector<RoundRecord>&& rounds);
    /// Hands the game's rounds over as storage for another referee (ReuseStorageOf), with the
    /// spare rounds this game did not fill, leaving this referee's record empty: for a game over
    /// whose record nobody reads.
    std::vector<RoundRecord> TakeStorage();
    /// The round in progress (or just scored); empty before the first deal.
    const RoundRecord& CurrentRound() const;
    /// Whether the referee is playing a resumed game's recorded decisions back (see resume).
    bool PlayingBack() const;

    /// New seats, scores at 0, the shared record of played cards emptied.
    void InitializeNewGame();
    /// The next dealer, every seat reset, shuffle and deal.
    void InitializeNewRound();
    /// Sets StatsCenter::gameOver; nothing calls it (RoundEnded sets the flag itself).
    void GameEnded();
    /// Scores a round against the bid in StatsCenter: a made contract adds the bidding side's
    /// round score to its total; a failed one takes the bid off it and gives the other side its
    /// round score. (RoundEnded then checks for the end of the game.)
    static void ScoreContract(bool usBid, int bid, int made);

    // ---- listeners
    void OnStartNewRound(const Notification& note);
    void OnDistAnimDone(const Notification& note);
    void OnBid(const Notification& note);
    void OnStartPickingTarneeb(const Notification& note);
    void OnTarneebPicked(const Notification& note);
    void OnStartPlaying(const Notification& note);
    void OnCardThrown(const Notification& note);

    /// The simulator's trace of the referee's decisions; null in the game.
    static inline GameFlowObserver* observer = nullptr;
    /// Makes the seats in place of Player(0) and Enemy(1..3) when set: the tests' scripted
    /// seats. Empty in the game.
    static inline std::function<std::unique_ptr<IParticipant>(int seat)> seatFactory;
    /// Told whenever the game's record grew: a round was dealt, a decision was taken (before the
    /// next seat is asked), a round was scored (StatsCenter then holds the new scores and
    /// gameOver). The game's save listens; empty otherwise.
    /// While a resumed game's recorded decisions are played back, the referee tells it only once
    /// the record is whole again (after the last of them), not at every step of the catch-up.
    static inline std::function<void(const GameMind&)> recordChanged;
    /// A game to resume instead of starting a new one: taken (and emptied) by the next Start.
    /// The game is checked first (RoundReplay::Check); a record that breaks a rule costs one
    /// error line and a new game starts. Otherwise the seats are made as for a new game, the
    /// scores are those of every round but the last (RoundReplay::ScoreAfter), and the last
    /// round is dealt again as recorded (its dealer, hands, deal number and replayed flag, the
    /// shared generator where it stood after the deal); then its recorded decisions are played
    /// back through the seats and the table (RecordPlayback) and the game goes on live. The
    /// engine runs the frames of the playback back to back, undrawn (Engine::CatchUpWhile), so
    /// the player's first frame shows the table at the point the record ends. The menu's
    /// "continue" sets it from the saved game; undo sets it to the game with the human's last
    /// card and what followed it taken off the record.
    static inline std::optional<GameRecord> resume;
    /// Whether the games set up from now on write their record. Off only where nothing reads a
    /// game's record, neither while it is played nor once it is over (the simulator's fast games
    /// whose outcome does not keep it: no review, undo or save is there to read it): the referee
    /// then writes no round and no decision, its record stays empty, and recordChanged is not
    /// told. The game itself plays exactly the same. A resumed game is always written (its
    /// playback goes through the record as it grows).
    static inline bool writeRecord = true;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listeners(bool add);
    void NextBidder();
    void SetEnded();
    void AnalyseThrownSet();
    void RoundEnded();
    /// Tells a table that shows whose turn it is that the turn passed to currentPlayer.
    void PostChangeCurrentPlayer() const;
    /// Posts the turn's note (for PostChangeCurrentPlayer, when a table listens).
    void PostTurn() const;
    /// Adds a decision to the round's record, with the shared generator's position now (moved
    /// in: the record keeps the caller's decision, card string and all, without another copy).
    void Record(RoundDecision&& decision);
    /// The record of the round about to be dealt, at the end of the game's: a spare round's lists
    /// when there is one, emptied, or a new round's with room for its decisions.
    RoundRecord& NewRoundRecord();
    void TellRecordChanged() const;
    /// Sets up `game` to be played back (see resume); false, with one error line, when refused.
    bool Resume(GameRecord game);
    /// The current player is about to be asked for a decision of `kind`: a playback that has
    /// nothing left for it (or another decision next) is dropped, and the seat answers live.
    void Asking(RoundDecision::Kind kind);

    std::unique_ptr<CardDeck> deck;
    std::unique_ptr<IParticipant> player;
    std::unique_ptr<IParticipant> enemy1, enemy2, enemy3;
    IParticipant* dealer = nullptr;
    IParticipant* currentPlayer = nullptr;
    IParticipant* highestBidder = nullptr;
    std::vector<IParticipant*> listOfBidders;
    bool isFirstBiddingRound = false;
    int numOfThrownCards = 0;
    /// The set on the table, in playing order from its leader: who played each card, and the
    /// card (as the seat took it).
    std::array<IParticipant*, 4> setSeats_{};
    std::array<Cards::PlayedCard, 4> setCards_{};
    int numOfSets = 0;
    CardSigns currentPlayingSign = CardSigns::NoSign;
    bool isNewGame = false;
    bool isRoundDone = false;
    GameRecord record_;
    /// Rounds of a finished game whose lists a new round fills again (see ReuseStorageOf).
    std::vector<RoundRecord> spareRounds_;
    /// Whether this game writes its record (writeRecord as it was when the game started).
    bool writesRecord_ = true;
    std::unique_ptr<RecordPlayback> playback_;
    /// The resumed round's generator just after its deal, put back once its hands are dealt.
    std::optional<Random::Position> resumedDeal_;
};
