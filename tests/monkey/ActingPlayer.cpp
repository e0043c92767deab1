#include "ActingPlayer.h"

#include <memory>

#include "ai/AIAgentHard.h"
#include "flow/GameMind.h"
#include "core/InputBidNotification.h"
#include "core/StatsCenter.h"
#include "input/InputHandler.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "shell/PauseSettings.h"
#include "table/RoundReview.h"
#include "table/SceneManager.h"
#include "tools/sim/SceneHumanDriver.h"

namespace {
const char* DifficultyButton(int difficulty) {
    switch (difficulty) {
        case 1: return "Hard";
        case 2: return "SuperHard";
        default: return "Easy";
    }
}
}  // namespace

std::string ActingPlayer::Progress(const MonkeyApp& app) {
    std::string p = app.sceneName() + "/" + PhaseName(app.phase());
    if (app.sceneName() == "menu") return p + "/" + app.MenuTag() + (app.MenuAtRest() ? "/rest" : "/moving");
    const GameMind* gm = app.mind();
    if (!gm) return p;
    const IParticipant* current = gm->CurrentPlayer();
    const IParticipant* high = gm->HighestBidder();
    p += "/" + std::to_string(current ? current->PlayerNumber() : -1);
    p += "/" + std::to_string(high ? high->CurrentBid() : -1) + "/" + std::to_string(gm->ListOfBidders().size());
    p += "/" + std::to_string(gm->NumOfSets()) + "/" + std::to_string(gm->NumOfThrownCards());
    if (IParticipant* human = gm->Participant(0)) p += "/" + std::to_string(human->Hand().size());
    p += "/" + std::to_string(StatsCenter::usOverallScore) + "/" + std::to_string(StatsCenter::themOverallScore);
    p += std::string(app.HumanToBid() ? "/bid" : "") + (app.HumanToNameTrump() ? "/trump" : "") +
         (app.HumanToPlay() ? "/play" : "");
    return p;
}

std::string ActingPlayer::BringToGameOver(MonkeyApp& app, std::int64_t maxFrames, std::int64_t stillFramesLimit) {
    std::string failure = Play(app, maxFrames, stillFramesLimit, true, {});
    Leave(app);
    return failure;
}

std::string ActingPlayer::PlayFor(MonkeyApp& app, std::int64_t frames, std::int64_t stillFramesLimit,
                                  const std::function<bool(const MonkeyApp&)>& moment) {
    std::string failure = Play(app, frames, stillFramesLimit, false, moment);
    Leave(app);
    return failure;
}

void ActingPlayer::Leave(MonkeyApp& app) {
    if (SceneHumanDriver* d = driver_.get()) {
        // Switched off at once (no more requests heard, no more gestures), gone at the frame's end.
        d->gameObject().SetActive(false);
        GameObject::Destroy(d->gameObject());
    }
    driver_ = nullptr;
    while (!app.pointer().idle()) {
        app.Step();
        ++frames;
    }
}

std::string ActingPlayer::Play(MonkeyApp& app, std::int64_t maxFrames, std::int64_t stillFramesLimit, bool mustFinish,
                               const std::function<bool(const MonkeyApp&)>& moment) {
    done_ = false;
    failure_.clear();
    playOn_ = !mustFinish;
    std::string last = Progress(app);
    std::int64_t still = 0;
    for (std::int64_t n = 0;; ++n) {
        if (app.quit()) return "the app quit while the acting player played; " + app.Describe();
        // The moment counts once the driver has been at the table: the monkey then finds the
        // request the driver would have answered.
        if (moment && driver_ && moment(app)) return {};
        Decide(app);
        if (!failure_.empty()) return failure_;
        if (done_) return {};
        if (n >= maxFrames) break;
        // Frames stepped while a computer seat thinks aside pass in no time of the game's own
        // making (the worker runs on the clock of the machine): they count for nothing.
        if (app.ComputerThinking()) --n;
        app.Step();
        ++frames;
        const std::string now = Progress(app);
        if (now != last || app.ComputerThinking()) {
            last = now;
            still = 0;
        } else if (++still >= stillFramesLimit) {
            return "stuck: nothing moved on for " + std::to_string(still) + " frames though the acting player " +
                   (driver_ ? "plays the human seat" : "is finding its way to the table") + "; " + app.Describe();
        }
    }
    if (!mustFinish) return {};
    return "no game over within " + std::to_string(maxFrames) + " frames of the acting player; " + app.Describe();
}

void ActingPlayer::Decide(MonkeyApp& app) {
    SyntheticInput& p = app.pointer();
    const bool over = app.sceneName() == "game" && app.GameOverBannerOnShow();
    if (over && (driver_ || !playOn_)) {
        if (driver_)
            ++gamesFinished;
        else
            ++gamesFoundOver;
        done_ = true;
        return;
    }
    if (driver_ && driver_->finished()) {
        // It ends by itself only on the game-over banner, handled above; else it gave up on a
        // card that never became playable.
        failure_ =
            "the driver at the human's seat gave up: a card it was to play never became playable; " + app.Describe();
        return;
    }
    if (!p.idle()) return;
    if (p.pointerDown()) {
        p.Up();
        return;
    }
    if (app.sceneName() != "game") {
        Navigate(app);
        return;
    }
    if (driver_) return;  // it plays the seat from here on
    SceneManager* sm = app.director();
    GameMind* gm = app.mind();
    if (!sm || !gm || !gm->Participant(0)) return;  // the table is being built
    if (const PauseSettings* settings = app.pauseSettings(); settings && settings->open()) {
        // The settings' list over the paused table stands in place of the pause banner and
        // holds the pause: back to the banner first, as a person goes back.
        if (!app.TapNamed("BackToPause")) p.Wait(1);
        return;
    }
    if (sm->gamePause()) {
        // The pause shows the score banner with its continue control.
        if (!app.ScoreBannerOnShow() || !app.TapNamed("NextRound")) p.Wait(1);
        return;
    }
    if (const RoundReview* review = app.review(); review && review->open()) {
        // The round's review stands over the score banner and hides its continue: closed, as a
        // person closes it to go on (the driver only knows the banner).
        if (!app.TapNamed("ReviewClose")) p.Wait(1);
        return;
    }
    if (over) {
        // Found over, with a game to play into: the banner's new game.
        if (!app.TapNamed("Restart")) p.Wait(1);
        return;
    }
    if (sm->gameOverBannerPosition->firstChild()) return;  // the game-over banner is on its way
    if (app.HandUnsettled()) return;                       // a card dropped by the monkey is still sliding home
    AttachDriver(app);
}

void ActingPlayer::Navigate(MonkeyApp& app) {
    SyntheticInput& p = app.pointer();
    if (app.sceneName() == "start") {
        p.TapAt(float(app.engine().screenWidth()) / 2, float(app.engine().screenHeight()) / 2);
        return;
    }
    const MenuInput* menu = app.menu();
    if (!menu || app.phase() == Phase::Loading) return;  // the table is on its way
    if (menu->DialogExit->activeSelf()) {
        if (!app.TapNamed("ExitCancel")) p.Wait(1);
        return;
    }
    if (menu->DialogReset && menu->DialogReset->activeSelf()) {
        if (!app.TapNamed("ResetCancel")) p.Wait(1);
        return;
    }
    if (!app.MenuAtRest()) return;
    const std::string tag = app.MenuTag();
    std::string button;
    if (tag == MenuSceneSettings::kMainMenuTag)
        button = "New";
    else if (tag == MenuSceneSettings::kPlaceMenuTag)
        button = "Place" + std::to_string(choices_.place);
    else if (tag == MenuSceneSettings::kAvatarMenuTag)
        button = choices_.avatar;
    else if (tag == MenuSceneSettings::kDifficaultyMenuTag)
        button = DifficultyButton(choices_.difficulty);
    else if (tag == MenuSceneSettings::kSettingsMenuTag || tag == MenuSceneSettings::kStatisticsMenuTag ||
             tag == MenuSceneSettings::kHelpMenuTag)
        button = "BackToMenu";  // a screen off the way to the table
    if (button.empty() || !app.TapNamed(button)) p.Wait(1);
}

void ActingPlayer::AttachDriver(MonkeyApp& app) {
    GameMind* gm = app.mind();
    SceneManager* sm = app.director();
    const InputHandler* in = app.input();
    IParticipant* me = gm->Participant(0);
    // The strategy as the driver's HumanStrategy would have it after the deal: the table and,
    // when cards are dealt, the hand (as it is now; its points count only for the bidding).
    auto agent = std::make_shared<AIAgentHard>();
    agent->SetPlayers(me, gm->Participant(2), gm->Participant(1), gm->Participant(3));
    if (!me->Hand().empty()) agent->CalculateHCP(me->Hand(), me->Hearts(), me->Spades(), me->Diamonds(), me->Clubs());
    Camera* camera = app.engine().scene().Find("TableCamera")->GetComponent<Camera>();
    SceneHumanDriver& d = app.engine()
                              .scene()
                              .CreateObject("ActingPlayer")
                              .AddComponent<SceneHumanDriver>(HumanStrategy(agent, gm), &app.pointer(), camera, sm);
    driver_ = &d;
    if (gm->CurrentPlayer() || gm->NumOfSets() > 0) ++takeovers;  // past the deal: some requests went by
    // The request on show, if the human has one: the driver heard none of it.
    if (app.HumanToBid()) {
        const IParticipant* high = gm->HighestBidder();
        d.OnInputBid(*MakeNote<InputBidNotification>(NotificationType::OnInputBid, high ? high->CurrentBid() : 0,
                                                     in->bidButtonPass->activeSelf()));
    } else if (app.HumanToNameTrump()) {
        d.OnInputTarneed(*MakeNote(NotificationType::OnInputPickTarneeb));
    } else if (app.HumanToPlay()) {
        d.OnInputThrow(*MakeNote(NotificationType::OnInputThrow));
    } else if (sm->bannerPosition->firstChild()) {
        d.OnRoundDone(*MakeNote(NotificationType::OnRoundDone));
    }
}
