// Seat: the bookkeeping that the human seat (Player) and the computer seat (Enemy) share: the
// five card lists, the links to the neighbour and the partner, the bid, the won sets and the
// cards played in the current and the previous set. The two seat classes add how they answer
// requests. The card lists are created once with the seat and only ever cleared and refilled,
// so the strategy that aliases them always sees the seat's current cards.
#pragma once

#include <string>

#include "IParticipant.h"

class Seat : public IParticipant {
public:
    explicit Seat(int playerNumber);

    /// Splits `hand` into the suit lists, sorts each highest first, and refills `hand` as
    /// hearts, clubs, diamonds, spades. A card with an unknown suit letter drops out.
    static void SortHand(CardList& hand, CardList& hearts, CardList& diamonds, CardList& clubs,
                         CardList& spades);

    void ThrowCard(const std::string& card) override;
    void SetRightPlayer(IParticipant* right) override { playerOnRight = right; }
    void SetPartner(IParticipant* p) override { partner = p; }
    void ResetRound() override;
    void ResetSet() override;

    IParticipant* PlayerOnRight() const override { return playerOnRight; }
    IParticipant* Partner() const { return partner; }
    CardSigns PreviousThrownCardSign() const override { return previousThrownCardSign; }
    CardSigns CurrentThrownCardSign() const override { return currentThrownCardSign; }
    int PreviousThrownCardNumber() const override { return previousThrownCardNum; }
    int CurrentThrownCardNumber() const override { return currentThrownCardNum; }
    int NumberOfWonSets() const override { return numberOfWonSets; }
    void SetNumberOfWonSets(int sets) override { numberOfWonSets = sets; }
    int CurrentBid() const override { return currentBid; }
    int PlayerNumber() const override { return playerNumber; }
    bool IsBidWinner() const override { return isBidWinner; }
    void SetIsBidWinner(bool winner) override { isBidWinner = winner; }

    CardList& Hand() override { return hand; }
    CardList& Hearts() override { return hearts; }
    CardList& Diamonds() override { return diamonds; }
    CardList& Clubs() override { return clubs; }
    CardList& Spades() override { return spades; }

protected:
    /// Replaces the hand with `cards` and sorts it.
    void TakeCards(const CardList& cards);

    CardList hand;
    IParticipant* playerOnRight = nullptr;
    IParticipant* partner = nullptr;
    bool isDealer = false;
    bool didBid = false;
    bool isBidWinner = false;
    CardSigns previousThrownCardSign = CardSigns::NoSign;
    int previousThrownCardNum = 0;
    CardSigns currentThrownCardSign = CardSigns::NoSign;
    int currentThrownCardNum = 0;
    int numberOfWonSets = 0;
    int currentBid = 0;
    CardList hearts, diamonds, clubs, spades;
    int playerNumber = 0;
};
