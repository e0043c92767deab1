// Sounds: the table's short sounds, synthesised by our own code once per process: the deal
// (a soft card swish), the throw (a card snapped onto the felt) and a won set (a bright chime).
#pragma once

#include <memory>

#include "platform/AudioClip.h"

struct Sounds {
    static const Sounds& Get();

    std::shared_ptr<const AudioClip> deal, cardThrow, win;
};
