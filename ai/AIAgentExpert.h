// AIAgentExpert: the fair computer player of difficulty 4. It knows only what a player in its
// seat knows (its own hand, the bids on show, the trump and who won the bidding, the cards
// played and who played them, the scores) and plays by sampling the unseen cards into worlds
// and solving each one exactly (ExpertMind). Owned by a computer seat like the other four.
//
// It never reads another seat's cards: of the other seats it asks only their number, their bid
// on show and the card each has on the table (IParticipant), and it calls none of the base
// class's queries that look into hands. Everything it reads is copied into an ExpertQuestion
// first; answering one needs nothing of the table, so a seat may answer it on a worker thread
// (Enemy does) or at once (PickCard, MakeBid, PickTarneeb), with the same answer.
#pragma once

#include "AIAgent.h"
#include "ai/ExpertMind.h"

#include <string>

/// One decision to take, with everything the strategy knew when it was asked.
struct ExpertQuestion {
    enum class Kind { Bid, Trump, Card };
    Kind kind = Kind::Card;
    ExpertKnowledge knowledge;
    ExpertSettings settings;
};

/// The answer to a question: the field of its kind is set.
struct ExpertAnswer {
    int bid = 0;
    CardSigns trump = CardSigns::NoSign;
    std::string card;
};

class AIAgentExpert : public AIAgent {
public:
    explicit AIAgentExpert(ExpertSettings settings = {}) : settings_(settings) {}

    const ExpertSettings& Settings() const { return settings_; }

    // --- Questions (read the table; call them on the game's thread) ---------------------------

    ExpertQuestion AskBid(int highestBid, bool canPass) const;
    ExpertQuestion AskTrump() const;
    ExpertQuestion AskCard(CardSigns currentPlayingSign, int numberOfThrownCards) const;
    /// What the seat knows now; `numberOfThrownCards` cards of the set in progress are on the table.
    ExpertKnowledge Knowledge(int numberOfThrownCards) const;

    /// Answers a question; pure, any thread. `cancel` may stop it early (the answer is then void).
    static ExpertAnswer Think(const ExpertQuestion& question, ExpertMind::Cancel cancel = nullptr);

    /// Whether Expert can think in this process: the first call opens the double-dummy solver
    /// (call it on the game's thread, before an Expert seat is made). When the solver cannot be
    /// loaded it says so once, in one error line, and answers false from then on; the seats of
    /// the Expert level then play Hard, the strongest of the levels that see no hidden card.
    static bool CanThink();

    // --- The strategy's decisions, answered at once ---------------------------------------------

    std::string PickCard(const CardList& seatHand, CardSigns currentPlayingSign,
                         int numberOfThrownCards) override;
    std::string FirstToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string SecondToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string ThirdToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    std::string FourthToThrow(CardSigns currentPlayingSign, int numberOfThrownCards) override;
    int MakeBid(int highestBid, bool canPass) override;
    /// The trump with the best expected round over sampled worlds. Marks this agent as declarer.
    CardSigns PickTarneeb() override;

private:
    /// The seat of that number among the four the agent was given; null if unknown.
    IParticipant* SeatNumbered(int number) const;

    ExpertSettings settings_;
};
