// SettingsList: the list of the player's settings as both settings screens show it (the main
// menu's and the one over the paused table): one row a setting, top to bottom, each with the
// operation its button calls, the setting's name and the caption of its state, and what a press
// changes (through GameStore: applied at once and written to settings.json). The menu builder
// and the game scene's builder lay the rows out with Build; MenuInput and PauseSettings answer
// the rows' operations with Change.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Vector3.h"

namespace SettingsList {

struct Row {
    const char* operation;  ///< the button's name and the operation it calls
    const char* caption;    ///< the setting's name, logical order
    bool (*isOn)();
    const char* onText;
    const char* offText;
    /// A setting of more than two states gives its state's text instead (isOn is then unused).
    const char* (*stateText)();
    /// What a press of the row's button changes.
    void (*change)();
};

/// The rows: the sound, the game speed, the four-colour suits, one tap plays a card, the only
/// playable card by itself.
const std::array<Row, 5>& Rows();

/// Runs the change of the row whose operation is `operation`; false when no row has it.
bool Change(const std::string& operation);

/// Where and how large the rows are drawn, in the parent's units.
struct Layout {
    float top = 0, pitch = 0;     ///< the first row's height and the step down to the next
    float nameX = 0, buttonX = 0; ///< the name's right edge (as Arabic reads) and the button's middle
    float nameSize = 0, stateSize = 0;
    Color nameColor{1, 1, 1, 1}, stateColor{0, 0, 0, 1};
};

/// Makes a pressable button named `operation` at `local` under `parent`, bound as its scene
/// binds buttons (the menu by name, the game scene to its settings controller).
using MakeButton =
    std::function<GameObject&(GameObject& parent, const std::string& operation, Vector3 local)>;

/// Builds the rows under `parent`: each setting's name and, on its button, the caption of its
/// state that follows the setting ("<operation>Name", "<operation>", "<operation>State").
void Build(Scene& scene, GameObject& parent, const Layout& layout, const MakeButton& makeButton);

}  // namespace SettingsList
