/*
 * Builds, steps and tears down one headless run of the card game and reads the live scene to tell
 * what is on show. The constructor clears leftover static state, builds the engine and its
 * helpers, registers the scenes and asks for the start scene; Step then advances it one frame at a
 * time. The queries keep no game state, only handles to the table's components, and phase and
 * Describe are put together from the smaller ones. The device backend, the Expert settings and the
 * trump sign are static, so two of these objects alive at once would disturb each other.
 */
#include "MonkeyApp.h"

#include <algorithm>

#include "flow/Enemy.h"
#include "flow/GameMind.h"
#include "core/NotificationCenter.h"
#include "core/Routine.h"
#include "core/StatsCenter.h"
#include "input/InputHandler.h"
#include "platform/ArabicShaper.h"
#include "platform/BoxCollider.h"
#include "platform/Device.h"
#include "platform/PushService.h"
#include "shell/AppSettings.h"
#include "shell/GameScene.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "shell/PauseSettings.h"
#include "shell/StartScene.h"
#include "table/CardPick.h"
#include "table/RoundReview.h"
#include "table/SceneManager.h"
#include "tests/support/StaticState.h"

namespace {

// A new launch starts from a fresh process's state: the records of the last game, the menu
// choices, the push service (it starts once a process) and the bus.
void FreshProcessState() {
    // Runs both before an engine is built and after one is destroyed, because static state
    // outlives the engine: without it a second launch in the same process would begin with the
    // first one's values.
    ResetStaticState();
    Routine::allRotPaused = false;
    // Drops every listener, so this must not run while a scene that still expects notifications is
    // alive.
    NotificationCenter::defaultCenter().clearAllListeners();
    PushService::ResetForTests();
    ArabicShaper::SetDigits(ArabicShaper::Digits::Western);
}

// Null covers both a missing spot and a spot with nothing on it, so callers need one test only.
GameObject* FirstChildOf(const GameObject* spot) { return spot ? spot->firstChild() : nullptr; }

}  // namespace

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a Phase is added. Count is the bound of the enum, not a moment of the app, and comes out as "?".
const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Start: return "start";
        case Phase::Menu: return "menu";
        case Phase::Loading: return "loading";
        case Phase::Deal: return "deal";
        case Phase::Bidding: return "bidding";
        case Phase::Trump: return "trump";
        case Phase::Sets: return "sets";
        case Phase::ScoreBanner: return "score";
        case Phase::Paused: return "paused";
        case Phase::GameOver: return "gameover";
        case Phase::Count: break;
    }
    return "?";
}

// Members are initialised in the order the header declares them, whatever the order of this list.
// The comma expressions rely on that: the static state is reset before the Engine exists, and the
// screen size is set before the capture is built on the engine. A drawEvery of 0 or less becomes
// 1, since Step takes a remainder by it.
MonkeyApp::MonkeyApp(SyntheticInput::Pointer pointer, Screen screen, int drawEvery)
    : engine_((FreshProcessState(), std::make_unique<Engine>())),
      pointer_(pointer),
      capture_((engine_->SetScreenSize(screen.width, screen.height), std::make_unique<OffscreenCapture>(*engine_))),
      driver_(*engine_),
      drawEvery_(std::max(1, drawEvery)) {
    // The backend is a member of this object, so the static pointer is good only for this object's
    // lifetime; the destructor withdraws it.
    Device::SetBackend(&device_);
    // Expert seats (the monkey finds the level and the partner choice) think in the machine's
    // time while the frames fly by headless: one world a decision keeps a case short.
    Enemy::expertSettings = ExpertSettings{}.Scaled(0);
    Device::SetScreenSleepEnabled(true);
    engine_->SetInputDevice(&pointer_);
    // The scenes as the app registers them, with every setting configured, so the monkey also
    // meets both link buttons and the push start-up (the links open on the fake device).
    AppSettings settings;
    settings.pushAppId = "monkey-push-app";
    settings.rateUrl = "https://tarneeb.test/rate";
    settings.otherGameUrl = "https://tarneeb.test/other-game";
    RegisterStartScene(StartSceneSettings{.pushAppId = settings.pushAppId});
    RegisterMenuScene(MenuSceneSettings{.rateUrl = settings.rateUrl, .otherGameUrl = settings.otherGameUrl});
    RegisterGameScene();
    // Comes last: the scene is asked for by name, so it has to be registered, and the device and
    // pointer are in place before it starts.
    engine_->LoadScene(kStartSceneName);
}

// Takes things down against the order of building. The pointer is detached first, the capture goes
// before the engine it was built on, and the device stays until the engine and its scenes are
// gone. The static state is reset last, so whatever the scenes wrote while being destroyed is
// wiped too.
MonkeyApp::~MonkeyApp() {
    Enemy::expertSettings = {};
    engine_->SetInputDevice(nullptr);
    capture_.reset();
    engine_.reset();
    Device::SetBackend(nullptr);
    Device::SetScreenSleepEnabled(true);
    FreshProcessState();
}

void MonkeyApp::Step() {
    engine_->RunFrame(driver_.step());
    // The count is read after the frame has run. With drawEvery_ at 3, the frames that leave it at
    // 3, 6 and 9 are drawn and those between are only simulated.
    if (engine_->frameCount() % drawEvery_ == 0) capture_->DrawFrame(engine_->scene());
}

// ---------------------------------------------------------------- the screen

Camera* MonkeyApp::CameraFor(const GameObject& object) const {
    Camera* best = nullptr;
    // The comparison is strict, so of two cameras with equal depth the earlier in the list wins:
    // depths 0, 2, 2 give the second camera.
    for (Camera* c : Camera::AllCameras())
        if (c->cullingMask.Contains(object.layer()) && (!best || c->depth > best->depth)) best = c;
    return best;
}

Vector3 MonkeyApp::ScreenOf(const GameObject& object) const { return ScreenOf(object, object.position()); }

Vector3 MonkeyApp::ScreenOf(const GameObject& object, Vector3 world) const {
    const Camera* camera = CameraFor(object);
    // With no camera for the layer the point is (-1, -1), which OnScreen refuses, so callers that
    // check OnScreen need no separate test for a missing camera.
    return camera ? camera->WorldToScreenPoint(world) : Vector3{-1, -1, 0};
}

bool MonkeyApp::OnScreen(Vector3 at) const {
    // The far edges are outside: at a width of 1920, x = 1919.5 is on the screen and x = 1920 is
    // not.
    return at.x >= 0 && at.y >= 0 && at.x < float(engine_->screenWidth()) && at.y < float(engine_->screenHeight());
}

// Aims at the object's own position. True says only that the tap was given to the pointer, not
// that the object answered it, which can show only once frames are run.
bool MonkeyApp::TapNamed(const std::string& name) {
    const GameObject* o = engine_->scene().Find(name);
    if (!o) return false;
    const Vector3 at = ScreenOf(*o);
    if (!OnScreen(at)) return false;
    pointer_.TapAt(at.x, at.y);
    return true;
}

// ---------------------------------------------------------------- the menu scene

MenuInput* MonkeyApp::menu() const {
    if (sceneName() != "menu") return nullptr;
    const GameObject* root = engine_->scene().Find("Menu");
    return root ? root->GetComponent<MenuInput>() : nullptr;
}

// At rest means a local position of exactly zero under the parent, so a menu still a fraction away
// counts as moving. The scan below looks at root objects only, so the menu on show passes it as
// long as it hangs under a parent.
bool MonkeyApp::MenuAtRest() const {
    const MenuInput* m = menu();
    const GameObject* shown = m ? m->menuOnShow() : nullptr;
    if (!shown || !shown->activeSelf() || !AtRest(*shown)) return false;
    // A menu leaving the middle is a root object until it is gone.
    for (const auto& r : engine_->scene().roots())
        for (const char* tag : {MenuSceneSettings::kMainMenuTag, MenuSceneSettings::kPlaceMenuTag,
                                MenuSceneSettings::kAvatarMenuTag, MenuSceneSettings::kDifficaultyMenuTag})
            if (r->tag() == tag) return false;
    return true;
}

std::string MonkeyApp::MenuTag() const {
    const MenuInput* m = menu();
    return m && m->menuOnShow() ? m->menuOnShow()->tag() : "(none)";
}

// ---------------------------------------------------------------- the game scene

void MonkeyApp::FindTable() const {
    // Returns early only when all five handles are filled; if one is empty, all five are looked up
    // again. Nothing here clears them when the scene is left, so finding the next table's
    // components rests on a Handle testing empty once its target is gone.
    if (sceneName() != "game" || (director_ && mind_ && input_ && review_ && pauseSettings_)) return;
    const Scene& scene = engine_->scene();
    const GameObject* o = scene.Find("SceneManager");
    director_ = o ? o->GetComponent<SceneManager>() : nullptr;
    o = scene.Find("GameMind");
    mind_ = o ? o->GetComponent<GameMind>() : nullptr;
    o = scene.Find("InputHandler");
    input_ = o ? o->GetComponent<InputHandler>() : nullptr;
    o = scene.Find("RoundReview");
    review_ = o ? o->GetComponent<RoundReview>() : nullptr;
    o = scene.Find("PauseSettings");
    pauseSettings_ = o ? o->GetComponent<PauseSettings>() : nullptr;
}

SceneManager* MonkeyApp::director() const {
    FindTable();
    // The scene name is asked again because FindTable leaves the handles untouched outside the
    // game scene. The four accessors below follow the same pattern, and each can still be null in
    // the game scene when its component is not found.
    return sceneName() == "game" ? director_.get() : nullptr;
}

GameMind* MonkeyApp::mind() const {
    FindTable();
    return sceneName() == "game" ? mind_.get() : nullptr;
}

InputHandler* MonkeyApp::input() const {
    FindTable();
    return sceneName() == "game" ? input_.get() : nullptr;
}

RoundReview* MonkeyApp::review() const {
    FindTable();
    return sceneName() == "game" ? review_.get() : nullptr;
}

PauseSettings* MonkeyApp::pauseSettings() const {
    FindTable();
    return sceneName() == "game" ? pauseSettings_.get() : nullptr;
}

// Null while the banner is still sliding. phase() looks only for a child on the spot, so it can
// already say ScoreBanner or Paused while this returns null.
GameObject* MonkeyApp::ScoreBannerOnShow() const {
    const SceneManager* sm = director();
    GameObject* banner = sm ? FirstChildOf(sm->bannerPosition) : nullptr;
    return banner && AtRest(*banner) ? banner : nullptr;
}

GameObject* MonkeyApp::GameOverBannerOnShow() const {
    const SceneManager* sm = director();
    GameObject* banner = sm ? FirstChildOf(sm->gameOverBannerPosition) : nullptr;
    return banner && AtRest(*banner) ? banner : nullptr;
}

bool MonkeyApp::HumanToBid() const {
    const InputHandler* in = input();
    return in && in->bidButtons->activeSelf();
}

bool MonkeyApp::HumanToNameTrump() const {
    const InputHandler* in = input();
    return in && in->TarneebButtons->activeSelf();
}

// True only when several conditions hold together: seat 0 is the current player, the round is
// running, trump is named, the human's spot is empty, and at least one card can be played.
bool MonkeyApp::HumanToPlay() const {
    const GameMind* gm = mind();
    const SceneManager* sm = director();
    if (!gm || !sm || !gm->CurrentPlayer() || gm->CurrentPlayer() != gm->Participant(0)) return false;
    // Until trump is named the current player is bidding, not playing a card.
    if (gm->IsRoundDone() || GameMind::currentTarneebSign == CardSigns::NoSign) return false;
    // Once a card lies on the human's spot the turn is played, though the others stay bright
    // until the referee has taken the card.
    const GameObject* spot = SceneManager::throwPosition.get();
    if (!spot || spot->childCount() != 0) return false;
    for (const GameObject* slot : sm->CardPositions) {
        const GameObject* card = slot->firstChild();
        const CardPick* pick = card ? card->GetComponent<CardPick>() : nullptr;
        if (pick && pick->playable()) return true;
    }
    // The held card is asked for separately, so the answer does not depend on a dragged card still
    // being a child of its slot.
    const InputHandler* in = input();
    const GameObject* held = in ? in->heldCard() : nullptr;
    const CardPick* pick = held ? held->GetComponent<CardPick>() : nullptr;
    return pick && pick->playable();
}

bool MonkeyApp::ComputerThinking() const {
    const GameMind* gm = mind();
    if (!gm) return false;
    // Seat 0 is the human. The dynamic_cast gives null for an empty seat as well as for one that
    // is not an Enemy, so both are passed over.
    for (int seat = 1; seat <= 3; ++seat)
        if (const auto* enemy = dynamic_cast<const Enemy*>(gm->Participant(seat)); enemy && enemy->Thinking()) return true;
    return false;
}

bool MonkeyApp::HandUnsettled() const {
    const InputHandler* in = input();
    const SceneManager* sm = director();
    if (!in || !sm) return false;
    if (in->heldCard()) return true;
    for (const GameObject* slot : sm->CardPositions) {
        const GameObject* card = slot->firstChild();
        const CardPick* pick = card ? card->GetComponent<CardPick>() : nullptr;
        // This is the CardPick's own notion of rest, wider than the zero local position behind the
        // "~" in Describe, so a card may be settled here and still carry that mark there.
        if (pick && !pick->AtRest()) return true;  // at home or raised by a tap is settled
    }
    return false;
}

// The first match wins, so the order of the tests is the rule: several conditions can hold in the
// same frame, and each frame must fall in exactly one phase.
Phase MonkeyApp::phase() const {
    const std::string& name = sceneName();
    if (name == "start") return Phase::Start;
    if (name == "menu") {
        const MenuInput* m = menu();
        const GameObject* shown = m ? m->menuOnShow() : nullptr;
        // A menu that is on show but switched off counts as Loading; no menu on show at all still
        // counts as Menu.
        return shown && !shown->activeSelf() ? Phase::Loading : Phase::Menu;
    }
    const SceneManager* sm = director();
    const GameMind* gm = mind();
    if (!sm || !gm) return Phase::Loading;
    if (FirstChildOf(sm->gameOverBannerPosition)) return Phase::GameOver;
    // Asked before the banner, because a pause puts a banner on the same spot and would otherwise
    // be counted as ScoreBanner.
    if (sm->gamePause()) return Phase::Paused;
    if (FirstChildOf(sm->bannerPosition) || gm->IsRoundDone()) return Phase::ScoreBanner;
    // Asked before the trump sign, which is still NoSign while the human chooses a suit. A
    // computer seat choosing its suit shows no buttons, so that time falls under Bidding.
    if (HumanToNameTrump()) return Phase::Trump;
    if (!gm->CurrentPlayer()) return Phase::Deal;
    if (GameMind::currentTarneebSign == CardSigns::NoSign) return Phase::Bidding;
    return Phase::Sets;
}

// Can be called in any scene: the menu and table parts are added only when their components are
// found, so elsewhere the line holds just the frame, scene, phase and pointer.
std::string MonkeyApp::Describe() const {
    std::string out = "frame " + std::to_string(engine_->frameCount()) + ", scene \"" + sceneName() + "\", phase " +
                      PhaseName(phase());
    if (const MenuInput* m = menu()) {
        out += ", menu " + MenuTag() + (MenuAtRest() ? " at rest" : " moving");
        if (m->DialogExit && m->DialogExit->activeSelf()) out += ", exit dialog open";
    }
    const GameMind* gm = mind();
    const SceneManager* sm = director();
    if (gm && sm) {
        const IParticipant* current = gm->CurrentPlayer();
        out += ", seat to act " + (current ? std::to_string(current->PlayerNumber()) : std::string("none"));
        const IParticipant* high = gm->HighestBidder();
        if (high)
            out += ", highest bid " + std::to_string(high->CurrentBid()) + " by seat " +
                   std::to_string(high->PlayerNumber());
        out += std::string(", trump ") + Cards::SignName(GameMind::currentTarneebSign);
        // Counted from 1 for the reader: NumOfSets() of 0 prints as set 1.
        out += ", set " + std::to_string(gm->NumOfSets() + 1) + " with " + std::to_string(gm->NumOfThrownCards()) +
               " cards down";
        if (IParticipant* human = gm->Participant(0))
            out += ", human holds " + std::to_string(human->Hand().size()) + " cards";
        out += ", score us " + std::to_string(StatsCenter::usOverallScore) + " them " +
               std::to_string(StatsCenter::themOverallScore) + (StatsCenter::gameOver ? " (game over)" : "");
        if (sm->gamePause()) out += ", paused";
        if (const PauseSettings* ps = pauseSettings(); ps && ps->open()) out += ", the pause's settings open";
        if (const RoundReview* r = review(); r && r->open())
            out += ", the round's review open at set " + std::to_string(r->shownSet());
        if (HumanToBid()) out += ", bid buttons on show";
        if (HumanToNameTrump()) out += ", suit buttons on show";
        if (HumanToPlay()) out += ", human to play";
        if (const InputHandler* in = input(); in && in->heldCard()) out += ", card " + in->heldCard()->name() + " held";
        if (Routine::allRotPaused) out += ", routines paused";
        std::string hand;
        for (const GameObject* slot : sm->CardPositions) {
            const GameObject* card = slot->firstChild();
            if (!card) continue;
            const CardPick* pick = card->GetComponent<CardPick>();
            // "*" marks a card that can be played and "~" one away from its slot's middle; a
            // playable card in mid-slide carries both, as "*~".
            hand += " " + card->name() + (pick && pick->playable() ? "*" : "") + (AtRest(*card) ? "" : "~");
        }
        out += ", hand on the table" + (hand.empty() ? std::string(" empty") : hand);
        const GameObject* spot = SceneManager::throwPosition.get();
        out += ", on the human's spot " +
               (spot && spot->firstChild() ? spot->firstChild()->name() : std::string("nothing"));
        std::string down;
        // Lists seat and card as "2:" followed by the card's name, in seat order rather than the
        // order of play; seats with no thrown card are left out.
        for (int seat = 0; seat < 4; ++seat)
            if (IParticipant* s = gm->Participant(seat); s && s->CurrentThrownCardSign() != CardSigns::NoSign)
                down.append(" ").append(std::to_string(seat)).append(":").append(
                    Cards::Make(s->CurrentThrownCardSign(), s->CurrentThrownCardNumber()));
        out += ", played in this set" + (down.empty() ? std::string(" nothing") : down);
    }
    out += pointer_.pointerDown() ? ", pointer down" : ", pointer up";
    return out;
}
