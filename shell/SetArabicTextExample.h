// SetArabicTextExample: a demonstration caption. On its object's first frame it chooses
// Western digits and fills the text mesh beside it with the caption as typed and, below it,
// the caption shaped, each under a heading, to show what shaping does. No scene of the game
// carries it; it is kept for trying captions out.
#pragma once

#include <string>

#include "platform/Component.h"

class SetArabicTextExample : public Behaviour<SetArabicTextExample> {
public:
    /// The caption in logical (typing) order, unshaped (scene setting).
    std::string text;

protected:
    void Start() override;
};
