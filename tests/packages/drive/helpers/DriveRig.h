#pragma once
// A driving test ground for the drive package's tests and its figures program: the physics
// system, a flat ground 1 km by 12 km, a 10 % slope beside it, and a car of 1300 kg (a box body on four
// wheel colliders, rear-wheel drive) with a VehicleController, tagged "Player".
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Module.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/TestCarBody.h"
#include "packages/drive/OnScreenDriveInput.h"
#include "packages/drive/VehicleAutopilot.h"
#include "packages/drive/VehicleController.h"
#include "packages/drive/VehicleSettings.h"

namespace zv::drivetest {

/// Where the slope begins (its foot, at ground level) and which way it climbs (+z).
inline constexpr float kSlopeX = 300.0f;
inline constexpr float kSlopeFootZ = -100.0f;

class DriveRig {
public:
    explicit DriveRig(int preset = 0) {
        registerAllTypes();
        Physics::resetLayerCollisions();
        world = std::make_unique<World>();
        world->services().provide<Input>(&input);
        settings().behaviourPreset = preset;
        physics = std::make_unique<PhysicsSystem>(*world);
        world->addSystem(physics.get());
        ground();
    }
    ~DriveRig() {
        world->removeSystem(physics.get());
        physics.reset();
        world.reset();
    }
    DriveRig(const DriveRig&) = delete;
    DriveRig& operator=(const DriveRig&) = delete;

    /// A static box; `euler` in degrees.
    /// `centre` offsets the box from its object's origin (local metres).
    GameObject& box(const char* name, const glm::vec3& position, const glm::vec3& size, const glm::vec3& euler = {},
                    const glm::vec3& centre = {}) {
        GameObject& o = world->createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.center = centre;
        return o;
    }

    /// An empty object to drive to; `yaw` degrees turns its forward axis from +z towards +x.
    GameObject& marker(const char* name, const glm::vec3& position, float yaw = 0.0f) {
        GameObject& o = world->createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles({0.0f, yaw, 0.0f});
        return o;
    }

    /// The car at `position` (its origin 0.1 m above the road), heading `yaw` degrees.
    VehicleController& car(const glm::vec3& position = {0.0f, 0.1f, 0.0f}, float yaw = 0.0f) {
        GameObject& root = world->createObject("car");
        root.setTag("Player");
        root.transform().setPosition(position);
        root.transform().setEulerAngles({0.0f, yaw, 0.0f});
        test::TestCarSpec spec;
        spec.mass = 1300.0f;
        spec.centerOfMass = {0.0f, 0.5f, 0.05f};
        spec.spring = 30000.0f;
        spec.damper = 3200.0f;
        test::buildTestCarBody(*world, root, spec);
        controller = &root.addComponent<VehicleController>();
        return *controller;
    }

    /// Whole frames of 1/60 s for `seconds` of game time.
    void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) world->frame(1.0 / 60.0);
    }
    /// Frames until `done` holds (checked after each) or `maxSeconds` pass; the seconds it took, or -1.
    double runUntil(const std::function<bool()>& done, double maxSeconds) {
        const int frames = static_cast<int>(std::lround(maxSeconds * 60.0));
        for (int i = 1; i <= frames; ++i) {
            world->frame(1.0 / 60.0);
            if (done()) return i / 60.0;
        }
        return -1.0;
    }

    /// The vehicle settings of the rig's world.
    VehicleSettings& settings() const { return VehicleSettings::of(*world); }
    /// What the on-screen controls of the rig's world hold.
    OnScreenDriveInput& screenInput() const { return OnScreenDriveInput::of(*world); }

    GameObject& carObject() const { return controller->gameObject(); }
    glm::vec3 carPosition() const { return controller->transform().position(); }
    /// Heading on the ground, degrees from +z towards +x.
    float carYaw() const {
        const glm::vec3 f = controller->transform().forward();
        return std::atan2(f.x, f.z) * 57.2957795f;
    }

    Input input;  // this rig's world's input (tests hold its axes); declared first, gone last
    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsSystem> physics;
    VehicleController* controller = nullptr;

private:
    void ground() {
        // 1 km wide and 12 km long (+-6 km along z), so a car can run up to its top speed: a mesh of
        // 50 m squares (a single huge box makes the wheels' sphere casts imprecise far from its centre).
        GameObject& g = world->createObject("ground");
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        const int nx = 20, nz = 240;
        for (int iz = 0; iz <= nz; ++iz)
            for (int ix = 0; ix <= nx; ++ix)
                vertices.emplace_back(-500.0f + 50.0f * static_cast<float>(ix), 0.0f, -6000.0f + 50.0f * static_cast<float>(iz));
        for (int iz = 0; iz < nz; ++iz)
            for (int ix = 0; ix < nx; ++ix) {
                const int a = iz * (nx + 1) + ix, b = a + 1, c = a + nx + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        g.addComponent<MeshCollider>().setMesh(std::move(vertices), std::move(indices));
        // The slope: a 20 m wide ramp whose top face leaves the ground at its foot and climbs 10 %.
        box("slope", {kSlopeX, 0.0f, kSlopeFootZ}, {20.0f, 1.0f, 400.0f}, {-std::atan(0.1f) * 57.2957795f, 0.0f, 0.0f},
            {0.0f, -0.5f, 0.0f});
    }
};

}  // namespace zv::drivetest
