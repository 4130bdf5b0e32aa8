// Physics step cost with many cars, ours (wheel colliders on the physics system) beside Bullet's
// own raycast vehicle doing the same drive over the same ground: a 1 km square with 1,000 static
// boxes. Also the creep of both, braked on a 10 % slope for 10 s (reported as counters, metres).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestRig.h"

namespace {

// Times one 1/60 s step for 1, 10 and 50 cars under the engine's wheel colliders and under
// Bullet's btRaycastVehicle, and measures how far a braked car slides on a slope. Both sides take
// their boxes, start lanes and driver inputs from the same helpers. Each driving benchmark builds
// a scene, settles it for 120 steps, then repeats: read speed, set torque and steer, step. The
// creep benchmarks build the sloped scene, brake, settle and compare positions 600 steps apart.
// The Bullet car's figures are literals, so a change to the rig's car must be carried over by
// hand.
constexpr int kStaticBoxes = 1000;
constexpr float kStep = 1.0f / 60.0f;

/// The same scattered boxes for both worlds, clear of the lanes the cars drive in (|x| < 120).
template <class Fn>
void forEachStaticBox(Fn&& fn) {
    uint32_t seed = 12345u;
    auto next = [&] {
        // Relies on unsigned overflow wrapping modulo 2^32. Dropping the low 8 bits leaves 24,
        // which a float holds exactly, so the result stays in [0, 1).
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < kStaticBoxes; ++i) {
        float x = -490.0f + 980.0f * next();
        // Shifts boxes out of the middle strip instead of redrawing them, so the count holds: x =
        // 50 becomes 170. Boxes are under 4 m wide, so their sides stay beyond 118 m, while the
        // outermost of 50 cars is at 98 m.
        if (std::abs(x) < 120.0f) x += x < 0 ? -120.0f : 120.0f;
        const float z = -490.0f + 980.0f * next();
        const glm::vec3 size(1.0f + 3.0f * next(), 1.0f + 2.0f * next(), 1.0f + 3.0f * next());
        fn(glm::vec3(x, size.y * 0.5f, z), size);
    }
}

// Lanes are 4 m apart and centred on x = 0: ten cars run from -18 to 18.
float laneX(int i, int n) { return (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * 4.0f; }

// ---------------------------------------------------------------- ours
struct OurScene {
    zv::test::PhysicsRig rig;
    std::vector<zv::test::TestCar> cars;
    explicit OurScene(int n, float grade = 0.0f) {
        if (grade == 0.0f) {
            zv::GameObject& g = rig.staticBox("ground", glm::vec3(0), glm::vec3(1000.0f, 1.0f, 1000.0f));
            // Lowers the 1 m slab by half its thickness so its top is at y = 0, where the boxes
            // stand.
            g.getComponent<zv::BoxCollider>()->center = glm::vec3(0, -0.5f, 0);
            forEachStaticBox([&](const glm::vec3& p, const glm::vec3& s) { rig.staticBox("box", p, s); });
        } else {
            rig.ground(grade);
        }
        for (int i = 0; i < n; ++i) cars.push_back(rig.car(glm::vec3(laneX(i, n), 0.1f, 0.0f)));
    }
    void step() { rig.physics->physicsStep(*rig.world, kStep); }
};

/// The drive both car models follow: back and forth along the lane (10 s each way, 300 N m on the
/// rear wheels while below 8 m/s), with a gentle weave. Returns the rear torque and steer (degrees).
void plan(int frame, float forwardSpeed, float& torque, float& steer) {
    // 600 frames are 10 s. Just after the switch to -1, a car still rolling at +8 m/s gives -8 <
    // 8, so it gets -300: that slows it first, then drives it backwards until -8 m/s.
    const float sign = (frame / 600) % 2 == 0 ? 1.0f : -1.0f;
    torque = sign * forwardSpeed < 8.0f ? sign * 300.0f : 0.0f;
    steer = 0.5f + 4.0f * std::sin(static_cast<float>(frame) * 0.02f);
}

void drive(zv::test::TestCar& c, int frame) {
    float torque, steer;
    plan(frame, c.forwardSpeed(), torque, steer);
    c.drive(torque);
    c.steer(steer);
}

void BM_OurWheelColliders(benchmark::State& state) {
    zv::log::setEchoToStderr(false);
    const int n = static_cast<int>(state.range(0));
    OurScene scene(n);
    for (int i = 0; i < 120; ++i) scene.step();  // settle
    int frame = 0;
    for (auto _ : state) {
        for (auto& c : scene.cars) drive(c, frame);
        scene.step();
        ++frame;
    }
    // Computes n * iterations / CPU time and inverts it, so the raw value is seconds per car per
    // step: 50 cars at 500 us a step give 1e-5, which the console scales to 10u.
    state.counters["us_per_car"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    state.counters["z_m"] = scene.cars[0].position().z;
}
BENCHMARK(BM_OurWheelColliders)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- Bullet's raycast vehicle
struct BulletScene {
    // Declaration order matters. Members are destroyed in reverse, so vehicles go before their
    // casters, bodies before their shapes, and all of these before the world and the parts it
    // points to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> casters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;

    btRigidBody* addStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
        auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
        // Must come before addRigidBody, which computes the broadphase box from this pose. With
        // forced updates off, a static body's box is not refreshed in later steps.
        body->setWorldTransform(pose);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    explicit BulletScene(int n, float grade = 0.0f) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        const float pitch = -std::atan(grade);
        btTransform groundPose(btQuaternion(btVector3(1, 0, 0), pitch), btVector3(0, 0, 0));
        // Multiplying on the right moves the slab along its own tilted axis, so its top face still
        // passes through the origin at any grade.
        groundPose = groundPose * btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
        addStatic(std::make_unique<btBoxShape>(btVector3(500, 0.5f, 500)), groundPose)->setFriction(0.85f);
        if (grade == 0.0f)
            forEachStaticBox([&](const glm::vec3& p, const glm::vec3& s) {
                addStatic(std::make_unique<btBoxShape>(btVector3(s.x, s.y, s.z) * 0.5f),
                          btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            });
        // Same car: 1400 kg, centre of mass 0.55 m up, 35 kN/m springs and 3.5 kN s/m dampers.
        tuning.m_suspensionStiffness = 35000.0f / 1400.0f;
        // Bullet multiplies stiffness and damping by the chassis mass, so both are given per
        // kilogram: 3500 / 1400 = 2.5.
        tuning.m_suspensionCompression = 3500.0f / 1400.0f;
        tuning.m_suspensionDamping = 3500.0f / 1400.0f;
        tuning.m_frictionSlip = 0.85f;
        tuning.m_maxSuspensionTravelCm = 30.0f;
        tuning.m_maxSuspensionForce = 30000.0f;
        auto chassisShape = std::make_unique<btCompoundShape>();
        auto box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.45f, 2.15f));
        // A body's origin is its centre of mass, so raising the box 0.4 m inside a compound keeps
        // the mass low in the car. The compound does not own its child, so both go into shapes.
        chassisShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)), box.get());
        btVector3 inertia;
        chassisShape->calculateLocalInertia(1400.0f, inertia);
        btCollisionShape* chassis = chassisShape.get();
        shapes.push_back(std::move(box));
        shapes.push_back(std::move(chassisShape));
        const btQuaternion tilt(btVector3(1, 0, 0), pitch);
        for (int i = 0; i < n; ++i) {
            btVector3 at(laneX(i, n), 0.1f + 0.55f, 0.0f);
            auto body = std::make_unique<btRigidBody>(1400.0f, nullptr, chassis, inertia);
            // Rotates the start point as well as the body, which places the car on the slope and
            // parallel to it.
            body->setWorldTransform(btTransform(tilt, btTransform(tilt, btVector3(0, 0, 0)) * at));
            // Otherwise a car at rest could be put to sleep, which would freeze the creep being
            // measured and make the timed steps cheaper.
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            auto caster = std::make_unique<btDefaultVehicleRaycaster>(&world);
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), caster.get());
            vehicle->setCoordinateSystem(0, 1, 2);
            const btVector3 mounts[4] = {{-0.8f, 0.05f, 1.35f}, {0.8f, 0.05f, 1.35f}, {-0.8f, 0.05f, -1.35f}, {0.8f, 0.05f, -1.35f}};
            for (int w = 0; w < 4; ++w)
                vehicle->addWheel(mounts[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.33f, tuning, w < 2);
            world.addVehicle(vehicle.get());
            bodies.push_back(std::move(body));
            casters.push_back(std::move(caster));
            vehicles.push_back(std::move(vehicle));
        }
    }
    // The world keeps raw pointers and its own destructor walks the bodies still registered, so
    // they must be taken out before the vectors free them.
    ~BulletScene() {
        for (auto& v : vehicles) world.removeVehicle(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Runs two substeps of 1/120 s per call, leaving no time over for the next one.
    void step() { world.stepSimulation(kStep, 2, kStep / 2.0f); }
};

void BM_BulletRaycastVehicle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BulletScene scene(n);
    for (int i = 0; i < 120; ++i) scene.step();
    int frame = 0;
    for (auto _ : state) {
        for (auto& v : scene.vehicles) {
            float torque, steer;
            // plan needs a signed speed in m/s, hence the division by 3.6.
            plan(frame, v->getCurrentSpeedKmHour() / 3.6f, torque, steer);
            // Bullet takes a force at the contact, so torque is divided by the wheel radius: 300 /
            // 0.33 is about 909 N. Wheels 2 and 3 are the rear pair, by the order of mounts.
            v->applyEngineForce(torque / 0.33f, 2);
            v->applyEngineForce(torque / 0.33f, 3);
            v->setSteeringValue(-steer / 57.2958f, 0);
            v->setSteeringValue(-steer / 57.2958f, 1);
        }
        scene.step();
        ++frame;
    }
    state.counters["us_per_car"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    state.counters["z_m"] = scene.vehicles[0]->getRigidBody()->getCenterOfMassPosition().z();
}
BENCHMARK(BM_BulletRaycastVehicle)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- creep on a 10 % slope
void BM_CreepOurs(benchmark::State& state) {
    zv::log::setEchoToStderr(false);
    double creep = 0.0;
    for (auto _ : state) {
        OurScene scene(1, 0.1f);
        scene.cars[0].brake(1500.0f);
        for (int i = 0; i < 120; ++i) scene.rig.world->frame(kStep);  // settle on the springs
        const glm::vec3 start = scene.cars[0].position();
        for (int i = 0; i < 600; ++i) scene.rig.world->frame(kStep);
        // Straight-line distance between the two end points, so movement back and forth in between
        // does not add up.
        creep = glm::length(scene.cars[0].position() - start);
    }
    state.counters["creep_m"] = creep;
}
BENCHMARK(BM_CreepOurs)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CreepBulletRaycastVehicle(benchmark::State& state) {
    double creep = 0.0;
    for (auto _ : state) {
        BulletScene scene(1, 0.1f);
        auto& v = *scene.vehicles[0];
        for (int w = 0; w < 4; ++w) v.setBrake(1500.0f / 0.33f / 60.0f, w);  // 1500 N m as its brake impulse
        for (int i = 0; i < 120; ++i) scene.step();
        const btVector3 start = v.getRigidBody()->getCenterOfMassPosition();
        for (int i = 0; i < 600; ++i) scene.step();
        creep = (v.getRigidBody()->getCenterOfMassPosition() - start).length();
    }
    state.counters["creep_m"] = creep;
}
BENCHMARK(BM_CreepBulletRaycastVehicle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
