// The `tarneeb` program killed in the middle of a game and started again, in a real window under
// a private Xvfb: a new game from the command line, a few of the human's cards played through
// the X server's keys, the window's picture taken, the process killed outright (SIGKILL: no
// chance to save anything more); then the program started again on the same data folder, its
// main menu's continue clicked through the X server's pointer, and the table that comes back
// holds the same game (the save's record) and shows the same hand and the same cards on the
// table, pixel for pixel. Killed again the moment the human's next card is taken (as it flies
// to its spot) and continued, the game goes on from that card, played once; the round then
// plays out to its score and is counted once.
// Skipped where Xvfb, xdotool or ImageMagick's import is missing. When TARNEEB_SHOTS_DIR names
// a folder, the two pictures are kept there (window-kill-before.png, window-kill-after.png).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RealProgram.h"
#include "flow/RoundReplay.h"
#include "platform/Engine.h"
#include "shell/GameSave.h"
#include "shell/GameStore.h"
#include "shell/MenuInput.h"
#include "shell/MenuScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StaticState.h"
#include "tests/support/TempFolder.h"

namespace {

/// A window's picture, read back from its PNG: 0xRRGGBB a pixel, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    static Picture Load(const std::string& file) {
        Picture p;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return p;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!argb) return p;
        p.width = argb->w;
        p.height = argb->h;
        p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
        for (int y = 0; y < p.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < p.width; ++x) p.pixels[static_cast<std::size_t>(y * p.width + x)] = row[x] & 0xFFFFFFu;
        }
        SDL_FreeSurface(argb);
        return p;
    }
    bool empty() const { return pixels.empty(); }
};

/// A part of the window, as shares of its width and height.
struct Area {
    const char* name;
    double left, top, right, bottom;
};

/// How many pixels of `area` differ between two pictures of one size (any channel by more than
/// a little); -1 when the pictures cannot be compared.
long long Differing(const Picture& a, const Picture& b, const Area& area) {
    if (a.empty() || a.width != b.width || a.height != b.height) return -1;
    const int x0 = static_cast<int>(area.left * a.width), x1 = static_cast<int>(area.right * a.width);
    const int y0 = static_cast<int>(area.top * a.height), y1 = static_cast<int>(area.bottom * a.height);
    long long differing = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = a.pixels[static_cast<std::size_t>(y * a.width + x)];
            const std::uint32_t q = b.pixels[static_cast<std::size_t>(y * a.width + x)];
            for (int shift : {0, 8, 16}) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > 8 || d < -8) {
                    ++differing;
                    break;
                }
            }
        }
    return differing;
}

// The human's hand along the bottom of the table, and the middle of the table where the cards
// of the set in progress lie (above the line the caption of a first turn may take).
constexpr Area kHand{"the hand", 0.22, 0.77, 0.84, 0.98};
constexpr Area kTable{"the cards on the table", 0.25, 0.18, 0.75, 0.62};

/// The game kept in the data folder `folder`, as the program last wrote it.
struct Kept {
    std::string text;
    GameSave save;
    RoundState state;  ///< the last round after its last decision
    std::size_t decisions = 0;  ///< every decision of the game
};

std::optional<Kept> ReadKept(const std::string& folder) {
    std::ifstream in(folder + "/" + GameStore::kGameFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    Kept k;
    k.text = text.str();
    FileProblem problem;
    k.save = GameSave::FromJson(k.text, problem);
    if (problem.kind != FileProblem::Kind::None || k.save.game.rounds.empty()) return std::nullopt;
    const RoundRecord& round = k.save.game.rounds.back();
    const std::optional<RoundState> state = RoundReplay::StateAfter(round, round.decisions.size());
    if (!state) return std::nullopt;
    k.state = *state;
    for (const RoundRecord& r : k.save.game.rounds) k.decisions += r.decisions.size();
    return k;
}

/// Looks every tenth of a second, up to `seconds`, until `done` holds.
bool WaitFor(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool HumansTurn(const std::optional<Kept>& k) { return k && k->state.toAct == 0; }

// Where the main menu's continue button lies: read from the menu scene itself, built headless
// with the save in a folder of its own.
Vector3 ContinueInTheWorld(const std::string& saveText) {
    TempFolder folder;
    folder.Put(GameStore::kGameFile, saveText);
    LogCapture quiet;
    GameStore::Current().Open(folder.path());
    Vector3 at{};
    {
        Engine engine;
        RegisterMenuScene();
        engine.LoadScene("menu");
        for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60.0);
        const MenuInput* menu = engine.scene().Find("Menu")->GetComponent<MenuInput>();
        const GameObject* button = menu->menuOnShow() ? menu->menuOnShow()->FindChild("Continue") : nullptr;
        if (button) at = button->position();
        EXPECT_NE(button, nullptr) << "the main menu offers no continue with a save in its folder";
    }
    GameStore::Current().Open({});
    ResetStaticState();
    return at;
}

class KillAndContinue : public RealWindow {
protected:
    void TearDown() override { GameStore::Current().Open({}); }

    /// The program on the data folder with these arguments, its window found.
    std::unique_ptr<Program> Start(const std::vector<std::string>& args, const char* scene) {
        std::vector<std::string> all = {"--size", "960x540", "--verbose", "--data-dir", data.path(), "--scene", scene};
        all.insert(all.end(), args.begin(), args.end());
        auto program = std::make_unique<Program>(all, kChildEnvironment);
        EXPECT_TRUE(program->started());
        EXPECT_TRUE(program->WaitForLine(std::string("scene ") + scene, 120)) << program->errors();
        EXPECT_TRUE(WindowGeometry(x, y, w, h)) << "no window named Tarneeb\n" << program->errors();
        // The keys go to the window under the pointer: it rests over the middle of the table.
        Shell("xdotool mousemove " + std::to_string(x + w / 2) + " " + std::to_string(y + h * 45 / 100));
        return program;
    }

    /// The program started again on the data folder, and continue clicked on its main menu
    /// (where the menu built with the save `saveText` has the button) once the menu stands still;
    /// returns once the table is loaded; null (with the failure said) when it is not.
    std::unique_ptr<Program> StartAndContinue(const std::string& saveText) {
        const Vector3 continueAt = ContinueInTheWorld(saveText);
        std::unique_ptr<Program> program = Start({}, "menu");
        StillPicture("kill-menu");
        int bx = 0, by = 0;
        ScreenOfWorld(continueAt, w, h, bx, by);
        Shell("xdotool mousemove " + std::to_string(x + bx) + " " + std::to_string(y + by) + " click 1");
        if (!program->WaitForLine("scene game", 60)) {
            ADD_FAILURE() << "continue did not bring the table\n" << program->errors();
            return nullptr;
        }
        Shell("xdotool mousemove " + std::to_string(x + w / 2) + " " + std::to_string(y + h * 45 / 100));
        return program;
    }

    /// The window's picture once it stands still (two pictures in a row the same), kept as
    /// window-NAME.png.
    Picture StillPicture(const std::string& name) {
        Picture last;
        for (int tries = 0; tries < 40; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            Screenshot(name, x, y, w, h);
            Picture now = Picture::Load(ShotPath(name));
            if (!now.empty() && now.pixels == last.pixels) return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the window never stood still for window-" << name << ".png";
        return last;
    }

    /// The human's decision through the keys, as the help screen names them: a pass (a bid of 7
    /// where the dealer may not pass), hearts for the trump, Enter twice for the first playable
    /// card (raised, then played). True once the save holds it.
    bool HumanActs() {
        const std::optional<Kept> before = ReadKept(data.path());
        if (!HumansTurn(before)) return false;
        std::string keys;
        switch (before->state.phase) {
            case RoundState::Phase::Bidding:
                keys = before->state.dealer == 0 && before->state.highestBid == 0 ? "7" : "p";
                break;
            case RoundState::Phase::Trump: keys = "h"; break;
            case RoundState::Phase::Playing: keys = "Return Return"; break;
            case RoundState::Phase::Done: return false;
        }
        // The table may not have put up its buttons or freed the cards yet: the keys again
        // until the decision is taken.
        for (int tries = 0; tries < 20; ++tries) {
            Shell("xdotool key --delay 60 " + keys);
            if (WaitFor([&] {
                    const std::optional<Kept> now = ReadKept(data.path());
                    return now && now->decisions > before->decisions;
                }, 2))
                return true;
        }
        return false;
    }

    /// Waits for the human's turn; false when it does not come.
    bool WaitForTheHumansTurn() {
        return WaitFor([&] { return HumansTurn(ReadKept(data.path())); }, 90);
    }

    TempFolder data;
    int x = 0, y = 0, w = 0, h = 0;
};

TEST_F(KillAndContinue, TheTableComesBackAsItWasAfterTheProgramWasKilled) {
    // The quick pace keeps the round short; the table shows the same things at every pace.
    data.Put(GameStore::kSettingsFile, R"({"version":1,"speed":"fast"})");

    // ---- a new game, three of the human's cards, then the program killed at the human's turn
    std::unique_ptr<Program> first = Start({}, "game");
    ASSERT_FALSE(HasFailure());
    int cards = 0;
    while (cards < 3) {
        ASSERT_TRUE(WaitForTheHumansTurn()) << first->errors();
        const bool playing = ReadKept(data.path())->state.phase == RoundState::Phase::Playing;
        ASSERT_TRUE(HumanActs()) << "the human's keys were not taken\n" << first->errors();
        cards += playing;
    }
    ASSERT_TRUE(WaitForTheHumansTurn()) << first->errors();
    const Picture before = StillPicture("kill-before");
    const std::optional<Kept> killed = ReadKept(data.path());
    ASSERT_TRUE(HumansTurn(killed));
    ASSERT_EQ(killed->state.phase, RoundState::Phase::Playing);
    ASSERT_EQ(killed->state.hands[0].size(), 10u) << "three of the human's cards played";
    first->Signal(SIGKILL);
    EXPECT_EQ(first->Wait(60), -1) << "killed, not ended";
    first.reset();

    // ---- started again: continue on the main menu
    std::unique_ptr<Program> second = StartAndContinue(killed->text);
    ASSERT_TRUE(second);
    const Picture after = StillPicture("kill-after");

    // The same game at the same point: the record as it was saved, the human to play the same
    // ten cards; and on screen the same hand and the same cards on the table.
    const std::optional<Kept> resumed = ReadKept(data.path());
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->save, killed->save) << "the game saved again after continue is not the game killed";
    EXPECT_EQ(resumed->state.hands, killed->state.hands);
    EXPECT_EQ(resumed->state.table, killed->state.table);
    EXPECT_TRUE(HumansTurn(resumed)) << "the human's turn comes back as the human's turn";
    for (const Area& area : {kHand, kTable})
        EXPECT_EQ(Differing(before, after, area), 0)
            << area.name << " differs between window-kill-before.png and window-kill-after.png";

    // ---- killed again as soon as the human's next card is taken (it flies to its spot), and
    // continued: the game goes on from the card, none of it lost or taken twice
    ASSERT_TRUE(HumanActs()) << second->errors();
    const std::optional<Kept> flying = ReadKept(data.path());
    second->Signal(SIGKILL);
    EXPECT_EQ(second->Wait(60), -1) << "killed, not ended";
    second.reset();
    ASSERT_TRUE(flying);
    const RoundDecision card = flying->save.game.rounds.back().decisions.back();
    ASSERT_EQ(card.kind, RoundDecision::Kind::Card);
    ASSERT_EQ(card.seat, 0);
    std::unique_ptr<Program> third = StartAndContinue(flying->text);
    ASSERT_TRUE(third);
    ASSERT_TRUE(WaitFor([&] {
        const std::optional<Kept> k = ReadKept(data.path());
        return HumansTurn(k) || (k && k->state.phase == RoundState::Phase::Done);
    }, 90)) << third->errors();
    {
        const std::optional<Kept> now = ReadKept(data.path());
        ASSERT_TRUE(now);
        ASSERT_EQ(now->save.game.rounds.size(), 1u);
        const std::vector<RoundDecision>& was = flying->save.game.rounds.back().decisions;
        const std::vector<RoundDecision>& is = now->save.game.rounds.back().decisions;
        ASSERT_GE(is.size(), was.size());
        EXPECT_TRUE(std::equal(was.begin(), was.end(), is.begin())) << "the game killed is not the game continued";
        EXPECT_EQ(now->state.hands[0].size(), 9u) << "the card in flight is played once";
    }

    // ---- the round plays out from there, and is counted once
    while (true) {
        const std::optional<Kept> now = ReadKept(data.path());
        ASSERT_TRUE(now);
        if (now->save.game.rounds.size() == 1 && now->state.phase == RoundState::Phase::Done) break;
        ASSERT_EQ(now->save.game.rounds.size(), 1u) << "a second round began before the first was seen out";
        ASSERT_TRUE(WaitFor([&] {
            const std::optional<Kept> k = ReadKept(data.path());
            return HumansTurn(k) || (k && k->state.phase == RoundState::Phase::Done);
        }, 90)) << third->errors();
        if (HumansTurn(ReadKept(data.path()))) {
            ASSERT_TRUE(HumanActs()) << third->errors();
        }
    }
    ASSERT_TRUE(WaitFor([&] { return ReadKept(data.path())->save.countedRounds == 1; }, 60))
        << "the round's end was not counted";
    third->Signal(SIGTERM);
    EXPECT_EQ(third->Wait(60), 0) << third->errors();
    const nlohmann::json statistics = nlohmann::json::parse(data.Get(GameStore::kStatisticsFile));
    EXPECT_EQ(statistics["levels"]["easy"]["roundsPlayed"], 1);
}

}  // namespace
