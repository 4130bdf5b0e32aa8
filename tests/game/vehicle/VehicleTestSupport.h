#pragma once
// A physics world with a ground box for the car family's tests, stepped at a fixed 1/60 s with the
// input updated every frame, and key presses injected the way the devices send them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"
#include "tests/game/GameBindingsSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "tests/game/ScratchPrefsSupport.h"

namespace zv::game::test {

class VehicleWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::setEchoToStderr(false);
        log::clearHistory();
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("zv-vehicle-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_ / "scenes");
        library_ = std::make_shared<SceneLibrary>(root_);
        world_ = std::make_unique<World>(library_);
        world_->services().provide<Input>(&input_);
        prefs_.give(*world_);
        zv::game::test::useGameBindings(input_);
        physics_ = std::make_unique<PhysicsSystem>(*world_);
        world_->addSystem(physics_.get());
        auto& box = world_->createObject("Ground").addComponent<BoxCollider>();
        box.size = {400, 1, 400};
        box.center = {0, -0.5f, 0};
    }
    void TearDown() override {
        world_.reset();
        physics_.reset();
        log::setEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void frame() {
        input_.update(1.0f / 60.0f);
        world_->frame(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// One press of a key: down in one frame, up in the next.
    void press(const char* key) {
        inject_.setKey(key, true);
        frame();
        inject_.setKey(key, false);
        frame();
    }
    void writeScene(const std::string& name, const std::string& objectsJson) {
        std::ofstream(root_ / "scenes" / (name + ".json"))
            << R"({"scene": ")" << name << R"(", "objects": )" << objectsJson << "}";
    }
    /// How many log lines contain `text`.
    static int logCount(const std::string& text) {
        auto lines = log::lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    std::filesystem::path root_;
    std::shared_ptr<SceneLibrary> library_;
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsSystem> physics_;
    Input input_;  // the world's input, fresh for every test
    ScratchPrefs prefs_;  // and its saved state
    InjectedInput inject_{input_};
};

}  // namespace zv::game::test
