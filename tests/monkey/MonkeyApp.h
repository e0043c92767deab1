// MonkeyApp: the app as it runs headless, for the monkey: one engine with the three real scenes
// registered as the app registers them, a recording device, a synthetic pointer as its input
// and the offscreen capture (which also installs the text rasteriser the art is painted with).
// The screen is of a given size (the window's drawing area); the frames are drawn every
// `drawEvery` frames. A quit (the exit dialog's yes) ends this app;
// the monkey then launches a new one, as a person opens the game again.
//
// Alongside, the queries the monkey and the acting player read the table through: what is on
// show, where an object is on the screen, whether the human is to act and how.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/OffscreenCapture.h"
#include "platform/headless/SyntheticInput.h"

class GameMind;
class InputHandler;
class MenuInput;
class PauseSettings;
class RoundReview;
class SceneManager;

/// The moments of the app the monkey counts its frames in.
enum class Phase { Start, Menu, Loading, Deal, Bidding, Trump, Sets, ScoreBanner, Paused, GameOver, Count };
const char* PhaseName(Phase phase);

class MonkeyApp {
public:
    struct Screen {
        int width = 1920, height = 1080;
    };
    MonkeyApp(SyntheticInput::Pointer pointer, Screen screen, int drawEvery);
    ~MonkeyApp();
    MonkeyApp(const MonkeyApp&) = delete;
    MonkeyApp& operator=(const MonkeyApp&) = delete;

    Engine& engine() { return *engine_; }
    const Engine& engine() const { return *engine_; }
    SyntheticInput& pointer() { return pointer_; }
    const SyntheticInput& pointer() const { return pointer_; }
    const OffscreenCapture& capture() const { return *capture_; }
    const std::string& sceneName() const { return engine_->scene().name(); }
    bool quit() const { return engine_->quitRequested(); }

    /// Runs one frame (drawn when it is a drawing frame and something changed).
    void Step();
    /// Draws every `frames` frames from now on.
    void SetDrawEvery(int frames) { drawEvery_ = frames < 1 ? 1 : frames; }

    // ---- the screen
    /// The camera of highest depth that shows `object`'s layer; null when none does.
    Camera* CameraFor(const GameObject& object) const;
    /// `object`'s middle on the screen through that camera.
    Vector3 ScreenOf(const GameObject& object) const;
    Vector3 ScreenOf(const GameObject& object, Vector3 world) const;
    bool OnScreen(Vector3 screen) const;
    /// Taps the active object named `name` where it shows; false when there is none on screen.
    bool TapNamed(const std::string& name);

    // ---- the menu scene
    MenuInput* menu() const;
    /// The menu on show stands still in the middle and no other menu is in a slide.
    bool MenuAtRest() const;
    std::string MenuTag() const;

    // ---- the game scene (null elsewhere)
    SceneManager* director() const;
    GameMind* mind() const;
    InputHandler* input() const;
    /// The score banner's review of the round, open or not (null away from the table).
    RoundReview* review() const;
    /// The settings' list over the paused table, open or not (null away from the table).
    PauseSettings* pauseSettings() const;
    /// The banner at rest on its spot: the score banner (after a round or in a pause), the
    /// game-over banner.
    GameObject* ScoreBannerOnShow() const;
    GameObject* GameOverBannerOnShow() const;
    static bool AtRest(const GameObject& object) { return object.localPosition() == Vector3{}; }
    /// The human is asked to bid, to name the trump, to play a card: the request on show now.
    bool HumanToBid() const;
    bool HumanToNameTrump() const;
    bool HumanToPlay() const;
    /// A card of the human's hand is being dragged, sliding, or being thrown.
    bool HandUnsettled() const;
    /// Whether a computer seat is thinking aside (Expert): the game then waits on the worker's
    /// own time, which frames stepped headless do not measure.
    bool ComputerThinking() const;

    Phase phase() const;
    /// One line on what is on show, for failure messages.
    std::string Describe() const;

private:
    /// The table's three components, found once for each game scene.
    void FindTable() const;

    std::unique_ptr<Engine> engine_;
    HeadlessDevice device_;
    SyntheticInput pointer_;
    std::unique_ptr<OffscreenCapture> capture_;
    HeadlessDriver driver_;
    int drawEvery_;
    mutable Handle<SceneManager> director_;
    mutable Handle<GameMind> mind_;
    mutable Handle<InputHandler> input_;
    mutable Handle<RoundReview> review_;
    mutable Handle<PauseSettings> pauseSettings_;
};
