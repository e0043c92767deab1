// PlayerScene: the human's seat view (seat 0): avatar, turn glow, the human's bid during the
// bidding, trump sign and bid, +1 signs.
#pragma once

#include <memory>

#include "SeatScene.h"

class PlayerScene : public SeatScene {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PlayerScene>(*this); }

protected:
    Vector3 PlusOneOffset() const override { return {50, 5, -100}; }
};
