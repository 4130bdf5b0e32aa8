#pragma once
// The physics module's frame system: steps one World's rigid bodies, colliders and wheels on
// Bullet in the World's fixed physics step (1/60 s of game time), sub-stepping inside it
// (2 x 1/120 s by default), and delivers trigger and collision callbacks before each step returns.
// Runs the same with or without a window.
#include <glm/glm.hpp>
#include <memory>

#include "engine/scene/FrameSystem.h"

namespace zv {

class World;
namespace detail {
class PhysicsScene;
}

class PhysicsSystem : public FrameSystem {
public:
    /// Takes over every physics component already enabled in `world`; add it with world.addSystem.
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void physicsStep(World& world, float dt) override;
    void sceneUnloading(World& world) override;
    void sceneLoaded(World& world) override;

    /// Bullet sub-steps per physics step (>= 1).
    void setSubSteps(int n);
    int subSteps() const;
    detail::PhysicsScene& scene() { return *scene_; }

private:
    World& world_;
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace zv
