#pragma once
// A small world with the physics system for the physics tests and benchmark: static boxes, a
// ground that may be tilted, and a four-wheeled car with realistic values (1400 kg, 0.33 m wheels,
// 35 kN/m springs, half-critical damping).
#include <cmath>
#include <memory>

#include "engine/app/Module.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/TestCarBody.h"

namespace zv::test {

struct TestCar {
    GameObject* root = nullptr;
    RigidBody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    /// Rear-wheel drive torque per wheel, N m.
    void drive(float torque) {
        for (int i = 2; i < 4; ++i) wheels[i]->motorTorque = torque;
    }
    /// Brake torque on every wheel, N m.
    void brake(float torque) {
        for (auto* w : wheels) w->brakeTorque = torque;
    }
    void steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    void grip(float stiffness) {
        for (auto* w : wheels) w->forwardFriction.stiffness = w->sidewaysFriction.stiffness = stiffness;
    }
    /// Speed along the car's heading, m/s.
    float forwardSpeed() const { return glm::dot(body->velocity, root->transform().forward()); }
    glm::vec3 position() const { return root->transform().position(); }
    /// The largest share of available grip in use among the front wheels (1 = sliding).
    float frontSaturation() const {
        float m = 0.0f;
        for (int i = 0; i < 2; ++i) {
            WheelHit hit;
            if (wheels[i]->getGroundHit(hit)) m = std::max(m, hit.saturation);
        }
        return m;
    }
    float maxSidewaysSlip() const {
        float m = 0.0f;
        for (auto* w : wheels) {
            WheelHit hit;
            if (w->getGroundHit(hit)) m = std::max(m, std::abs(hit.sidewaysSlip));
        }
        return m;
    }
};

class PhysicsRig {
public:
    PhysicsRig() {
        registerAllTypes();
        Physics::resetLayerCollisions();
        world = std::make_unique<World>();
        physics = std::make_unique<PhysicsSystem>(*world);
        world->addSystem(physics.get());
    }
    ~PhysicsRig() {
        world->removeSystem(physics.get());
        physics.reset();
        world.reset();
    }

    /// Runs whole frames of 1/60 s (one physics step each) for `seconds` of game time.
    void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) world->frame(1.0 / 60.0);
    }

    GameObject& staticBox(const char* name, const glm::vec3& position, const glm::vec3& size,
                          const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
        GameObject& o = world->createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(eulerDegrees);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    /// A 400 m square ground whose top face passes through the origin, tilted about x so that a
    /// car heading along +z climbs `grade` (0.1 = 10 %).
    GameObject& ground(float grade = 0.0f) {
        const float pitch = -std::atan(grade) * 57.2957795f;
        GameObject& g = staticBox("ground", glm::vec3(0.0f), glm::vec3(400.0f, 1.0f, 400.0f), glm::vec3(pitch, 0, 0));
        g.getComponent<BoxCollider>()->center = glm::vec3(0.0f, -0.5f, 0.0f);
        return g;
    }

    /// A dynamic ball; its object is body.gameObject().
    RigidBody& ball(const glm::vec3& position, float radius = 0.5f, float mass = 1.0f) {
        GameObject& o = world->createObject("ball");
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>().radius = radius;
        auto& rb = o.addComponent<RigidBody>();
        rb.mass = mass;
        return rb;
    }

    /// A car standing on its wheels at `position` (the body's origin is near the ground).
    TestCar car(const glm::vec3& position, float yawDegrees = 0.0f, GameObject* parent = nullptr) {
        TestCar c;
        GameObject& root = world->createObject("car", parent);
        root.transform().setPosition(position);
        root.transform().setEulerAngles(glm::vec3(0.0f, yawDegrees, 0.0f));
        TestCarSpec spec;
        spec.angularDrag = 0.05f;
        auto [body, wheels] = buildTestCarBody(*world, root, spec);
        for (int i = 0; i < 4; ++i) c.wheels[i] = wheels[static_cast<size_t>(i)];
        c.root = &root;
        c.body = body;
        return c;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace zv::test
