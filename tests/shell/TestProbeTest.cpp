// The probe's snapshot is enough to play the game from outside as a person does: every control
// it reports is the one a tap at its point presses (each control's target is swapped for a spy
// for the check), the cards it reports playable are exactly the legal ones, and a round played
// from the start scene to the game-over banner with nothing but its points and phases gets
// there, on the table's own screen and on a phone's (letterboxed, at three times its points).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Walkthrough.h"
#include "core/CardDeck.h"
#include "core/Cards.h"
#include "core/StatsCenter.h"
#include "flow/GameMind.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/TextMesh.h"
#include "shell/TestProbe.h"
#include "table/LastSetView.h"
#include "tests/table/TableFixture.h"

namespace {

using Json = nlohmann::json;

/// Stands in for a control's target: it offers the control's operation and notes who pressed.
class Spy : public Behaviour<Spy> {
public:
    Spy(std::string operation, std::string control, std::vector<std::string>* pressed)
        : operation_(std::move(operation)), control_(std::move(control)), pressed_(pressed) {}

protected:
    void Awake() override {
        RegisterOperation(operation_, [this] { pressed_->push_back(control_); });
    }

private:
    std::string operation_, control_;
    std::vector<std::string>* pressed_;
};

class TestProbeTest : public Walkthrough {
protected:
    Json Probe() const {
        const std::string text = TestProbe::Json();
        Json parsed = Json::parse(text, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << text;
        return parsed;
    }
    /// Runs frames, looking at the probe every few, until `done` holds of it.
    bool RunUntilProbe(const std::function<bool(const Json&)>& done, int maxFrames = 3000) {
        for (int f = 0; f < maxFrames; f += 3) {
            if (done(Probe())) return true;
            runFrames(3);
        }
        return done(Probe());
    }
    static const Json* Control(const Json& probe, const std::string& name) {
        for (const Json& b : probe["buttons"])
            if (b["name"] == name) return &b;
        return nullptr;
    }
    /// Whether `names` holds every one of `reached` and none of `hidden`.
    static bool Includes(const std::set<std::string>& names, const std::set<std::string>& reached,
                         const std::set<std::string>& hidden) {
        for (const std::string& n : reached)
            if (!names.count(n)) return false;
        for (const std::string& n : hidden)
            if (names.count(n)) return false;
        return true;
    }
    static std::set<std::string> ControlNames(const Json& probe) {
        std::set<std::string> names;
        for (const Json& b : probe["buttons"]) names.insert(b["name"].get<std::string>());
        return names;
    }
    /// Taps the control named `name` at its reported point; false when the probe has no such
    /// control.
    bool TapControl(const std::string& name) {
        const Json probe = Probe();
        const Json* control = Control(probe, name);
        if (!control) return false;
        pointer.TapAt((*control)["tap"][0].get<float>(), (*control)["tap"][1].get<float>());
        runFrames(2);
        return true;
    }
    /// Waits until the controls stand still (the same rects in two looks a few frames apart):
    /// menus slide and the bid buttons grow in.
    Json Settled() {
        Json before = Probe();
        for (int i = 0; i < 200; ++i) {
            runFrames(3);
            Json now = Probe();
            if (now["buttons"] == before["buttons"] && now["hand"] == before["hand"]) return now;
            before = std::move(now);
        }
        ADD_FAILURE() << "the controls never stood still";
        return before;
    }

    /// Every reported button, its target swapped for a spy, is pressed by a tap at its point, and
    /// only it; the targets are given back after. The last-set control opens its view.
    void EveryControlAnswersItsTap(const Json& probe) {
        std::vector<std::pair<Button*, Handle<GameObject>>> originalTargets;
        std::vector<Handle<GameObject>> spies;
        std::vector<std::string> pressed;
        engine->scene().Walk([&](GameObject& o) {
            for (Button* b : o.GetComponents<Button>()) {
                if (!Control(probe, o.name())) continue;
                originalTargets.emplace_back(b, b->target);
                GameObject& spy = GameObject::Create("Spy" + o.name());
                spy.AddComponent<Spy>(b->operation, o.name(), &pressed);
                b->target = &spy;
                spies.emplace_back(&spy);
            }
        });
        for (const Json& control : probe["buttons"]) {
            const std::string name = control["name"];
            SCOPED_TRACE(name + " at " + control["tap"].dump() + " in " + control["rect"].dump());
            const float x = control["tap"][0], y = control["tap"][1];
            const Json& r = control["rect"];
            EXPECT_GE(x, r[0].get<float>());
            EXPECT_LE(x, r[0].get<float>() + r[2].get<float>());
            EXPECT_GE(y, r[1].get<float>());
            EXPECT_LE(y, r[1].get<float>() + r[3].get<float>());
            pressed.clear();
            const LastSetView* lastSet = nullptr;
            if (const GameObject* o = engine->scene().Find(name)) lastSet = o->GetComponent<LastSetView>();
            const bool wasShown = lastSet && lastSet->shown();
            pointer.TapAt(x, y);
            runFrames(2);
            if (lastSet) {
                EXPECT_NE(lastSet->shown(), wasShown) << "the last-set view did not answer";
                if (lastSet->shown()) {
                    pointer.TapAt(x, y);
                    runFrames(2);
                }
                continue;
            }
            EXPECT_EQ(pressed, std::vector<std::string>{name});
        }
        for (auto& [button, target] : originalTargets) button->target = target;
        for (auto& spy : spies)
            if (spy) GameObject::Destroy(*spy);
        runFrames(1);
    }

    /// The human's legal cards now: the led suit when the hand holds it, else every card.
    std::set<std::string> LegalCards() const {
        const GameMind* mind = engine->scene().Find("GameMind")->GetComponent<GameMind>();
        IParticipant* human = mind->Participant(0);
        std::set<std::string> all(human->Hand().begin(), human->Hand().end()), led;
        const int down = mind->NumOfThrownCards();
        if (down == 0) return all;
        // Turns pass to the right, so the seat that led sits `down` seats before the human.
        const CardSigns suit = mind->Participant((4 - down) % 4)->CurrentThrownCardSign();
        for (const std::string& c : all)
            if (Cards::SignOf(c) == suit) led.insert(c);
        return led.empty() ? all : led;
    }
};

TEST_F(TestProbeTest, InEveryMenuEachReportedControlIsTheOneATapThereReaches) {
    engine->LoadScene("start");
    runFrames(1);
    Json probe = Probe();
    EXPECT_EQ(probe["scene"], "start");
    EXPECT_EQ(probe["phase"], "start");
    EXPECT_TRUE(probe["buttons"].empty());
    EXPECT_EQ(probe["screen"]["width"], 1920);
    EXPECT_EQ(probe["frame"], engine->frameCount());
    pointer.TapAt(960, 540);
    ASSERT_TRUE(RunUntilProbe([](const Json& p) { return p["phase"] == "menu" && p["menuAtRest"] == true; }));

    // What a tap reaches on each menu, and what it must not reach (what lies under the dialog).
    struct Step {
        const char* menu;
        std::set<std::string> reached, hidden;
        const char* next;  ///< the control tapped to go on
    };
    const std::set<std::string> mainMenu = {"New", "Exit"};
    const std::vector<Step> steps = {
        {"MainMenu", mainMenu, {"ExitConfirm", "ExitCancel"}, "Exit"},
        {"MainMenu", {"ExitConfirm", "ExitCancel"}, mainMenu, "ExitCancel"},
        {"MainMenu", mainMenu, {"ExitConfirm"}, "New"},
        {"PlaceMenu", {"Place1", "Place2", "Place3", "Place4", "BackToMenu"}, mainMenu, "Place2"},
        {"AvatarMenu",
         {"Skeleton", "Girl", "Musician", "Shanab", "Driod", "Man", "Antar", "Mask", "Mafia", "Boy", "BackToPlace"},
         {"Place1", "BackToMenu"},
         "Boy"},
        {"DifficaultyMenu", {"Easy", "Hard", "SuperHard", "BackToPlayer"}, {"Boy", "BackToPlace"}, "Easy"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.menu) + " before " + step.next);
        probe = Settled();
        EXPECT_EQ(probe["phase"], "menu");
        EXPECT_EQ(probe["menu"], step.menu);
        const std::set<std::string> names = ControlNames(probe);
        for (const std::string& name : step.reached) EXPECT_TRUE(names.count(name)) << name << " is not reported";
        for (const std::string& name : step.hidden) EXPECT_FALSE(names.count(name)) << name << " is reported";
        EveryControlAnswersItsTap(probe);
        ASSERT_TRUE(TapControl(step.next));
    }
    EXPECT_EQ(Probe()["phase"], "loading") << "the dimmed menu while the table loads";
    ASSERT_TRUE(RunUntilProbe([](const Json& p) { return p["scene"] == "game"; }, 30));
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

TEST_F(TestProbeTest, ACaptionIsReportedAsItIsDrawnWhateverItHolds) {
    engine->LoadScene("menu");
    ASSERT_TRUE(RunUntilProbe([](const Json& p) { return p.value("menuAtRest", false) && Control(p, "New"); }));
    TextMesh* caption = engine->scene().Find("NewCaption")->GetComponent<TextMesh>();
    const std::string odd = "say \"hi\" \\ back\nslash\ttab \x01 \u0637\u0631\u0646\u064A\u0628";
    caption->SetText(odd);
    caption->Commit();
    const Json probe = Probe();
    ASSERT_NE(Control(probe, "New"), nullptr);
    EXPECT_EQ((*Control(probe, "New"))["caption"], odd);
}

// A round from the deal to the score banner, then the game-over banner, played through the
// probe alone: the bid and the trump by the buttons it reports, every card by its point (taps
// and drags in turn), a pause in the middle. At each of these moments its controls are checked
// with spies, and at each turn the cards it lights are the legal ones.
class TestProbeAtScreenSize : public TestProbeTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TestProbeAtScreenSize, ARoundAndTheGameOverPlayedThroughTheProbeAlone) {
    const auto [width, height] = GetParam();
    engine->SetScreenSize(width, height);
    CardDeck::SetDealSource([] { return std::optional<CardList>(KnownDeal()); });
    engine->LoadScene("game");
    runFrames(1);

    std::vector<std::string> phases;
    auto notePhase = [&phases](const Json& p) {
        const std::string phase = p["phase"];
        if (phases.empty() || phases.back() != phase) phases.push_back(phase);
    };
    auto humanAsked = [&](const Json& p) {
        notePhase(p);
        return p["human"] != "" || p["phase"] == "banner";
    };

    // ---- the bid: 13, which nobody can beat, so the human names the trump
    ASSERT_TRUE(RunUntilProbe(humanAsked));
    Json probe = Settled();
    ASSERT_EQ(probe["human"], "bid");
    EXPECT_EQ(probe["phase"], "bidding");
    EXPECT_TRUE(ControlNames(probe).count("Bid13") && ControlNames(probe).count("Pause")) << probe["buttons"].dump();
    EveryControlAnswersItsTap(probe);
    ASSERT_TRUE(TapControl("Bid13"));

    ASSERT_TRUE(RunUntilProbe(humanAsked));
    probe = Settled();
    ASSERT_EQ(probe["human"], "trump");
    EXPECT_EQ(probe["phase"], "trump");
    const std::set<std::string> suits = {"HeartsButton", "DiamondsButton", "SpadesButton", "ClubsButton"};
    for (const std::string& suit : suits) EXPECT_TRUE(ControlNames(probe).count(suit)) << suit;
    EveryControlAnswersItsTap(probe);
    ASSERT_TRUE(TapControl("SpadesButton"));

    // ---- thirteen cards, by taps and drags in turn; a pause after the fifth
    int played = 0;
    while (played < 13) {
        SCOPED_TRACE("card " + std::to_string(played + 1));
        ASSERT_TRUE(RunUntilProbe(humanAsked));
        probe = Settled();
        ASSERT_EQ(probe["human"], "play") << probe.dump();
        EXPECT_EQ(probe["phase"], "playing");
        EXPECT_EQ(probe["trump"], "Spades");
        EXPECT_EQ(probe["declarer"], 0);
        EXPECT_EQ(probe["contract"], 13);
        EXPECT_EQ(probe["turn"], 0);
        std::set<std::string> lit, held;
        const Json* choice = nullptr;
        for (const Json& card : probe["hand"]) {
            held.insert(card["card"].get<std::string>());
            if (card["playable"] == true) {
                lit.insert(card["card"].get<std::string>());
                if (!choice) choice = &card;
            }
        }
        const GameMind* mind = engine->scene().Find("GameMind")->GetComponent<GameMind>();
        const CardList& hand = mind->Participant(0)->Hand();
        EXPECT_EQ(held, std::set<std::string>(hand.begin(), hand.end()));
        EXPECT_EQ(lit, LegalCards());
        ASSERT_NE(choice, nullptr);
        if (played == 1) {
            // The pause and, from the first closed set on, the last set.
            EXPECT_TRUE(ControlNames(probe).count("Pause") && ControlNames(probe).count("LastSet"))
                << probe["buttons"].dump();
            EveryControlAnswersItsTap(probe);
        }
        const std::string card = (*choice)["card"];
        const float x = (*choice)["tap"][0], y = (*choice)["tap"][1];
        if (played % 2 == 0) {
            // Up past the line: the card's middle goes a third of a card's height beyond it.
            const Json& r = (*choice)["rect"];
            const float middle = r[1].get<float>() + r[3].get<float>() / 2;
            const float to = y - (middle - (*choice)["lineY"].get<float>()) - r[3].get<float>() / 3;
            pointer.Drag(x, y, x, to, 6);
            pointer.Release();
        } else {
            pointer.TapAt(x, y);  // raises it
            runFrames(12);
            const Json now = Probe();
            const Json* raised = nullptr;
            for (const Json& c : now["hand"])
                if (c["card"] == card) raised = &c;
            ASSERT_NE(raised, nullptr);
            EXPECT_EQ((*raised)["raised"], true);
            pointer.TapAt((*raised)["tap"][0], (*raised)["tap"][1]);  // plays it
        }
        ASSERT_TRUE(runUntil(
            [&] {
                const CardList& h = mind->Participant(0)->Hand();
                return std::find(h.begin(), h.end(), card) == h.end();
            },
            120))
            << card << " was not played";
        ++played;
        if (played == 5) {
            ASSERT_TRUE(RunUntilProbe([](const Json& p) { return Control(p, "Pause") != nullptr; }));
            ASSERT_TRUE(TapControl("Pause"));
            ASSERT_TRUE(RunUntilProbe([](const Json& p) { return p["phase"] == "paused"; }));
            probe = Settled();
            notePhase(probe);
            EXPECT_TRUE(Includes(ControlNames(probe), {"NextRound", "NewGame", "TapToResume"}, {"Pause"}))
                << probe.dump();
            EveryControlAnswersItsTap(probe);
            const double pausedAt = probe["time"];
            ASSERT_TRUE(TapControl("NextRound"));
            ASSERT_TRUE(RunUntilProbe([](const Json& p) { return p["phase"] != "paused"; }));
            EXPECT_GT(Probe()["time"].get<double>(), pausedAt);
        }
        if (played == 12) {
            // The round ends the game whoever takes its sets: a side that passes 50 wins.
            StatsCenter::usOverallScore = StatsCenter::themOverallScore = 50;
        }
    }

    // ---- the score banner, then the game-over banner
    ASSERT_TRUE(RunUntilProbe([&](const Json& p) {
        notePhase(p);
        return p["phase"] == "banner" && Control(p, "NextRound");
    }));
    probe = Settled();
    EXPECT_EQ(probe["scores"]["usRound"].get<int>() + probe["scores"]["themRound"].get<int>(), 13);
    EXPECT_EQ(probe["scores"]["gameOver"], true);
    EXPECT_TRUE(Includes(ControlNames(probe), {"NextRound", "NewGame"}, {"Pause", "TapToResume"})) << probe.dump();
    EveryControlAnswersItsTap(probe);
    ASSERT_TRUE(TapControl("NextRound"));
    ASSERT_TRUE(RunUntilProbe([&](const Json& p) {
        notePhase(p);
        return p["phase"] == "gameover" && Control(p, "Restart");
    }));
    probe = Settled();
    EXPECT_TRUE(Includes(ControlNames(probe), {"Restart", "Exit"}, {"Pause", "NextRound"})) << probe.dump();
    EveryControlAnswersItsTap(probe);

    const std::vector<std::string> expected = {"dealing", "bidding", "trump", "playing", "paused",
                                               "playing", "banner",  "gameover"};
    EXPECT_EQ(phases, expected);
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, TestProbeAtScreenSize,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{2532, 1170}),
                         [](const auto& p) {
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace
