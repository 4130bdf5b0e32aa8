/*
 * Ties one PhysicsScene to the World given at construction, passing steps and sub-step settings on
 * to it and holding it quiet from sceneUnloading until sceneLoaded.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace zv {

PhysicsSystem::PhysicsSystem(World& world) : world_(world), scene_(std::make_unique<detail::PhysicsScene>(world)) {}

// Defined here because destroying the unique_ptr needs the complete PhysicsScene type, which the
// header only declares.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::physicsStep(World& world, float dt) {
    if (&world != &world_) {
        log::error("PhysicsSystem stepped with a world it does not belong to; step ignored");
        return;
    }
    scene_->step(dt);
}

void PhysicsSystem::sceneUnloading(World&) { scene_->setQuiet(true); }
void PhysicsSystem::sceneLoaded(World&) { scene_->setQuiet(false); }

void PhysicsSystem::setSubSteps(int n) { scene_->setSubSteps(n); }
int PhysicsSystem::subSteps() const { return scene_->subSteps(); }

}  // namespace zv
