// RoundReview: the review of the round just played, opened from the score banner. It steps
// through the round's sets one by one, forward and back: for each set all four hands face up
// at their seats as they stood when the set was led (the card each seat played to it lifted a
// little toward the table), the four cards of the set in front of their seats with the
// leader's marked and the winner's framed in gold, the winner named, the set's number and the
// round's contract. The score banner is hidden while the review is open and comes back as it
// was when it closes (its close button, the back key or R); the ‹ and › buttons and the left
// and right arrow keys step. R on the score banner opens it, as its button does. It shows
// pictures of cards only: the table, the game's cards and its record are never touched.
//
// The component knows nothing of the rules: the game scene's builder hands it `source`, which
// reads the round just played (the referee's record, replayed) into ReviewedRound, and the
// texts in the game's words.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardSigns.h"
#include "core/Cards.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Texture.h"
#include "platform/Vector3.h"

class SceneManager;

/// One closed set as the review shows it.
struct ReviewedSet {
    /// The cards each seat held when the set was led, in the order the seat holds them.
    std::array<CardList, 4> hands;
    int leader = 0;
    /// By seat: the card each seat played to the set.
    std::array<std::string, 4> cards;
    int winner = 0;
};

/// A played round as the review shows it: its closed sets, first first, and the contract.
struct ReviewedRound {
    std::vector<ReviewedSet> sets;
    int declarer = -1;
    int contract = 0;
    CardSigns trump = CardSigns::NoSign;
};

class RoundReview : public Behaviour<RoundReview> {
public:
    /// Opens the review at the round's first set, in place of the score banner. Nothing unless
    /// the score banner is on show (not the pause) and the round has a closed set.
    void Open();
    /// Closes the review; the score banner is shown again as it was.
    void Close();
    /// Shows the set `by` sets on (negative: back), staying at the first and the last.
    void Step(int by);

    bool open() const { return open_; }
    /// The set on show, 1 for the first; 0 while closed.
    int shownSet() const { return open_ ? static_cast<int>(shown_) + 1 : 0; }
    /// The round as read when the review opened.
    const ReviewedRound& round() const { return round_; }
    /// The keys are the review's: it is open, or it closed in this very frame (so that the key
    /// that closed it does not also press the banner's continue).
    bool holdsKeys() const;

    /// Where a seat's hand is laid out: the middle of its row or column and the step from one
    /// card to the next (left to right along the bottom and the top, downward at the sides).
    struct HandLayout {
        Vector3 middle;
        Vector3 step;
    };

    // ---- scene settings
    /// Reads the round just played; empty (no sets) when there is none.
    std::function<ReviewedRound()> source;
    SceneManager* director = nullptr;  ///< whose score banner the review opens from
    GameObject* banner = nullptr;      ///< the score banner, hidden while the review is open
    GameObject* panel = nullptr;       ///< everything the review shows, hidden while closed
    /// Per seat, 13 card pictures (children of the panel) and where they are laid out.
    std::array<std::vector<SpriteRenderer*>, 4> handCards;
    std::array<HandLayout, 4> handLayout{};
    /// How far the card a seat played to the set stands out of its hand, toward the table.
    std::array<Vector3, 4> playedLift{};
    /// The set's card of each seat, in front of the seat.
    std::array<SpriteRenderer*, 4> setCards{};
    /// The gold frame, put on the winner's card of the set.
    GameObject* winnerFrame = nullptr;
    /// The leader's mark, put at `leaderMarkAt[leader]` (local to the panel).
    GameObject* leaderMark = nullptr;
    std::array<Vector3, 4> leaderMarkAt{};
    /// The faces of the four suits (CardSigns order, picture rank - 2) and the trump signs.
    std::array<std::shared_ptr<const SpriteCollection>, 4> faces;
    std::array<std::shared_ptr<const SpriteCollection>, 4> trumpSigns;
    TextMesh* title = nullptr;         ///< "set k of 13"
    TextMesh* winnerLine = nullptr;    ///< who won the set
    TextMesh* contractLine = nullptr;  ///< the declarer and its bid
    SpriteRenderer* trumpSign = nullptr;
    /// The texts, already in display order: the title of set `set` of `sets`, the line naming
    /// the winner `seat`, and the contract's line for `declarer` and its `bid`.
    std::function<std::string(int set, int sets)> titleText;
    std::function<std::string(int seat)> winnerText;
    std::function<std::string(int declarer, int bid)> contractText;

protected:
    void Awake() override;
    void Update() override;

private:
    /// Lays out set `shown_` on the panel.
    void Show();
    /// Paints `card`'s face on `picture`; a string that is no card hides it.
    void ShowCard(SpriteRenderer& picture, const std::string& card) const;
    static void SetText(TextMesh* mesh, const std::string& text);

    ReviewedRound round_;
    std::size_t shown_ = 0;
    bool open_ = false;
    long long closedAt_ = -1;  ///< the frame the review closed in
};
