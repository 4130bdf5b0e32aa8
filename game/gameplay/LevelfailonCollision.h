#pragma once
// A hazard: any collision of the player's car with it fails the level at once.
#include "engine/scene/Component.h"

namespace zv::game {

class LevelfailonCollision : public Component {
public:
    void onCollisionBegin(const Collision& collision) override;
};

}  // namespace zv::game
