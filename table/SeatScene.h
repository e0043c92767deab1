// SeatScene: what the seat views of the table share: the seat's avatar, the turn glow, the seat's
// bid during the bidding (with a gold frame while it is the standing highest), the trump sign with
// the winning bid on the bid winner's seat, and the rising +1 sign of a won set. The director
// calls them; they decide nothing. PlayerScene and EnemyScene differ in where the +1 sign rises
// and in what a computer seat adds.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector3.h"

class SeatScene : public Component {
public:
    /// Copies the avatar template onto the view, as its child at scale 1.
    void Avatar(const GameObject& avatar);
    /// Shows the bid, or the pass word for a bid below 1.
    void ShowBid(int bid);
    /// Empties and hides the bid banner, and takes its highest-bid frame away.
    void HideBid();
    /// Frames the bid banner in gold while the seat holds the standing highest bid.
    void MarkHighestBid(bool highest);
    bool highestBidMarked() const { return highestBidFrame && highestBidFrame->activeSelf(); }
    /// Copies the trump sign onto `tarneebPosition` and shows the winning bid beside it.
    void ShowTarneebAndBid(const GameObject& tarneebSign, int bid);
    /// Takes the trump sign away and hides the bid banner, emptied.
    void HideTarneebAndBid();
    /// Makes a +1 sign rise from the seat (the sign removes itself).
    void PluseOneSign();
    void TurnOn();
    void TurnOff();

    /// Sets the text of a banner: the text mesh of the banner's first child, committed.
    static void SetBannerText(GameObject& banner, std::string text);
    /// The text a banner shows (committed), "" when it has none.
    static std::string BannerText(const GameObject& banner);

    GameObject* BiddingBanner = nullptr;
    /// A child of `BiddingBanner` (after its text), shown on the standing highest bid's seat.
    GameObject* highestBidFrame = nullptr;
    GameObject* tarneebPosition = nullptr;
    GameObject* Talbeh_Banner = nullptr;
    const GameObject* pluseOneSign = nullptr;  ///< template
    GameObject* glow = nullptr;

protected:
    /// Where the +1 sign rises, relative to the view, world units.
    virtual Vector3 PlusOneOffset() const = 0;
};
