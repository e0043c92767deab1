#include "TestProbe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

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

namespace {

// ---------------------------------------------------------------- a small JSON writer
// Objects and arrays are opened and closed by the caller; commas are put in for it.
class JsonWriter {
public:
    JsonWriter& Begin(char bracket) {
        Separate();
        out_ += bracket;
        first_.push_back(true);
        return *this;
    }
    JsonWriter& End(char bracket) {
        out_ += bracket;
        first_.pop_back();
        return *this;
    }
    JsonWriter& Key(const char* key) {
        Separate();
        String(key);
        out_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonWriter& Value(const std::string& s) {
        Separate();
        String(s);
        return *this;
    }
    JsonWriter& Value(const char* s) { return Value(std::string(s)); }
    JsonWriter& Value(bool b) {
        Separate();
        out_ += b ? "true" : "false";
        return *this;
    }
    JsonWriter& Value(int n) { return Raw(std::to_string(n)); }
    JsonWriter& Value(long long n) { return Raw(std::to_string(n)); }
    /// A number with `decimals` digits after the point (never NaN or infinity in JSON).
    JsonWriter& Number(double x, int decimals) {
        if (!std::isfinite(x)) x = 0;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, x);
        return Raw(text);
    }
    const std::string& text() const { return out_; }

private:
    JsonWriter& Raw(const std::string& s) {
        Separate();
        out_ += s;
        return *this;
    }
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
    // Quotes and backslashes escaped, control characters as \u00XX; UTF-8 passes as it is.
    void String(const std::string& s) {
        out_ += '"';
        for (const char ch : s) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += ch;
            } else if (c == '\n') {
                out_ += "\\n";
            } else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
                out_ += esc;
            } else {
                out_ += ch;
            }
        }
        out_ += '"';
    }

    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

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

void WriteRect(JsonWriter& json, const Rect& r) {
    json.Key("rect").Begin('[').Number(r.x, 1).Number(r.y, 1).Number(r.w, 1).Number(r.h, 1).End(']');
}

void WritePoint(JsonWriter& json, const char* key, const Point& p) {
    json.Key(key).Begin('[').Number(p.x, 1).Number(p.y, 1).End(']');
}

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
void WriteButtons(JsonWriter& json, const Scene& scene) {
    json.Key("buttons").Begin('[');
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
        json.Begin('{');
        json.Key("name").Value(o.name());
        json.Key("operation").Value(button ? button->operation : std::string());
        json.Key("caption").Value(CaptionOf(o));
        WriteRect(json, rect);
        WritePoint(json, "tap", tap);
        json.End('}');
    });
    json.End(']');
}

void WriteCard(JsonWriter& json, const GameObject& card, int slot, const Table& t) {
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
    json.Begin('{');
    json.Key("card").Value(card.name());
    json.Key("slot").Value(slot);
    WriteRect(json, rect);
    if (reachable) WritePoint(json, "tap", tap);
    json.Key("playable").Value(pick && pick->playable());
    json.Key("raised").Value(pick && pick->raised());
    json.Key("held").Value(&card == t.input->heldCard());
    json.Key("atRest").Value(pick && pick->AtRest());
    if (pick) {
        const Vector3 line = pick->lastPosition() + Vector3{0, CardPick::kThrowDistance, 0};
        json.Key("lineY").Number(camera->WorldToScreenPoint(line).y, 1);
    }
    json.End('}');
}

void WriteHand(JsonWriter& json, const Table& t) {
    json.Key("hand").Begin('[');
    if (t.director && t.input && t.input->inputCamera) {
        for (std::size_t i = 0; i < t.director->CardPositions.size(); ++i)
            if (const GameObject* card = t.director->CardPositions[i]->firstChild(); card && card->activeInHierarchy())
                WriteCard(json, *card, static_cast<int>(i), t);
        if (const GameObject* held = t.input->heldCard()) WriteCard(json, *held, -1, t);
    }
    json.End(']');
}

void WriteTableState(JsonWriter& json, const Table& t) {
    const IParticipant* current = t.mind ? t.mind->CurrentPlayer() : nullptr;
    json.Key("turn").Value(current ? current->PlayerNumber() : -1);
    const bool named = t.mind && GameMind::currentTarneebSign != CardSigns::NoSign;
    json.Key("trump").Value(named ? Cards::SignName(GameMind::currentTarneebSign) : "");
    const IParticipant* declarer = named ? t.mind->HighestBidder() : nullptr;
    json.Key("declarer").Value(declarer ? declarer->PlayerNumber() : -1);
    json.Key("contract").Value(declarer ? declarer->CurrentBid() : 0);
    json.Key("highestBid").Value(t.director ? t.director->highestBid() : 0);
    json.Key("highestBidSeat").Value(t.director ? t.director->highestBidSeat() : -1);
    json.Key("set").Value(t.mind ? t.mind->NumOfSets() : 0);
    json.Key("cardsDown").Value(t.mind ? t.mind->NumOfThrownCards() : 0);
}

void WriteScores(JsonWriter& json) {
    json.Key("scores").Begin('{');
    json.Key("us").Value(StatsCenter::usOverallScore);
    json.Key("them").Value(StatsCenter::themOverallScore);
    json.Key("usRound").Value(StatsCenter::usRoundScore);
    json.Key("themRound").Value(StatsCenter::themRoundScore);
    json.Key("gameOver").Value(StatsCenter::gameOver);
    json.End('}');
}

}  // namespace

std::string TestProbe::Json() {
    const Engine* engine = Engine::currentOrNull();
    if (!engine) return "{}";
    const Scene& scene = engine->scene();
    const Table table = FindTable(scene);
    JsonWriter json;
    json.Begin('{');
    json.Key("scene").Value(scene.name());
    json.Key("time").Number(engine->time(), 3);
    json.Key("frame").Value(static_cast<long long>(engine->frameCount()));
    json.Key("screen").Begin('{').Key("width").Value(engine->screenWidth()).Key("height").Value(engine->screenHeight());
    json.End('}');
    const Camera::Viewport view = Camera::LetterboxFor(engine->screenWidth(), engine->screenHeight());
    json.Key("view").Begin('[').Number(view.x, 1).Number(view.y, 1).Number(view.width, 1).Number(view.height, 1);
    json.End(']');
    json.Key("phase").Value(Phase(scene, table));
    if (const MenuInput* menu = FindMenu(scene)) {
        const GameObject* shown = menu->menuOnShow();
        json.Key("menu").Value(shown ? shown->tag() : std::string());
        json.Key("menuAtRest").Value(MenuAtRest(scene, *menu));
        json.Key("dialog").Value(menu->DialogExit && menu->DialogExit->activeSelf());
    }
    json.Key("human").Value(HumanAskedTo(table));
    WriteTableState(json, table);
    WriteScores(json);
    WriteButtons(json, scene);
    WriteHand(json, table);
    json.End('}');
    return json.text();
}
