/*
 * Plays the first card of the led suit in hand order, or else the hand's first card, and bids by
 * looking the hand's points up in a small table. PickCard and MakeBid do the work; the four
 * position methods only throw, through NotImplemented. MakeBid reads overallHCP, so the hand must
 * have been evaluated before it is called.
 */
#include "AIAgentEasy.h"

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("AIAgentEasy::") + operation +
                           " is not implemented: Easy chooses every card in PickCard");
}

// One bidding step: from `lowest` points Easy opens with `opening`, and raises the same bid by
// one when it stands and the hand has at least `raiseFrom` points.
struct BidStep {
    int lowest;
    int opening;
    int raiseFrom;
};
// MakeBid stops at the first row the points reach, so the rows must stay ordered from most points
// to fewest.
constexpr BidStep kSteps[] = {{25, 10, 28}, {20, 9, 23}, {15, 8, 18}, {10, 7, 13}};

}  // namespace

std::string AIAgentEasy::PickCard(const CardList& seatHand, CardSigns currentPlayingSign,
                                  int /*numberOfThrownCards*/) {
    if (currentPlayingSign != CardSigns::NoSign) {
        for (const std::string& card : seatHand)
            if (Cards::SignOf(card) == currentPlayingSign)
                return card;
    }
    // Reached on lead and when the hand is void in the led suit; an empty hand gives the empty
    // card.
    return seatHand.empty() ? std::string() : seatHand.front();
}

std::string AIAgentEasy::FirstToThrow(CardSigns, int) {
    NotImplemented("FirstToThrow");
}
std::string AIAgentEasy::SecondToThrow(CardSigns, int) {
    NotImplemented("SecondToThrow");
}
std::string AIAgentEasy::ThirdToThrow(CardSigns, int) {
    NotImplemented("ThirdToThrow");
}
std::string AIAgentEasy::FourthToThrow(CardSigns, int) {
    NotImplemented("FourthToThrow");
}

int AIAgentEasy::MakeBid(int highestBid, bool /*canPass*/) {
    const int points = overallHCP;
    if (points >= 37)
        return 13;
    if (points >= 30)
        return 11;
    for (const BidStep& step : kSteps) {
        if (points < step.lowest)
            continue;
        // With 22 points the row is {20, 9, 23}: a standing 8 is answered with 9 and a standing 9
        // with a pass, while 23 points would raise that 9 to 10.
        if (highestBid < step.opening)
            return step.opening;
        if (highestBid == step.opening)
            return points >= step.raiseFrom ? step.opening + 1 : 0;
        return 0;
    }
    return 0;
}
