#pragma once
// Puts a wheel's mesh where its wheel collider says the wheel is: down the suspension travel,
// turned by the steering and rolled by the spin. Runs after every per-frame update.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class WheelCollider;
}

namespace zv::game {

class WheelMeshFollower : public Component {
public:
    Ref<WheelCollider> wheel;
    /// Mirrors the mesh for the car's left side, so the rim's face looks outwards.
    bool leftSide = false;

    void onLateUpdate() override;
};

}  // namespace zv::game
