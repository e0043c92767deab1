// SettingCaption: a caption that shows the state of a setting and follows it: one text while
// `isOn` answers true, another while it answers false (or, with `hideWhenOff`, the on text made
// clear). Put beside a text mesh by the menu and game builders (the sound switch, the level
// menu's mark of the remembered level); it reshapes its text only when the state changes. A
// setting of more than two states (the game speed) gives `textOf` instead, the text of its state.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"

class SettingCaption : public Behaviour<SettingCaption> {
public:
    std::function<bool()> isOn;  ///< the setting's state, read each frame
    std::string onText;          ///< logical order, unshaped
    std::string offText;         ///< logical order, unshaped
    bool hideWhenOff = false;    ///< off: the on text, clear (so that it is shaped like any other)
    std::function<std::string()> textOf;  ///< when set: the text of the state, read each frame

protected:
    void Start() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
    std::optional<bool> shown_;
    std::optional<std::string> shownText_;
};
