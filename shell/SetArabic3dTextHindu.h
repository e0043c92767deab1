// SetArabic3dTextHindu: a caption with Hindu (Eastern Arabic) digits. On its object's first
// frame it chooses Hindu digits for all later shaping, shapes its caption and sets it into the
// text mesh beside it. Placed by the scene builders.
#pragma once

#include <string>

#include "platform/Component.h"

class SetArabic3dTextHindu : public Behaviour<SetArabic3dTextHindu> {
public:
    /// The caption in logical (typing) order, unshaped (scene setting).
    std::string text;

protected:
    void Start() override;
};
