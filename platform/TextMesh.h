// TextMesh: a line (or lines) of text at its object's position. SetText changes the pending
// text; Commit makes it the text that is drawn (the mesh is rebuilt only on commit). Text is
// drawn as given, left to right: Arabic captions are shaped for display before they are set.
#pragma once

#include <string>
#include <utility>

#include "Color.h"
#include "Component.h"

class TextMesh final : public Behaviour<TextMesh> {
public:
    enum class Alignment { Left, Center, Right };

    /// The pending text (what SetText last set).
    const std::string& text() const { return text_; }
    /// The text that is drawn (what was pending at the last Commit).
    const std::string& committedText() const { return committed_; }

    /// Sets the pending text; nothing on screen changes until Commit.
    void SetText(std::string text) { text_ = std::move(text); }
    /// Makes the pending text the drawn one and asks for a new frame, also when the text is the
    /// same: changing the fields below asks for nothing, so commit after changing them.
    void Commit();

    float fontSize = 48;  ///< the height of a line, world units
    Color color;
    Alignment alignment = Alignment::Center;
    bool bold = false;
    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string text_;
    std::string committed_;
};
