// AIAgent: the base of the four computer strategies: the seat's hand as the seat keeps it, the
// other three seats, the hand's points, the trump choice, and the card, trick and suit questions
// the strategies build their decisions from. Each computer seat owns one agent and calls it to
// bid, name the trump and choose every card; the agent owns none of the lists or seats it reads.
#pragma once

#include "core/CardSigns.h"
#include "core/Cards.h"
#include "core/IParticipant.h"
#include "core/PlayedCardsRecord.h"

#include <string>
#include <vector>

class AIAgent {
public:
    /// One suit with the number it is ranked by (a top card's value, a count or points).
    struct SuitValue {
        CardSigns suit = CardSigns::NoSign;
        int value = 0;
    };

    AIAgent() = default;
    virtual ~AIAgent() = default;
    AIAgent(const AIAgent&) = delete;
    AIAgent& operator=(const AIAgent&) = delete;

    // --- Hand evaluation ---------------------------------------------------------------------

    /// The rank number of a card string (2 to 14); 0 for the empty card.
    int GetCardValue(const std::string& card) const;

    // --- Card and trick queries (T is PlayingSigns::currentTarneebSign) --------------------------
    // Queries on another seat read that seat's real cards; "own" queries read this agent's
    // suit lists. A card query answers "" when no card qualifies; NoSign gives the empty answer.

    /// Cards of the suit that seat holds.
    int NumOfCardOfSuit(CardSigns sign, IParticipant* participantToCheck) const;
    /// Trumps that seat holds; 0 while no trump is named.
    int NumOfTatneebs(IParticipant* participantToCheck) const;
    bool HasTarneeb(IParticipant* participantToCheck) const;
    /// Whether that seat holds a card of the suit above `winningNumber`.
    bool HasHigherOfSuit(IParticipant* participantToCheck, CardSigns sign, int winningNumber) const;
    /// Whether that seat's top card of the suit is the highest one not yet in thrownSoFar.
    /// A higher card in any hand, or on the table in the set in progress, makes it false.
    bool IsHighestCardOfSuit(CardSigns sign, IParticipant* participantToCheck) const;
    /// Cards of the suit in thrownSoFar (the completed sets only).
    int NumOfCardsThrownOfSuit(CardSigns sign) const;
    std::string GetHighestOfSuit(CardSigns sign) const;
    std::string GetLowestOfSuit(CardSigns sign) const;
    /// The own lowest card of the suit that beats `winningNumber`.
    std::string GetHigherOfSuit(CardSigns sign, int winningNumber) const;
    /// The own second-highest trump when `sign` is the trump and the seat holds 5 or more.
    std::string GetSecondHighestOfPlayerTarneeb(CardSigns sign) const;
    /// The own highest singleton; ties go to hearts, diamonds, spades, clubs in that order.
    std::string GetLastCardOfSuit() const;
    /// The own shortest non-trump suit that still holds a card.
    CardSigns SuitWithLowestCountExcludingTarneeb() const;
    /// The cheapest card to give away: the lowest of the shortest side suit, or, holding only
    /// trumps, the highest trump.
    std::string GetLowestCardPossible() const;
    /// The seat whose card wins the set in progress; `numOfThrownCards` is 1, 2 or 3 (a value
    /// below 1 is read as 1 and above 3 as 3).
    IParticipant* SetWinnerSoFar(int numOfThrownCards) const;

    // --- Suit-choice heuristics ----------------------------------------------------------------

    /// Whether this seat, on lead, should draw the opponents' trumps.
    bool CheckPullTarneeb() const;
    /// Whether the partner holds at least four trumps headed by the highest one still out.
    bool CheckPullTarneebPartner() const;
    /// The suit the partner signalled with its card of the previous set, or NoSign.
    CardSigns SuitPartnerNeeds() const;
    /// The first side suit (hearts, diamonds, spades, clubs) of two or more own cards headed by
    /// the highest card still out.
    CardSigns SuitINeed() const;
    /// A suit that seat is void in while it still holds trumps, and in which this seat is longest.
    CardSigns SuitOutOff(IParticipant* participantToCheck) const;
    /// A side suit in which that seat holds the highest card still out. Writes two debug lines
    /// naming the seat, the suit and its top card when it finds one.
    CardSigns GetSuitWithCardToWinSet(IParticipant* CheckedParticipant) const;
    /// That seat's longest suit (trump included); hearts for a seat with no cards.
    CardSigns SuitWithHighestCount(IParticipant* CheckedParticipant) const;
    /// That seat's suit with the best top card, when it holds five or more of it.
    CardSigns GetSuitWithHighestCardValue(IParticipant* CheckedParticipant) const;
    /// That seat's suit with the most points, when it scores six or more.
    CardSigns GetSuitWithHighestPoints(IParticipant* CheckedParticipant) const;
    /// How many opponents' cards of the suit beat both this seat's and the partner's top card;
    /// -1 when either of the two is void in it.
    int CountEnemyWinningSets(CardSigns suitToCheck) const;
    /// A suit, tried in an order drawn from the shared generator (Random::Int), in which the
    /// partner holds more cards than the opponents can win sets with; NoSign if none.
    CardSigns GetSuitPartnerDominatesWith() const;

    /// Orders suits by value, highest first, as every suit ranking of the agent does: equal
    /// values keep their entry order, except that of exactly three pairs whose first two are
    /// equal and whose third is larger, the order is third, second, first.
    static std::vector<SuitValue> RankSuits(std::vector<SuitValue> pairs);

    // --- Commands ------------------------------------------------------------------------------

    /// Keeps each seat only if none is stored yet, so the first table the seat gives holds.
    void SetPlayers(IParticipant* mySeat, IParticipant* partnerSeat, IParticipant* right,
                    IParticipant* left);
    /// Evaluates a newly dealt, sorted hand. The agent keeps pointers to the seat's own lists
    /// (not copies), so every card the seat throws leaves its view at once. Note the order:
    /// spades before diamonds.
    void CalculateHCP(CardList& seatHand, CardList& seatHearts, CardList& seatSpades,
                      CardList& seatDiamonds, CardList& seatClubs);
    /// The trump this seat names after winning the bidding: the suit with the most points of the
    /// dealt hand, ties going to hearts, diamonds, spades, clubs. Marks this agent as declarer.
    /// Virtual for a strategy that chooses its trump otherwise (Expert).
    virtual CardSigns PickTarneeb();
    /// Prepares for a new round: forgets the seat's lists until the next CalculateHCP and puts
    /// PlayingSigns::previousPlayingSign back to NoSign.
    void Rest();

    // --- Decisions each strategy makes (in this slot order) ----------------------------------

    virtual std::string PickCard(const CardList& seatHand, CardSigns currentPlayingSign,
                                 int numberOfThrownCards) = 0;
    virtual std::string FirstToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) = 0;
    virtual std::string SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) = 0;
    virtual std::string ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) = 0;
    virtual std::string FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) = 0;
    /// 0 to pass, otherwise a bid from 7 to 13.
    virtual int MakeBid(int highestBid, bool canPass) = 0;

    // --- State ---------------------------------------------------------------------------------
    // Public: the strategies, the seat and the tests read it. The points are those of the dealt
    // hand and are not updated as cards are played.

    int hHCP = 0;
    int dHCP = 0;
    int sHCP = 0;
    int cHCP = 0;
    int overallHCP = 0;
    /// The seat's own lists (null between Rest and the next CalculateHCP).
    CardList* hand = nullptr;
    CardList* hearts = nullptr;
    CardList* diamonds = nullptr;
    CardList* clubs = nullptr;
    CardList* spades = nullptr;
    IParticipant* me = nullptr;
    IParticipant* partner = nullptr;
    /// The opponent who plays right after this seat.
    IParticipant* defenderRight = nullptr;
    /// The opponent who plays right before this seat.
    IParticipant* defenderLeft = nullptr;
    /// The cards of the completed sets of the round, shared by every agent and the seats.
    static inline CardList& thrownSoFar = PlayedCardsRecord::cards;
    /// Set once this agent has named the trump in the round.
    bool isDeclarer = false;
    /// A short suit of the dealt hand (one card or none preferred, else two).
    CardSigns suitToGetRidOf = CardSigns::Hearts;

private:
    /// The points of one suit list, highest card first: its honours plus its length past four.
    static int CalPerType(const CardList& typeHand);
    /// The own list of the suit; an empty list for NoSign or while the lists are forgotten.
    const CardList& OwnSuit(CardSigns sign) const;
    /// That seat's list of the suit; an empty list for NoSign or no seat.
    static const CardList& SuitOf(IParticipant* participant, CardSigns sign);
};
