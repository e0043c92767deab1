// SetArabic3dText: a caption with Western digits. On its object's first frame it chooses
// Western digits for all later shaping, shapes its caption and sets it into the text mesh
// beside it (set, then commit). Placed by the scene builders.
#pragma once

#include <string>

#include "platform/Component.h"

class SetArabic3dText : public Behaviour<SetArabic3dText> {
public:
    /// The caption in logical (typing) order, unshaped (scene setting).
    std::string text;

protected:
    void Start() override;
};
