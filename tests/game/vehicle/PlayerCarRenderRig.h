#pragma once
// A world drawn into a test window with the player's car standing on a 400 m ground, for the
// render tests of the car's own parts. The ground is a collider without a mesh, so only the car is
// drawn, over the plain sky, at the lowest preset without fog. The world goes before its physics
// (its bodies leave the physics scene as they go) and its store.
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "tests/engine/render/QualityTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/ScratchPrefsSupport.h"

namespace zv::game::test {

class PlayerCarRenderRig {
public:
    /// The car `height` metres over the ground; `input`, when given, is the world's input from the
    /// start. car() is null when the prefab does not load (the log's last line says why).
    PlayerCarRenderRig(zv::testing::RenderWindow& rw, float height, Input* input = nullptr)
        : rw_(rw),
          worldOwner_(std::make_unique<World>(
              std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content"))),
          world_(prefs_.give(*worldOwner_)) {
        if (input) world_.services().provide<Input>(input);
        zv::test::useShippedQuality(world_).set(0);
        RenderSettings::of(world_).fog = false;
        physics_ = std::make_unique<PhysicsSystem>(world_);
        world_.addSystem(physics_.get());
        rw_.addTo(world_);
        auto& ground = world_.createObject("Ground").addComponent<BoxCollider>();
        ground.size = {400, 1, 400};
        ground.center = {0, -0.5f, 0};
        car_ = world_.instantiate("prefabs/vehicle/player_car.json", {0, height, 0}, glm::quat(1, 0, 0, 0));
    }
    ~PlayerCarRenderRig() {
        rw_.removeFrom(world_);
        worldOwner_.reset();
        physics_.reset();
        log::setEchoToStderr(true);
    }
    PlayerCarRenderRig(const PlayerCarRenderRig&) = delete;
    PlayerCarRenderRig& operator=(const PlayerCarRenderRig&) = delete;

    World& world() { return world_; }
    GameObject* car() { return car_; }

private:
    zv::testing::RenderWindow& rw_;
    ScratchPrefs prefs_;  // the standard red paint
    std::unique_ptr<World> worldOwner_;
    World& world_;
    std::unique_ptr<PhysicsSystem> physics_;
    GameObject* car_ = nullptr;
};

}  // namespace zv::game::test
