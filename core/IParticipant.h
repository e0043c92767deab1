// IParticipant: the seat contract through which the game flow drives every seat, human or
// computer, without knowing which it is. Seats are numbered 0 (the human) to 3; the game flow
// links each to its right-hand neighbour and its partner and owns all four.
#pragma once

#include "CardSigns.h"
#include "Cards.h"

class IParticipant {
public:
    virtual ~IParticipant() = default;

    /// Takes 13 new cards, sorts them and announces them.
    virtual void SetHand(const CardList& playerHand) = 0;
    /// The card has been played: record it and take it out of the hand.
    virtual void ThrowCard(const std::string& card) = 0;
    virtual void SetRightPlayer(IParticipant* right) = 0;
    virtual void SetPartner(IParticipant* partner) = 0;
    /// This seat's turn to bid; `highestBid` is the highest bid so far (0 if none).
    virtual void Bid(int highestBid, bool canPass) = 0;
    /// This seat won the bidding: name the trump suit.
    virtual void PickTarneeb() = 0;
    /// This seat's turn to play; `currentPlayingSign` is the suit led, NoSign when it leads.
    virtual void Play(CardSigns currentPlayingSign, int numberOfthrownCards) = 0;
    /// Clears the round's bookkeeping (not IsBidWinner).
    virtual void ResetRound() = 0;
    /// Closes the set: this set's card becomes the previous one and joins the shared record.
    virtual void ResetSet() = 0;
    virtual void RemoveAllListners() = 0;

    virtual IParticipant* PlayerOnRight() const = 0;
    virtual CardSigns PreviousThrownCardSign() const = 0;
    virtual CardSigns CurrentThrownCardSign() const = 0;
    virtual int PreviousThrownCardNumber() const = 0;
    virtual int CurrentThrownCardNumber() const = 0;
    virtual int NumberOfWonSets() const = 0;
    virtual void SetNumberOfWonSets(int sets) = 0;
    virtual int CurrentBid() const = 0;
    virtual int PlayerNumber() const = 0;
    virtual bool IsBidWinner() const = 0;
    virtual void SetIsBidWinner(bool winner) = 0;

    /// The seat's live card lists (sorted; each suit highest first), not copies.
    virtual CardList& Hand() = 0;
    virtual CardList& Hearts() = 0;
    virtual CardList& Diamonds() = 0;
    virtual CardList& Clubs() = 0;
    virtual CardList& Spades() = 0;
};
