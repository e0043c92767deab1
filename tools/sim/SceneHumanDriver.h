// SceneHumanDriver: plays the human seat at the real table, headless, the way a person does:
// it presses the bid and suit buttons that are on show, drags a playable card upward from its
// slot and lets go of it, and presses the continue control when the round's score banner is up.
// Every press and drag is a synthetic pointer gesture at the objects' screen points; what it
// presses and plays is decided by a HumanStrategy. While a resumed game's record is played back,
// the table gives the human's recorded answers itself (HumanPlayback): the driver stands aside
// and only keeps its strategy as those answers would have left it.
#pragma once

#include <functional>
#include <string>

#include "HumanStrategy.h"
#include "core/Notification.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/headless/SyntheticInput.h"

class SceneManager;

class SceneHumanDriver : public Behaviour<SceneHumanDriver> {
public:
    SceneHumanDriver(HumanStrategy human, SyntheticInput* input, Camera* camera, SceneManager* director)
        : human_(std::move(human)), input_(input), camera_(camera), director_(director) {}

    /// Asked before continuing into a new round; false ends the game there (no deal left).
    std::function<bool()> mayStartRound;
    /// Called at the moments a player would look at: "deal", "bid", "set", "trump", "score",
    /// "gameover" (the simulator's screenshots).
    std::function<void(const char* moment)> onMoment;

    /// True once the game-over banner is on show, or the deals ran out.
    bool finished() const { return finished_; }
    bool stoppedForLackOfDeals() const { return outOfDeals_; }

    void OnCardsDistributed(const Notification& note);
    void OnInputBid(const Notification& note);
    void OnInputTarneed(const Notification& note);
    void OnInputThrow(const Notification& note);
    void OnRoundDone(const Notification& note);
    void OnSetDone(const Notification& note);
    void OnTarneebPicked(const Notification& note);
    void OnSceneDistAnimDone(const Notification& note);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Pending { Nothing, Press, Throw, Continue, WaitForGameOver };
    void Listeners(bool add);
    /// Taps the button when it is fully on show, first reporting `moment` (if any).
    bool TryPress(const std::string& buttonName, const char* moment);
    bool TryThrow();
    /// True when the table plays the human's recorded answer of that kind back (see above).
    bool StandAside(RoundDecision::Kind kind);
    Vector3 ScreenOf(Vector3 world) const;

    HumanStrategy human_;
    SyntheticInput* input_;
    Camera* camera_;
    SceneManager* director_;
    Pending pending_ = Pending::Nothing;
    std::string target_;  ///< the button to press or the card to throw
    int framesWaiting_ = 0;
    bool finished_ = false;
    bool outOfDeals_ = false;
    bool momentAfterSet_ = false;
};
