#pragma once
// `car`: the car family's own wheeled car. The rear wheels (or all four) take a motor torque from
// the "Vertical" axis less a drag that grows with the square of the speed; "Jump", or standing
// still without input, applies the brake and brightens the back lights; the wheel meshes follow
// their colliders; C cycles the camera objects, and the driver's hands show only with camera 1.
// Steering is this car's own addition: "Horizontal" turns the front wheels through an angle that
// shrinks with speed, and the steering wheel with them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv {
class MeshRenderer;
class RigidBody;
class WheelCollider;
}  // namespace zv

namespace zv::game {

class car : public Component {
public:
    bool controlled = true;
    bool fourWheelDrive = false;
    Ref<GameObject> centerOfMass;
    Ref<GameObject> steerWheel;  ///< optional: turned about its own y axis with the steering
    float steerAngle = 0.0f;
    std::vector<Ref<GameObject>> cams;
    std::vector<Ref<MeshRenderer>> backLights;
    Ref<GameObject> hands;
    glm::vec4 color{1.0f};
    float Cdrag = 0.2f;
    float Fdrag = 0.0f;  ///< a magnitude, N m
    float maxTorque = 1000.0f;
    float maxBrakeTorque = 1000.0f;
    float MaxWheelRotateAngle = 14.0f;
    float lowestSpeedAtSteer = 45.0f;  ///< m/s at which the steer angle reaches highSpeedSteerAngle
    float lowSpeedSteerAngle = 32.0f;
    float highSpeedSteerAngle = 1.0f;
    float torque = 0.0f;
    float steerWheelAngle = 0.0f;  ///< degrees of steering-wheel turn, published for the hands
    float steerWheelRotateFactor = 1.0f;
    bool braked = false;
    Ref<WheelCollider> WheelFrontRight, WheelFrontLeft, WheelRearRight, WheelRearLeft;
    Ref<GameObject> wheelFR, wheelFL, wheelRR, wheelRL;

    void control();
    void HandBrake();
    static void WheelOffset(GameObject* model, WheelCollider* collider);
    void CameraSwitch();
    /// Kept for designers; the steering runs in the physics step.
    void SteerWheelControl() {}

    float currentSpeed() const { return speed; }
    int activeCamera() const { return i; }

    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

private:
    void steer();
    RigidBody* body() const;

    float speed = 0.0f;  // km/h, never negative
    float currentSteerAngle = 0.0f;
    int i = 0;
    bool warnedNoCamera_ = false;
    glm::quat steerWheelRest_{1, 0, 0, 0};
};

}  // namespace zv::game
