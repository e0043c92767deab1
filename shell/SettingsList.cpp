/*
 * Holds the settings as one table of rows, each joining an operation name, a caption, a way to
 * read the state and a way to change it. Build turns the rows into names, buttons and state
 * captions, and Change runs a row's action by its operation name, writing through GameStore.
 * Neither refreshes a caption: each state caption reads the store every frame and so follows a
 * change by itself.
 */
#include "SettingsList.h"

#include "GameStore.h"
#include "SceneKit.h"
#include "SetArabic3dText.h"
#include "SettingCaption.h"
#include "platform/TextMesh.h"

namespace SettingsList {
namespace {

const char* const kSound = "\u0627\u0644\u0635\u0648\u062A";                                // sound
const char* const kOn = "\u0645\u0641\u0639\u0651\u0644";                                   // on
const char* const kOff = "\u0645\u0637\u0641\u0623";                                         // off
const char* const kGameSpeed = "\u0633\u0631\u0639\u0629 \u0627\u0644\u0644\u0639\u0628";  // the game's speed
// cards in four colours
const char* const kFourColour = "\u0648\u0631\u0642 \u0628\u0623\u0631\u0628\u0639\u0629 \u0623\u0644\u0648\u0627\u0646";
// play with one touch
const char* const kOneTapPlay = "\u0627\u0644\u0644\u0639\u0628 \u0628\u0644\u0645\u0633\u0629 \u0648\u0627\u062D\u062F\u0629";
// the only card by itself
const char* const kAutoPlayForced =
    "\u0627\u0644\u0648\u0631\u0642\u0629 \u0627\u0644\u0648\u062D\u064A\u062F\u0629 \u062A\u0644\u0642\u0627\u0626\u064A\u0627";

// Asked of the store at each call, so a toggle negates the present value.
const StoredSettings& Now() { return GameStore::Current().settings(); }

const char* SpeedText() {
    switch (Now().speed) {
        case GameSpeed::Slow: return "\u0628\u0637\u064A\u0626\u0629";  // slow
        case GameSpeed::Fast: return "\u0633\u0631\u064A\u0639\u0629";  // fast
        case GameSpeed::Normal: break;
    }
    // Normal leaves the switch to end here, as would a value outside the three.
    return "\u0639\u0627\u062F\u064A\u0629";  // normal
}

/// Slow, normal, fast and round again.
void NextSpeed() {
    const GameSpeed now = Now().speed;
    GameStore::Current().SetSpeed(now == GameSpeed::Slow     ? GameSpeed::Normal
                                  : now == GameSpeed::Normal ? GameSpeed::Fast
                                                             : GameSpeed::Slow);
}

// A row gives either isOn with its two texts or stateText, and leaves the others null. The order
// here is the order on screen, from the top down.
const std::array<Row, 5> kRows = {{
    {"ToggleSound", kSound, [] { return Now().sound; }, kOn, kOff, nullptr,
     [] { GameStore::Current().SetSound(!Now().sound); }},
    {"CycleSpeed", kGameSpeed, nullptr, nullptr, nullptr, SpeedText, NextSpeed},
    {"ToggleFourColour", kFourColour, [] { return Now().fourColourSuits; }, kOn, kOff, nullptr,
     [] { GameStore::Current().SetFourColourSuits(!Now().fourColourSuits); }},
    {"ToggleOneTap", kOneTapPlay, [] { return Now().oneTapPlay; }, kOn, kOff, nullptr,
     [] { GameStore::Current().SetOneTapPlay(!Now().oneTapPlay); }},
    {"ToggleAutoPlay", kAutoPlayForced, [] { return Now().autoPlayForcedCard; }, kOn, kOff, nullptr,
     [] { GameStore::Current().SetAutoPlayForcedCard(!Now().autoPlayForcedCard); }},
}};

}  // namespace

const std::array<Row, 5>& Rows() { return kRows; }

bool Change(const std::string& operation) {
    // Names must match exactly; an unknown one changes nothing and returns false.
    for (const Row& row : kRows)
        if (operation == row.operation) {
            row.change();
            return true;
        }
    return false;
}

void Build(Scene& scene, GameObject& parent, const Layout& layout, const MakeButton& makeButton) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        // With top 300 and pitch 90, the first three rows stand at 300, 210 and 120.
        const float y = layout.top - float(i) * layout.pitch;
        // The setting's name from the right (as Arabic reads), its button on the left.
        GameObject& name = SceneKit::Child(scene, &parent, std::string(row.operation) + "Name", {layout.nameX, y, -1});
        SceneKit::AddCaption<SetArabic3dText>(name, row.caption, layout.nameSize, layout.nameColor);
        // AddCaption has already added the mesh, so the lookup finds it; the caption commits its
        // text later, with this alignment in place.
        name.GetComponent<TextMesh>()->alignment = TextMesh::Alignment::Right;
        GameObject& b = makeButton(parent, row.operation, {layout.buttonX, y, -2});
        // A child of the button, so its position is relative to the button.
        GameObject& state = SceneKit::Child(scene, &b, std::string(row.operation) + "State", {0, 4, -1});
        // SettingCaption looks for a mesh on its own object, so one is added here, empty until the
        // first frame fills it.
        SceneKit::AddText(state, "", layout.stateSize, layout.stateColor);
        auto& caption = state.AddComponent<SettingCaption>();
        if (row.stateText) {
            caption.textOf = [text = row.stateText] { return std::string(text()); };
        } else {
            caption.isOn = row.isOn;
            caption.onText = row.onText;
            caption.offText = row.offText;
        }
    }
}

}  // namespace SettingsList
