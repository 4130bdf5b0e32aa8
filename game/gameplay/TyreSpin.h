#pragma once
// Keeps an object spinning about its local axes: every physics step it turns by (x, y, z) x speed
// x the step length, degrees, so the rate does not depend on the frame rate.
#include "engine/scene/Component.h"

namespace zv::game {

class TyreSpin : public Component {
public:
    /// Degrees per second per unit of axis weight.
    float speed = 50.0f;
    /// Axis weights, in the object's local axes.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void onPhysicsStep() override;
};

}  // namespace zv::game
