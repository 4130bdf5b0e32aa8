// The same inputs give the same poses, bit for bit, run after run.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/PhysicsTestRig.h"

using namespace zv;
using zv::test::PhysicsRig;

namespace {
// Plays one scripted drive twice and compares a running hash of the poses. Each pose is folded in
// byte by byte, so even a difference in a float's last bit changes the result. The hash is passed
// from call to call, which makes the order of objects and frames count too.
uint64_t mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
    return h;
}

uint64_t runScenario() {
    PhysicsRig rig;
    rig.ground();
    auto car = rig.car(glm::vec3(0, 0.1f, 0));
    std::vector<RigidBody*> crates;
    for (int i = 0; i < 6; ++i) {
        GameObject& c = rig.world->createObject("crate");
        c.transform().setPosition(glm::vec3(-1.5f + 0.6f * static_cast<float>(i), 1.0f + 0.7f * static_cast<float>(i), 12.0f));
        c.addComponent<BoxCollider>().size = glm::vec3(0.5f);
        crates.push_back(&c.addComponent<RigidBody>());
    }
    uint64_t h = 1469598103934665603ull;
    for (int f = 0; f < 360; ++f) {
        // Frames 0 to 199 drive, 200 to 359 brake, and 101 to 159 also steer; the script depends
        // on the frame number alone.
        car.drive(f < 200 ? 500.0f : 0.0f);
        car.brake(f >= 200 ? 800.0f : 0.0f);
        car.steer(f > 100 && f < 160 ? 12.0f : 0.0f);
        rig.world->frame(1.0 / 60.0);
        auto add = [&](const Transform& t) {
            glm::vec3 p = t.position();
            glm::quat q = t.rotation();
            h = mix(h, &p, sizeof p);
            h = mix(h, &q, sizeof q);
        };
        // Hashing after every frame also catches runs that part and later end in the same place.
        add(car.root->transform());
        for (auto* c : crates) add(c->transform());
    }
    return h;
}
}  // namespace

TEST(Determinism, SameInputsGiveTheSamePosesBitForBit) {
    const uint64_t first = runScenario();
    const uint64_t second = runScenario();
    EXPECT_EQ(first, second);
}
