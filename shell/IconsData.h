// IconsData: a data asset with the app's icon pictures, one set per phone platform. The phone
// builds take their launcher icons from it; no code of the game reads it.
#pragma once

#include <memory>
#include <vector>

#include "platform/Texture.h"

struct IconsData {
    std::vector<std::shared_ptr<const Texture>> iOSTextures;
    std::vector<std::shared_ptr<const Texture>> androidTextures;
};
