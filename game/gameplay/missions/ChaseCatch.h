#pragma once
// The catch volume on the chase's fleeing car (a trigger a little larger than its body). When the
// player's car body touches it the fleeing car gives up (its autopilot lets go, so it brakes to a
// stop) and the level is completed, once. A level already lost stays lost.
#include "engine/scene/Component.h"

namespace zv::game {

class ChaseCatch : public Component {
public:
    void onTriggerEnter(Collider& other) override;

    bool caught() const { return caught_; }

private:
    bool caught_ = false;
};

}  // namespace zv::game
