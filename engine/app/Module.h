#pragma once
// Engine and game modules register themselves at start-up: their component types, their asset
// loaders and the frame system they add to the world (physics, audio, rendering, ...). Each folder
// registers its one module in its own <Folder>Module.cpp:
//
//   const zv::ModuleRegistration kModule{"physics", &registerPhysicsTypes, &createPhysicsSystem};
//
// Where a module runs among the others is not said here but in the one table of engine/app/
// ModuleOrder.cpp. The libraries are linked whole, so every registration in them runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/scene/ServiceRegistry.h"

namespace zv {

class World;
class Settings;

/// What a module's system may need from the application. Services live in the world's registry
/// (World::services); before there is a world they are kept here.
class AppContext {
public:
    bool headless = false;
    World* world = nullptr;
    const Settings* settings = nullptr;

    template <class T>
    void provide(T* service) {
        registry().provide<T>(service);
    }
    /// A service another module provided (the window, the input state...), or nullptr.
    template <class T>
    T* service() const {
        return registry().template find<T>();
    }

private:
    ServiceRegistry& registry() const;
    mutable ServiceRegistry own_;
};

struct ModuleInfo {
    std::string name;
    void (*registerTypes)() = nullptr;
    /// Makes the module's frame system for this run; nullptr when it has none in this run (no
    /// window in a headless run). It may provide services to the modules after it.
    std::unique_ptr<FrameSystem> (*createSystem)(AppContext&) = nullptr;
    /// Reads what the module needs from the run as it starts (before its system, if any, is made),
    /// for a module without frame work of its own.
    void (*startRun)(AppContext&) = nullptr;
    /// Called for every module before any module starts: begins slow work that needs nothing from
    /// the other modules on a thread of its own (the sound device opens while the window opens),
    /// which the module's createSystem then waits for.
    void (*prepareRun)(AppContext&) = nullptr;
};

/// Every registered module, in the order of the module table; modules it does not list come last,
/// in the order they registered.
std::vector<ModuleInfo> registeredModules();

/// Names of the registered modules that the module table does not list (the application refuses
/// to start with any).
std::vector<std::string> modulesMissingFromOrder();

struct ModuleRegistration {
    ModuleRegistration(const char* name, void (*registerTypes)(),
                       std::unique_ptr<FrameSystem> (*createSystem)(AppContext&) = nullptr,
                       void (*startRun)(AppContext&) = nullptr, void (*prepareRun)(AppContext&) = nullptr);
};

/// Registers every module's types once, in module order (later calls do nothing; tests call it in
/// their fixtures).
void registerAllTypes();

}  // namespace zv
