#pragma once
// The wheel colliders of one car, each sub-step (physics internals only):
//   before Bullet's step - find the ground with a sphere cast of the wheel, push the car up with
//     the spring and damper, and set the tyre rows: forward (the wheel as a massless roller that
//     passes on drive torque minus brake torque, and holds when the brake can hold), sideways
//     (lateral speed to zero), both limited by the friction ellipse mu(slip) * load, shared along
//     the slide's direction once the tyre slides; a wheel spinning past the road speed also hands
//     its surplus spin to the forward row; a parked car also pulls back towards a contact anchor;
//   after it - read the impulses the solver used, update the wheel's spin (free to spin up or lock
//     when its row was at the grip limit, rolling with the ground otherwise) and the outputs.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/detail/TyreConstraint.h"

namespace zv {
class WheelCollider;
}

namespace zv::detail {

struct Actor;

/// One wheel's link to its car's Bullet body.
struct WheelLink {
    WheelCollider* wheel = nullptr;
    std::unique_ptr<TyreConstraint> tyre;
    std::unique_ptr<btSphereShape> caster;
    float casterRadius = 0.0f;
    btTransform mount = btTransform::getIdentity();  // top of travel in the car body's frame
    uint64_t seenVersion = ~0ull;
    // ---- this sub-step ----
    bool contact = false;
    const btCollisionObject* ground = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};  // on the ground
    btVector3 forward{0, 0, 1}, side{1, 0, 0};
    btScalar load = 0;        // N
    btScalar limitX = 0, limitY = 0;  // row impulse limits this sub-step (ellipse share), N s
    btScalar gripX = 0, gripY = 0;    // the full grip, mu * load * h, N s
    btScalar torqueLow = 0, torqueHigh = 0;  // forward impulse range the axle allows, N s
    bool bump = false;        // past full compression: a rigid stop row
    btScalar bumpDepth = 0;   // metres past full compression
};

class WheelSolver {
public:
    struct Step {
        btCollisionWorld* world = nullptr;
        btVector3 gravity{0, -9.81f, 0};
        btScalar h = 1.0f / 120.0f;
        bool castGround = true;  // first sub-step of a physics step: new sphere casts
    };
    static void prepare(Actor& car, const Step& step);
    static void finish(Actor& car, const Step& step);
    /// The mount frame in the car body's frame, from the wheel's Transform.
    static void refreshMount(const btTransform& bodyFrame, WheelLink& link);
};

}  // namespace zv::detail
