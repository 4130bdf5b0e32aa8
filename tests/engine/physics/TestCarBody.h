#pragma once
// The test car the physics and driving tests share: a box body on four wheel colliders with
// 0.33 m wheels on 2.7 m of wheelbase and 1.6 m of track. The tests choose mass, balance and springs.
#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::test {

struct TestCarSpec {
    float mass = 1400.0f;                      ///< kg
    glm::vec3 centerOfMass{0.0f, 0.55f, 0.0f};  ///< in the body's frame, metres
    std::optional<float> angularDrag;          ///< the body's default when unset
    float spring = 35000.0f;                   ///< N/m per wheel
    float damper = 3500.0f;                    ///< N s/m per wheel
};

/// Adds the rigid body, the body collider and the four wheels (front left, front right, rear left,
/// rear right) to `root`; returns the body and the wheels in that order.
inline std::pair<RigidBody*, std::array<WheelCollider*, 4>> buildTestCarBody(World& world, GameObject& root,
                                                                               const TestCarSpec& spec) {
    auto& rb = root.addComponent<RigidBody>();
    rb.mass = spec.mass;
    rb.automaticCenterOfMass = false;
    rb.centerOfMass = spec.centerOfMass;
    if (spec.angularDrag) rb.angularDrag = *spec.angularDrag;
    auto& shell = root.addComponent<BoxCollider>();
    shell.center = glm::vec3(0.0f, 0.95f, 0.0f);
    shell.size = glm::vec3(1.8f, 0.9f, 4.3f);
    const glm::vec3 mounts[4] = {{-0.8f, 0.6f, 1.35f}, {0.8f, 0.6f, 1.35f}, {-0.8f, 0.6f, -1.35f}, {0.8f, 0.6f, -1.35f}};
    const char* names[4] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    std::array<WheelCollider*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = world.createObject(names[i], &root);
        w.transform().setLocalPosition(mounts[i]);
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = 0.33f;
        wc.suspensionDistance = 0.3f;
        wc.suspensionSpring.spring = spec.spring;
        wc.suspensionSpring.damper = spec.damper;
        wc.mass = 20.0f;
        wheels[static_cast<size_t>(i)] = &wc;
    }
    return {&rb, wheels};
}

}  // namespace zv::test
