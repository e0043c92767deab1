#include "TestProbe.h"

#include "MenuInput.h"
#include "MenuScene.h"
#include "core/Cards.h"
#include "core/IParticipant.h"
#include "core/StatsCenter.h"
#include "flow/GameMind.h"
#include "input/InputHandler.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/TextMesh.h"
#include "table/CardPick.h"
#include "table/LastSetView.h"
#include "table/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using JsonValue = nlohmann::ordered_json;  // keys in the order written, for a person reading it too

/// A screen coordinate to a tenth of a pixel (a finer one says nothing a tap could use).
double Tenth(double x) { return std::isfinite(x) ? std::round(x * 10) / 10 : 0.0; }

// ---------------------------------------------------------------- the screen
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

struct Point {
    float x = 0, y = 0;
};

// The camera a press on `object` goes through: of those that show its layer, the one of
// highest depth (the first of equals), as the buttons look.
const Camera* CameraFor(const GameObject& object) {
    const Camera* best = nullptr;
    for (const Camera* c : Camera::AllCameras())
        if (c->cullingMask.Contains(object.layer()) && (!best || c->depth > best->depth)) best = c;
    return best;
}

// The screen outline of the object's box collider (its eight corners seen through `camera`),
// clipped to the part of the screen the table is drawn in.
Rect OutlineOnScreen(const GameObject& object, const BoxCollider& box, const Camera& camera) {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 half = box.size * 0.5f;
        const Vector3 local{box.center.x + ((corner & 1) ? half.x : -half.x),
                            box.center.y + ((corner & 2) ? half.y : -half.y),
                            box.center.z + ((corner & 4) ? half.z : -half.z)};
        const Vector3 at = camera.WorldToScreenPoint(object.TransformPoint(local));
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        top = std::min(top, at.y);
        bottom = std::max(bottom, at.y);
    }
    const Engine& engine = Engine::current();
    const Camera::Viewport view = Camera::LetterboxFor(engine.screenWidth(), engine.screenHeight());
    left = std::max(left, view.x);
    top = std::max(top, view.y);
    right = std::min(right, view.x + view.width);
    bottom = std::min(bottom, view.y + view.height);
    return {left, top, right - left, bottom - top};
}

// Where in `rect` a press reaches what `reaches` accepts: the middle when it does there, else,
// of a grid of points over the rect, the one nearest the middle of all that do (the middle of
// the part left uncovered). False when no point of the grid does.
bool TapPoint(const Rect& rect, const std::function<bool(float, float)>& reaches, Point& tap) {
    const Point middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
    if (reaches(middle.x, middle.y)) {
        tap = middle;
        return true;
    }
    constexpr int kColumns = 16, kRows = 8;
    std::vector<Point> hits;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const Point p{rect.x + rect.w * (float(column) + 0.5f) / kColumns,
                          rect.y + rect.h * (float(row) + 0.5f) / kRows};
            if (reaches(p.x, p.y)) hits.push_back(p);
        }
    if (hits.empty()) return false;
    Point centre;
    for (const Point& p : hits) {
        centre.x += p.x / float(hits.size());
        centre.y += p.y / float(hits.size());
    }
    auto distance = [&](const Point& p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
    tap = *std::min_element(hits.begin(), hits.end(),
                            [&](const Point& a, const Point& b) { return distance(a) < distance(b); });
    return true;
}

JsonValue RectJson(const Rect& r) { return JsonValue::array({Tenth(r.x), Tenth(r.y), Tenth(r.w), Tenth(r.h)}); }

JsonValue PointJson(const Point& p) { return JsonValue::array({Tenth(p.x), Tenth(p.y)}); }

// The caption drawn on a control: the first text on it or below it that shows something.
std::string CaptionOf(const GameObject& object) {
    const TextMesh* text = object.GetComponent<TextMesh>();
    if (text && text->enabled() && !text->committedText().empty()) return text->committedText();
    for (const auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        std::string caption = CaptionOf(*child);
        if (!caption.empty()) return caption;
    }
    return {};
}

// ---------------------------------------------------------------- the scenes' state
template <class T>
T* FindComponent(const Scene& scene, const char* objectName) {
    const GameObject* o = scene.Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

bool AtRest(const GameObject& o) { return o.localPosition() == Vector3{}; }

struct Table {
    const SceneManager* director = nullptr;
    const GameMind* mind = nullptr;
    const InputHandler* input = nullptr;
};

Table FindTable(const Scene& scene) {
    if (scene.name() != "game") return {};
    return {FindComponent<SceneManager>(scene, "SceneManager"), FindComponent<GameMind>(scene, "GameMind"),
            FindComponent<InputHandler>(scene, "InputHandler")};
}

const MenuInput* FindMenu(const Scene& scene) {
    return scene.name() == "menu" ? FindComponent<MenuInput>(scene, "Menu") : nullptr;
}

// The menu on show stands in the middle and no other menu is on its way in or out (a menu
// leaving is a root object until it is gone).
bool MenuAtRest(const Scene& scene, const MenuInput& menu) {
    const GameObject* shown = menu.menuOnShow();
    if (!shown || !shown->activeSelf() || !AtRest(*shown)) return false;
    for (const auto& r : scene.roots())
        for (const char* tag : {MenuSceneSettings::kMainMenuTag, MenuSceneSettings::kPlaceMenuTag,
                                MenuSceneSettings::kAvatarMenuTag, MenuSceneSettings::kDifficaultyMenuTag})
            if (r->tag() == tag) return false;
    return true;
}

std::array<const SeatScene*, 4> SeatViews(const SceneManager& sm) {
    return {sm.player, sm.enemy1, sm.enemy2, sm.enemy3};
}

bool AnyBidOnShow(const SceneManager& sm) {
    for (const SeatScene* view : SeatViews(sm))
        if (view && view->BiddingBanner && view->BiddingBanner->activeSelf()) return true;
    return false;
}

// The human may play now: it is seat 0's turn in a set and one of its cards is lit; a card on
// the human's throw spot means the turn is played.
bool HumanToPlay(const Table& t) {
    const IParticipant* current = t.mind->CurrentPlayer();
    if (!current || current != t.mind->Participant(0)) return false;
    if (t.mind->IsRoundDone() || GameMind::currentTarneebSign == CardSigns::NoSign) return false;
    const GameObject* spot = SceneManager::throwPosition.get();
    if (!spot || spot->childCount() != 0) return false;
    auto lit = [](const GameObject* card) {
        const CardPick* pick = card ? card->GetComponent<CardPick>() : nullptr;
        return pick && pick->playable();
    };
    for (const GameObject* slot : t.director->CardPositions)
        if (lit(slot->firstChild())) return true;
    return lit(t.input ? t.input->heldCard() : nullptr);
}

const char* Phase(const Scene& scene, const Table& t) {
    const std::string& name = scene.name();
    if (name == "start") return "start";
    if (name == "menu") {
        const MenuInput* menu = FindMenu(scene);
        const GameObject* shown = menu ? menu->menuOnShow() : nullptr;
        return shown && !shown->activeSelf() ? "loading" : "menu";
    }
    if (name != "game" || !t.director || !t.mind) return "loading";
    const SceneManager& sm = *t.director;
    if (sm.gameOverBannerPosition && sm.gameOverBannerPosition->firstChild()) return "gameover";
    if (sm.gamePause()) return "paused";
    if ((sm.bannerPosition && sm.bannerPosition->firstChild()) || t.mind->IsRoundDone()) return "banner";
    if (!t.mind->CurrentPlayer()) return "dealing";
    if (GameMind::currentTarneebSign != CardSigns::NoSign) return "playing";
    // The bids stay on show until the bidding ends; the trump is named after.
    const bool suitButtons = t.input && t.input->TarneebButtons && t.input->TarneebButtons->activeSelf();
    if (suitButtons || (t.mind->HighestBidder() && !AnyBidOnShow(sm))) return "trump";
    return "bidding";
}

const char* HumanAskedTo(const Table& t) {
    if (!t.director || !t.mind || !t.input) return "";
    if (t.director->gamePause()) return "";
    if (t.input->bidButtons && t.input->bidButtons->activeSelf()) return "bid";
    if (t.input->TarneebButtons && t.input->TarneebButtons->activeSelf()) return "trump";
    return HumanToPlay(t) ? "play" : "";
}

// ---------------------------------------------------------------- the snapshot's lists
JsonValue Buttons(const Scene& scene) {
    JsonValue buttons = JsonValue::array();
    scene.WalkActive([&](GameObject& o) {
        if (o.destroyPending()) return;
        const Button* button = o.GetComponent<Button>();
        const LastSetView* lastSet = o.GetComponent<LastSetView>();
        if ((!button || !button->isActiveAndEnabled()) && (!lastSet || !lastSet->isActiveAndEnabled())) return;
        const BoxCollider* box = o.GetComponent<BoxCollider>();
        const Camera* camera = CameraFor(o);
        if (!box || !box->enabled() || !camera) return;
        const Rect rect = OutlineOnScreen(o, *box, *camera);
        if (rect.empty()) return;
        Point tap;
        if (!TapPoint(rect, [&](float x, float y) { return Camera::PointerIsOver(o, x, y); }, tap)) return;
        buttons.push_back({{"name", o.name()},
                           {"operation", button ? button->operation : std::string()},
                           {"caption", CaptionOf(o)},
                           {"rect", RectJson(rect)},
                           {"tap", PointJson(tap)}});
    });
    return buttons;
}

JsonValue Card(const GameObject& card, int slot, const Table& t) {
    const CardPick* pick = card.GetComponent<CardPick>();
    const BoxCollider* box = card.GetComponent<BoxCollider>();
    const Camera* camera = t.input->inputCamera;
    const Rect rect = box ? OutlineOnScreen(card, *box, *camera) : Rect{};
    // The input's own pick: the front-most card on its layers under the pointer.
    auto picks = [&](float x, float y) {
        RaycastHit hit;
        return Physics::Raycast(camera->ScreenPointToRay(x, y), hit, 1000, t.input->layerMask) && hit.object == &card;
    };
    Point tap;
    const bool reachable = box && box->enabled() && !rect.empty() && TapPoint(rect, picks, tap);
    JsonValue out = {{"card", card.name()}, {"slot", slot}, {"rect", RectJson(rect)}};
    if (reachable) out["tap"] = PointJson(tap);
    out["playable"] = pick && pick->playable();
    out["raised"] = pick && pick->raised();
    out["held"] = &card == t.input->heldCard();
    out["atRest"] = pick && pick->AtRest();
    if (pick) {
        const Vector3 line = pick->lastPosition() + Vector3{0, CardPick::kThrowDistance, 0};
        out["lineY"] = Tenth(camera->WorldToScreenPoint(line).y);
    }
    return out;
}

JsonValue Hand(const Table& t) {
    JsonValue hand = JsonValue::array();
    if (t.director && t.input && t.input->inputCamera) {
        for (std::size_t i = 0; i < t.director->CardPositions.size(); ++i)
            if (const GameObject* card = t.director->CardPositions[i]->firstChild(); card && card->activeInHierarchy())
                hand.push_back(Card(*card, static_cast<int>(i), t));
        if (const GameObject* held = t.input->heldCard()) hand.push_back(Card(*held, -1, t));
    }
    return hand;
}

void AddTableState(JsonValue& out, const Table& t) {
    const IParticipant* current = t.mind ? t.mind->CurrentPlayer() : nullptr;
    out["turn"] = current ? current->PlayerNumber() : -1;
    const bool named = t.mind && GameMind::currentTarneebSign != CardSigns::NoSign;
    out["trump"] = named ? Cards::SignName(GameMind::currentTarneebSign) : "";
    const IParticipant* declarer = named ? t.mind->HighestBidder() : nullptr;
    out["declarer"] = declarer ? declarer->PlayerNumber() : -1;
    out["contract"] = declarer ? declarer->CurrentBid() : 0;
    out["highestBid"] = t.director ? t.director->highestBid() : 0;
    out["highestBidSeat"] = t.director ? t.director->highestBidSeat() : -1;
    out["set"] = t.mind ? t.mind->NumOfSets() : 0;
    out["cardsDown"] = t.mind ? t.mind->NumOfThrownCards() : 0;
}

JsonValue Scores() {
    return {{"us", StatsCenter::usOverallScore},        {"them", StatsCenter::themOverallScore},
            {"usRound", StatsCenter::usRoundScore},     {"themRound", StatsCenter::themRoundScore},
            {"gameOver", StatsCenter::gameOver}};
}

}  // namespace

std::string TestProbe::Json() {
    const Engine* engine = Engine::currentOrNull();
    if (!engine) return "{}";
    const Scene& scene = engine->scene();
    const Table table = FindTable(scene);
    const Camera::Viewport view = Camera::LetterboxFor(engine->screenWidth(), engine->screenHeight());
    JsonValue out = {{"scene", scene.name()},
                  {"time", std::round(engine->time() * 1000) / 1000},
                  {"frame", engine->frameCount()},
                  {"screen", {{"width", engine->screenWidth()}, {"height", engine->screenHeight()}}},
                  {"view", RectJson({view.x, view.y, view.width, view.height})},
                  {"phase", Phase(scene, table)}};
    if (const MenuInput* menu = FindMenu(scene)) {
        const GameObject* shown = menu->menuOnShow();
        out["menu"] = shown ? shown->tag() : std::string();
        out["menuAtRest"] = MenuAtRest(scene, *menu);
        out["dialog"] = menu->DialogExit && menu->DialogExit->activeSelf();
    }
    out["human"] = HumanAskedTo(table);
    AddTableState(out, table);
    out["scores"] = Scores();
    out["buttons"] = Buttons(scene);
    out["hand"] = Hand(table);
    // A caption that is no valid UTF-8 is written with replacement characters, never thrown on.
    return out.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}
