// SetArabicText: a caption shaped once, on its object's first frame, into the text mesh beside
// it (set, then commit). It keeps whatever digit set was chosen last in the process, so its
// digits follow the caption component that ran before it. Placed by the scene builders.
#pragma once

#include <string>

#include "platform/Component.h"

class SetArabicText : public Behaviour<SetArabicText> {
public:
    /// The caption in logical (typing) order, unshaped (scene setting).
    std::string text;

protected:
    void Start() override;
};
