/*
 * Turns player input into wheel torque, braking and steering. onUpdate() handles the camera key
 * and sets the motor torque each frame, while onPhysicsStep() measures the speed, applies brake
 * and steering, then moves the wheel models and recolours the back lights. The two halves share
 * state: control() uses the speed and Fdrag left by the last physics step, and HandBrake()
 * overrides the motor torque that control() set.
 */
#include "game/vehicle/Car.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraMath.h"

namespace zv::game {

namespace {
constexpr const char* kTint = "_TintColor";
}

RigidBody* car::body() const { return gameObject().getComponent<RigidBody>(); }

void car::onStart() {
    if (RigidBody* rb = body(); rb && centerOfMass) {
        rb->automaticCenterOfMass = false;
        rb->centerOfMass = centerOfMass->transform().localPosition();
    }
    // The colour starts from the first back light's tint, so HandBrake() need only change its
    // alpha; the result then goes to every light.
    if (!backLights.empty() && backLights[0])
        if (Material* m = backLights[0]->material()) color = m->getColor(kTint);
    if (hands) hands->setActive(false);
    // Camera object 0 is left as the scene has it, and i = 0 counts it as the active one.
    for (size_t k = 1; k < cams.size(); ++k)
        if (cams[k]) cams[k]->setActive(false);
    i = 0;
    // steer() turns the wheel from this rest rotation each step, so rounding does not pile up.
    if (steerWheel) steerWheelRest_ = steerWheel->transform().localRotation();
}

void car::onUpdate() {
    if (!controlled) return;
    CameraSwitch();
    control();
}

void car::CameraSwitch() {
    // The "camera" action (C unless rebound) is handled first, so switching works even while no camera is tagged "MainCamera".
    if (!cams.empty() && world().services().get<Input>().getButtonDown("camera")) {
        if (cams[static_cast<size_t>(i)]) cams[static_cast<size_t>(i)]->setActive(false);
        i = i + 1 >= static_cast<int>(cams.size()) ? 0 : i + 1;
        if (cams[static_cast<size_t>(i)]) cams[static_cast<size_t>(i)]->setActive(true);
        if (hands) hands->setActive(i == 1);
    }
    Camera* main = Camera::main(world());
    if (!main) {
        if (!warnedNoCamera_) log::info("please add a camera to the scene with tag 'MainCamera' ");
        warnedNoCamera_ = true;
        return;
    }
    warnedNoCamera_ = false;
    // The main camera follows camera object 1 while it is the active one.
    if (i == 1 && cams.size() > 1 && cams[1] && &main->gameObject() != cams[1].get())
        main->transform().setPositionAndRotation(cams[1]->transform().position(), cams[1]->transform().rotation());
}

void car::control() {
    const float v = world().services().get<Input>().getAxis("Vertical");
    torque = maxTorque * v;
    // Above 20 km/h the reverse input gives no torque, leaving only the drag subtracted below.
    if (v < 0.0f && speed > 20.0f) torque = 0.0f;
    // Drag works against the motion: it slows a reversing car as much as a forward one.
    float along = 1.0f;
    if (RigidBody* rb = body()) along = glm::dot(rb->velocity, transform().forward()) < 0.0f ? -1.0f : 1.0f;
    torque -= along * Fdrag;
    for (WheelCollider* w : {WheelRearRight.get(), WheelRearLeft.get()})
        if (w) w->motorTorque = torque;
    if (fourWheelDrive)
        for (WheelCollider* w : {WheelFrontLeft.get(), WheelFrontRight.get()})
            if (w) w->motorTorque = torque;
}

void car::HandBrake() {
    const Input& in = world().services().get<Input>();
    // The cast drops the fraction, so anything under 1 km/h counts as standing still.
    const bool apply = in.getButton("Jump") || (in.getAxis("Vertical") == 0.0f && static_cast<int>(speed) == 0);
    if (apply) {
        braked = true;
        for (WheelCollider* w : {WheelRearLeft.get(), WheelRearRight.get()})
            if (w) w->brakeTorque = maxBrakeTorque;
        // control() writes the motor torque anew each frame, so it has to be cleared again on
        // every braked step.
        for (WheelCollider* w : {WheelRearRight.get(), WheelRearLeft.get()})
            if (w) w->motorTorque = 0.0f;
        if (fourWheelDrive)
            for (WheelCollider* w : {WheelFrontLeft.get(), WheelFrontRight.get()})
                if (w) {
                    w->brakeTorque = maxBrakeTorque;
                    w->motorTorque = 0.0f;
                }
        color.a = 1.0f;
    } else {
        braked = false;
        // All four wheels are released whatever the drive, so a front brake cannot stay on if
        // fourWheelDrive is turned off while braking.
        for (WheelCollider* w : {WheelRearLeft.get(), WheelRearRight.get(), WheelFrontLeft.get(), WheelFrontRight.get()})
            if (w) w->brakeTorque = 0.0f;
        color.a = 0.5f;
    }
}

void car::steer() {
    // Speed is in km/h and the limit in m/s, hence the 3.6. With the defaults 81 km/h is 22.5 m/s,
    // a weight of 0.5 and 16.5 degrees of lock. A limit of 0 or less avoids the division and gives
    // the high-speed angle.
    const float weight = lowestSpeedAtSteer > 0.0f ? (speed / 3.6f) / lowestSpeedAtSteer : 1.0f;
    currentSteerAngle = lerpClamped(lowSpeedSteerAngle, highSpeedSteerAngle, weight);
    const float s = std::clamp(world().services().get<Input>().getAxis("Horizontal"), -1.0f, 1.0f);
    const float angle = s * currentSteerAngle;
    steerAngle = angle;
    for (WheelCollider* w : {WheelFrontLeft.get(), WheelFrontRight.get()})
        if (w) w->steerAngle = angle;
    // Ten degrees of steering wheel per degree of wheel, eased by the rotate factor.
    const float dt = world().time().fixedDelta();
    steerWheelAngle = lerpClamped(steerWheelAngle, angle * 10.0f, dt * 10.0f * steerWheelRotateFactor);
    if (steerWheel) steerWheel->transform().setLocalRotation(steerWheelRest_ * quatFromEuler({0.0f, steerWheelAngle, 0.0f}));
}

void car::onPhysicsStep() {
    if (controlled) {
        // The speed comes first because both HandBrake() and steer() read it.
        if (RigidBody* rb = body()) speed = glm::length(rb->velocity) * 3.6f;
        HandBrake();
        steer();
    }
    // At 50 km/h a Cdrag of 0.2 gives 500, half of the default maxTorque; the two cancel near 71
    // km/h.
    Fdrag = Cdrag * speed * speed;
    WheelOffset(wheelFL.get(), WheelFrontLeft.get());
    WheelOffset(wheelFR.get(), WheelFrontRight.get());
    WheelOffset(wheelRL.get(), WheelRearLeft.get());
    WheelOffset(wheelRR.get(), WheelRearRight.get());
    for (const Ref<MeshRenderer>& light : backLights)
        if (light)
            if (Material* m = light->material()) m->setColor(kTint, color);
}

void car::WheelOffset(GameObject* model, WheelCollider* collider) {
    if (!model || !collider) return;
    glm::vec3 p;
    glm::quat q;
    collider->getWorldPose(p, q);
    model->transform().setPositionAndRotation(p, q);
}

}  // namespace zv::game
