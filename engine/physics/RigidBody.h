#pragma once
// A simulated body. Its solid colliders are those on its object and descendants that have no
// nearer rigid body; together they form one compound body.
//
// Poses: after every physics step the body's pose is written to its object's Transform (the
// Transform always holds the latest simulated pose). For smooth rendering between steps, the
// renderer or a camera can ask interpolatedPosition() / interpolatedRotation(), which blend the
// last two step poses by the world's time().interpolation(). When game code moves the Transform
// (a teleport), or the body is kinematic and animated through its Transform, the new pose is pushed
// into the simulation before the next step.
//
// velocity and angularVelocity mirror the simulated values after each step; writing either field
// (or calling the setters) changes the body's velocity before the next step.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace zv {

namespace detail {
class PhysicsScene;
struct Actor;
}  // namespace detail

enum class ForceMode {
    Force,           ///< newtons (N m for torque), applied over the next physics step
    Impulse,         ///< N s (N m s), applied at once
    Acceleration,    ///< m/s^2 (rad/s^2), ignores mass, over the next step
    VelocityChange,  ///< m/s (rad/s), ignores mass, at once
};

class RigidBody : public Component {
public:
    ~RigidBody() override;

    /// Kilograms (at least 0.001).
    float mass = 1.0f;
    /// World-space linear velocity, m/s.
    glm::vec3 velocity{0.0f};
    /// World-space angular velocity, rad/s.
    glm::vec3 angularVelocity{0.0f};
    /// When true the centre of mass is the volume-weighted centre of the colliders; when false it
    /// is `centerOfMass`, metres in the object's local space (before scale).
    bool automaticCenterOfMass = true;
    glm::vec3 centerOfMass{0.0f};
    /// Stops rotation about the world x, y or z axis.
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    /// Moved only by its Transform (animation, game code); pushes dynamic bodies, is not pushed.
    bool isKinematic = false;
    /// Linear and angular damping, 1/s: the velocity loses about this share each second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;

    /// Call from onPhysicsStep (continuous modes) or at any time (impulses).
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a world position: also turns the body about its centre of mass.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPosition, ForceMode mode = ForceMode::Force);
    glm::vec3 getVelocity() const { return velocity; }
    void setVelocity(const glm::vec3& v);
    glm::vec3 getAngularVelocity() const { return angularVelocity; }
    void setAngularVelocity(const glm::vec3& w);
    /// Velocity of a world point moving with the body, m/s.
    glm::vec3 getPointVelocity(const glm::vec3& worldPoint) const;
    /// The centre of mass in world space, metres.
    glm::vec3 worldCenterOfMass() const;
    void setFreezeRotation(bool all) { freezeRotationX = freezeRotationY = freezeRotationZ = all; }

    /// A resting body sleeps until something touches or moves it.
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    /// The pose between the last two physics steps, for rendering (see the header comment).
    glm::vec3 interpolatedPosition() const;
    glm::quat interpolatedRotation() const;

    void onEnabled() override;
    void onDisabled() override;

private:
    friend class detail::PhysicsScene;
    glm::vec3 comLocal() const;

    detail::Actor* actor_ = nullptr;
    bool registered_ = false;
    // What the world wrote last: a difference means game code changed it.
    glm::vec3 writtenVelocity_{0.0f};
    glm::vec3 writtenAngular_{0.0f};
    glm::vec3 autoCom_{0.0f};
    // Forces for the coming step (world space) and impulses not yet applied.
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 impulse_{0.0f};
    glm::vec3 angularImpulse_{0.0f};
    glm::vec3 angularAcceleration_{0.0f};  // rad/s^2 over the next step
    glm::vec3 angularVelocityChange_{0.0f};  // rad/s at once
    bool wantSleep_ = false;
    bool wantWake_ = false;
    // The last two object poses written by the world (for interpolation).
    glm::vec3 prevPosition_{0.0f};
    glm::vec3 currPosition_{0.0f};
    glm::quat prevRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat currRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasPoses_ = false;
};

}  // namespace zv
