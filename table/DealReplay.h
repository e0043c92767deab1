// DealReplay: the score banner's deal number and its "replay this deal" button. At each round's
// end it writes the number of the deal just played (the seed of its shuffle, DealNumber) beside
// its caption, and shows the button when another round follows. The button deals that deal
// again as the next round, every seat getting the hand it held (CardDeck::ReplayNext), and goes
// on as the continue button does; the statistics do not count the replayed round. A deal the
// deck was handed whole (the simulator's deal files) has no number: the line and the button
// stay hidden. The game scene's builder puts one on the score banner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Notification.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

class SceneManager;

class DealReplay : public Behaviour<DealReplay> {
public:
    /// The number on show (of the round just ended), or none.
    std::optional<std::uint64_t> shownSeed() const { return shown_; }

    /// The replay button: the next round deals the shown deal again, now. Does nothing while no
    /// deal number is on show or after the game's last round.
    void ReplayDeal();

    void OnRoundDone(const Notification& note);

    // ---- scene settings
    TextMesh* caption = nullptr;       ///< the words before the number, already shaped
    TextMesh* number = nullptr;        ///< the number itself, left to right
    GameObject* replayButton = nullptr;
    SceneManager* director = nullptr;  ///< goes on to the next round

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Listeners(bool add);
    /// Shows the line and the button for `seed`, or hides them.
    void Show(std::optional<std::uint64_t> seed);

    std::optional<std::uint64_t> shown_;
};
