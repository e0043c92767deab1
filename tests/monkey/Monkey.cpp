#include "Monkey.h"

#include <cstdio>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Physics.h"
#include "table/CardPick.h"
#include "table/SceneManager.h"

namespace {

// How much less often than the rest a button is pressed: the ways away from the table (the
// table's menu buttons, the exit dialog's yes), the menus' exits and back buttons and the pause
// button, so that the monkey spends its time at the table and reaches it often, while still
// taking every way out now and then. A shy button chosen is pressed once in that many times.
int Shyness(const std::string& name) {
    if (name == "NewGame" || name == "Exit") return 8;
    if (name == "ExitConfirm") return 3;
    if (name == "Pause") return 10;
    if (name.rfind("BackTo", 0) == 0) return 3;
    return 1;
}

// Whether a press at `at` reaches `button` (no nearer collider covers it there).
bool Reachable(const MonkeyApp& app, const GameObject& button, Vector3 at) {
    const Camera* camera = app.CameraFor(button);
    if (!camera) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(at.x, at.y), hit, 10000, camera->cullingMask)) return false;
    for (const GameObject* o = hit.object; o; o = o->parent())
        if (o == &button) return true;
    return false;
}

}  // namespace

std::int64_t MonkeyCounts::gameSceneFrames() const {
    std::int64_t n = 0;
    for (Phase p :
         {Phase::Deal, Phase::Bidding, Phase::Trump, Phase::Sets, Phase::ScoreBanner, Phase::Paused, Phase::GameOver})
        n += phaseFrames[static_cast<std::size_t>(p)];
    return n;
}

std::string MonkeyCounts::GesturesLine() const {
    return std::to_string(taps) + " taps, " + std::to_string(buttonPresses) + " button presses, " +
           std::to_string(doublePresses) + " double presses, " + std::to_string(drags) + " drags, " +
           std::to_string(cardDrags) + " card drags, " + std::to_string(holds) + " holds, " + std::to_string(releases) +
           " releases without a press, " + std::to_string(backs) + " back keys, " + std::to_string(backsInDrag) +
           " back keys in a drag, " + std::to_string(hovers) + " hovers, " + std::to_string(idles) + " idle stretches";
}

std::string MonkeyCounts::PhasesLine() const {
    std::string out;
    for (std::size_t p = 0; p < phaseFrames.size(); ++p) {
        if (!out.empty()) out += ", ";
        out += std::string(PhaseName(static_cast<Phase>(p))) + " " + std::to_string(phaseFrames[p]);
    }
    return out;
}

Monkey::Gesture Monkey::Choose(const MonkeyApp& app) {
    // Weights per gesture, in the order of Gesture: at the table mostly the cards and the
    // buttons; in a pause mostly the buttons (the continue control ends it), so that the pause
    // stays one phase among the others; in the menus the buttons; in the start scene waiting.
    using Weights = std::array<int, static_cast<std::size_t>(Gesture::Count)>;
    //                          tap btn dbl drag card hold rel back bkdr hov idle long
    static constexpr Weights kGame = {10, 20, 3, 8, 26, 5, 4, 1, 1, 3, 14, 1};
    static constexpr Weights kPaused = {8, 40, 2, 5, 10, 3, 3, 3, 1, 2, 8, 1};
    static constexpr Weights kMenu = {10, 50, 4, 8, 0, 3, 3, 2, 0, 3, 16, 1};
    static constexpr Weights kStart = {20, 0, 0, 10, 0, 5, 10, 10, 0, 10, 25, 10};
    const std::string& scene = app.sceneName();
    const Weights& weights = scene == "game"   ? (app.phase() == Phase::Paused ? kPaused : kGame)
                             : scene == "menu" ? kMenu
                                               : kStart;
    int total = 0;
    for (int w : weights) total += w;
    int pick = Below(total);
    for (std::size_t g = 0; g < weights.size(); ++g) {
        if (pick < weights[g]) return static_cast<Gesture>(g);
        pick -= weights[g];
    }
    return Gesture::ShortIdle;
}

const Button* Monkey::ChooseButton(const MonkeyApp& app) {
    std::vector<std::pair<const Button*, int>> candidates;
    int total = 0;
    for (const Button* b : app.engine().scene().FindObjectsOfType<Button>()) {
        const GameObject& o = b->gameObject();
        const BoxCollider* collider = o.GetComponent<BoxCollider>();
        if (!collider || !collider->enabled()) continue;
        const Vector3 at = app.ScreenOf(o);
        if (!app.OnScreen(at)) continue;
        // Mostly the buttons a press reaches, now and then one under a cover (the cover must
        // hold), and off the view only where the screen has bars beside it.
        const int weight = Reachable(app, o, at) ? 12 : 1;
        candidates.emplace_back(b, weight);
        total += weight;
    }
    if (candidates.empty()) return nullptr;
    int pick = Below(total);
    const Button* chosen = candidates.back().first;
    for (const auto& [b, w] : candidates) {
        if (pick < w) {
            chosen = b;
            break;
        }
        pick -= w;
    }
    return Below(Shyness(chosen->gameObject().name())) == 0 ? chosen : nullptr;
}

const GameObject* Monkey::ChooseCard(const MonkeyApp& app) {
    const SceneManager* sm = app.director();
    if (!sm) return nullptr;
    std::vector<const GameObject*> cards, playable;
    for (const GameObject* slot : sm->CardPositions) {
        const GameObject* c = slot->firstChild();
        if (!c) continue;
        cards.push_back(c);
        if (const CardPick* pick = c->GetComponent<CardPick>(); pick && pick->playable()) playable.push_back(c);
    }
    // Half the time one that may be played, so that the sets go on under the monkey too.
    const auto& from = !playable.empty() && Below(2) == 0 ? playable : cards;
    return from.empty() ? nullptr : from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
}

Vector3 Monkey::RandomPoint(const MonkeyApp& app, bool mayLeaveScreen) {
    const float w = float(app.engine().screenWidth()), h = float(app.engine().screenHeight());
    // A mouse dragged past the window's edge still reports where it is; a finger never does.
    const float margin =
        mayLeaveScreen && app.pointer().pointer() == SyntheticInput::Pointer::Mouse && Below(10) == 0 ? 200.0f : 0.0f;
    return {Uniform(-margin, w - 1 + margin), Uniform(-margin, h - 1 + margin), 0};
}

void Monkey::Act(MonkeyApp& app) {
    SyntheticInput& p = app.pointer();
    if (!p.idle()) return;
    switch (Choose(app)) {
        case Gesture::Tap: {
            const Vector3 at = RandomPoint(app, false);
            p.TapAt(at.x, at.y);
            ++counts.taps;
            break;
        }
        case Gesture::ButtonPress:
        case Gesture::DoublePress: {
            const Button* b = ChooseButton(app);
            if (!b) {  // none on show, or a shy one passed over: a tap anywhere instead
                const Vector3 at = RandomPoint(app, false);
                p.TapAt(at.x, at.y);
                ++counts.taps;
                break;
            }
            const Vector3 at = app.ScreenOf(b->gameObject()) + Vector3{Uniform(-8, 8), Uniform(-8, 8), 0};
            if (traceGestures)
                std::printf("monkey: frame %lld press %s at %.0f %.0f\n",
                            static_cast<long long>(app.engine().frameCount()), b->gameObject().name().c_str(),
                            double(at.x), double(at.y));
            p.TapAt(at.x, at.y);
            ++counts.buttonPresses;
            if (Below(5) == 0 || app.sceneName() != "game") break;
            // Now and then the same button twice in quick succession, or once more after the
            // operation has had a frame.
            p.Wait(Below(3));
            p.TapAt(at.x, at.y);
            ++counts.doublePresses;
            break;
        }
        case Gesture::Drag: {
            const Vector3 from = RandomPoint(app, false), to = RandomPoint(app, true);
            p.Drag(from.x, from.y, to.x, to.y, Between(1, 40));
            if (Below(10) != 0) p.Release();
            ++counts.drags;
            break;
        }
        case Gesture::CardDrag: {
            const GameObject* card = ChooseCard(app);
            if (!card) {
                const Vector3 from = RandomPoint(app, false), to = RandomPoint(app, true);
                p.Drag(from.x, from.y, to.x, to.y, Between(1, 30));
                p.Release();
                ++counts.drags;
                break;
            }
            // By its left part, which the neighbour does not cover, mostly.
            const Vector3 grip = card->position() + Vector3{Uniform(-55, 20), Uniform(-60, 80), 0};
            Vector3 to;
            const int where = Below(10);
            if (where < 6)  // upward, onto the table or just short of it
                to = app.ScreenOf(*card, grip + Vector3{Uniform(-250, 250), Uniform(120, 560), 0});
            else if (where < 8)  // onto nowhere
                to = RandomPoint(app, true);
            else  // down or sideways
                to = app.ScreenOf(*card, grip + Vector3{Uniform(-500, 500), Uniform(-250, 80), 0});
            const Vector3 from = app.ScreenOf(*card, grip);
            p.Drag(from.x, from.y, to.x, to.y, Between(1, 20));
            if (Below(4) == 0) p.Wait(Between(1, 40));
            if (Below(12) != 0) p.Release();
            ++counts.cardDrags;
            break;
        }
        case Gesture::Hold: {
            const GameObject* card = Below(2) == 0 ? ChooseCard(app) : nullptr;
            const Vector3 at =
                card ? app.ScreenOf(*card, card->position() + Vector3{-40, 0, 0}) : RandomPoint(app, false);
            p.Down(at.x, at.y);
            p.Wait(Between(10, 200));
            if (Below(2) == 0) p.MoveTo(at.x + Uniform(-30, 30), at.y + Uniform(-30, 30));
            p.Release();
            ++counts.holds;
            break;
        }
        case Gesture::Release:
            p.Up();
            ++counts.releases;
            break;
        case Gesture::Back:
            p.PressBack();
            ++counts.backs;
            break;
        case Gesture::BackInDrag: {
            const GameObject* card = ChooseCard(app);
            const Vector3 from =
                card ? app.ScreenOf(*card, card->position() + Vector3{-45, 30, 0}) : RandomPoint(app, false);
            const Vector3 to =
                card ? app.ScreenOf(*card, card->position() + Vector3{0, 350, 0}) : RandomPoint(app, false);
            const Vector3 mid = (from + to) * 0.5f;
            p.Drag(from.x, from.y, mid.x, mid.y, Between(1, 8));
            p.PressBack();
            if (Below(2) == 0) p.PressBack();
            for (int i = 1, n = Between(1, 8); i <= n; ++i) {
                const float t = float(i) / float(n);
                p.MoveTo(mid.x + (to.x - mid.x) * t, mid.y + (to.y - mid.y) * t);
            }
            p.Release();
            ++counts.backsInDrag;
            break;
        }
        case Gesture::Hover: {
            const Vector3 at = RandomPoint(app, true);
            p.MoveTo(at.x, at.y);
            ++counts.hovers;
            break;
        }
        case Gesture::ShortIdle:
            p.Wait(Between(1, 30));
            ++counts.idles;
            break;
        case Gesture::LongIdle:
            // Long enough for the start scene's time-out, a taunt, a whole computer bidding.
            p.Wait(Between(60, 600));
            ++counts.idles;
            break;
        case Gesture::Count: break;
    }
}
