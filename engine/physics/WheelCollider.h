#pragma once
// A wheel with suspension and a tyre, on a child object of a car's RigidBody. The wheel's object
// marks the top of the suspension travel (the wheel centre when fully compressed); the wheel hangs
// down the object's -y axis by up to suspensionDistance and rolls along the object's +z axis.
// It finds the ground with a sphere cast of its radius, pushes the car up with its spring and
// damper, and grips through friction rows solved together with the car's contacts, so a braked
// car on a slope holds still and a low-grip tyre slides smoothly.
//
// Inputs are read every physics step. Outputs (pose, hit, rpm) describe the last step.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/physics/SuspensionSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"
#include "engine/scene/Component.h"

namespace zv {

class RigidBody;
namespace detail {
class PhysicsScene;
class WheelSolver;
}  // namespace detail

/// The simulation's per-wheel values, kept between steps (read through WheelCollider's outputs).
struct WheelState {
    bool grounded = false;
    float travel = 0.0f;          ///< how far the wheel hangs below the top, metres
    float spin = 0.0f;            ///< rad/s, positive rolling forward
    float angle = 0.0f;           ///< accumulated spin angle, radians (wrapped)
    WheelHit hit;
    // Parked hold: a contact anchor while the car stands still.
    bool holding = false;
    glm::vec3 anchorWorld{0.0f};
    glm::vec3 anchorLocal{0.0f};  ///< the same point in the car body's frame
};

class WheelCollider : public Component {
public:
    ~WheelCollider() override;

    /// Metres.
    float radius = 0.3f;
    /// Suspension travel, metres.
    float suspensionDistance = 0.3f;
    SuspensionSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sidewaysDefault();
    /// Wheel and tyre mass, kg (sets the spin inertia, 0.5 m r^2; the car's mass includes it).
    float mass = 20.0f;
    /// Rolling resistance coefficient (share of the load that resists rolling).
    float rollingResistance = 0.015f;
    /// Loose bodies lighter than this (kg) are not ground for the wheel: a cone or a box the car
    /// runs into is knocked aside by the car's body instead of holding the wheel up like a kerb
    /// (a wheel on a 4 kg cone stood on a rigid 0.7 m step and tipped a sliding car over).
    /// Static, kinematic and heavier bodies are ground; 0 makes every body ground.
    float minGroundMass = 50.0f;

    /// Drive torque on the axle, N m (negative drives backwards).
    float motorTorque = 0.0f;
    /// Brake torque, N m (>= 0).
    float brakeTorque = 0.0f;
    /// Steering angle about the object's y axis, degrees (positive turns right).
    float steerAngle = 0.0f;

    /// The wheel centre with its suspension travel, and its rotation with steer and spin.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    /// Fills `hit` and returns true when the wheel touched the ground in the last step.
    bool getGroundHit(WheelHit& hit) const;
    bool isGrounded() const { return state_.grounded; }
    /// Wheel spin, revolutions per minute.
    float rpm() const;
    /// The car body the wheel belongs to, or nullptr.
    RigidBody* attachedRigidBody() const;
    const WheelState& state() const { return state_; }

    void onEnabled() override;
    void onDisabled() override;

    /// A scene file's minGroundMass must be a mass, 0 or more (throws LoadError under `pointer`).
    static void checkMinGroundMass(WheelCollider& wheel, const std::string& pointer);

private:
    friend class detail::PhysicsScene;
    friend class detail::WheelSolver;
    WheelState state_;
    bool registered_ = false;
};

}  // namespace zv
