// The module table is the order of the run: every module the program links has its place in it,
// the modules register and start in it, and the world runs their systems in it, phase by phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Module.h"
#include "engine/app/ModuleOrder.h"
#include "engine/app/ModuleSystems.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

TEST(ModuleOrderTest, EveryLinkedModuleHasOnePlaceAndTheyComeInTableOrder) {
    EXPECT_TRUE(modulesMissingFromOrder().empty()) << modulesMissingFromOrder().front();
    std::vector<std::string> registered;
    for (const ModuleInfo& m : registeredModules()) registered.push_back(m.name);
    std::vector<std::string> table;
    for (const ModuleSlot& slot : moduleOrder()) table.emplace_back(slot.name);
    // The game links every module, so the table has no row without one and no row twice.
    EXPECT_EQ(registered, table);
    EXPECT_EQ(moduleRank("input"), 1);
    EXPECT_EQ(moduleRank("no-such-module"), -1);
}

// A system that writes down, for each phase, that it ran.
struct PhaseRecorder : FrameSystem {
    std::string name;
    std::vector<std::string>* out = nullptr;
    void input(World&) override { out->push_back("input " + name); }
    void physicsStep(World&, float) override { out->push_back("physics " + name); }
    void render(World&, float) override { out->push_back("render " + name); }
    void present(World&) override { out->push_back("present " + name); }
};

TEST(ModuleOrderTest, TheWorldRunsEachPhaseInTheOrderItsSystemsWereAdded) {
    std::vector<std::string> ran;
    PhaseRecorder a, b;
    a.name = "a", b.name = "b";
    a.out = b.out = &ran;
    World world;
    world.addSystem(&a);
    world.addSystem(&b);
    world.frame(1.0 / 60.0);
    const std::vector<std::string> expected = {"input a",  "input b",  "physics a", "physics b",
                                               "render a", "render b", "present a", "present b"};
    EXPECT_EQ(ran, expected);
}

TEST(ModuleOrderTest, AHeadlessRunStartsItsSystemsInTableOrderAndTheWorldRunsThemSo) {
    log::setEchoToStderr(false);
    registerAllTypes();
    World world;
    AppContext ctx;
    ctx.headless = true;
    ctx.world = &world;
    ModuleSystems systems;
    systems.start(ctx);
    // Each module's system once, in table order; a headless run has input, physics and the UI's
    // events, but no window, renderer or swap.
    for (size_t i = 1; i < systems.names().size(); ++i)
        EXPECT_LT(moduleRank(systems.names()[i - 1]), moduleRank(systems.names()[i])) << systems.names()[i];
    auto has = [&](const char* name) {
        return std::find(systems.names().begin(), systems.names().end(), name) != systems.names().end();
    };
    for (const char* name : {"input", "physics", "ui"}) EXPECT_TRUE(has(name)) << name;
    for (const char* name : {"window", "render", "present"}) EXPECT_FALSE(has(name)) << name;
    ASSERT_EQ(world.systems().size(), systems.systems().size());
    for (size_t i = 0; i < systems.systems().size(); ++i)
        EXPECT_EQ(world.systems()[i], systems.systems()[i].get()) << systems.names()[i];
    world.frame(1.0 / 60.0);  // they run together
    for (FrameSystem* s : std::vector<FrameSystem*>(world.systems())) world.removeSystem(s);
}

}  // namespace
}  // namespace zv
