#pragma once
// Engine and game modules register themselves at start-up: their component types, their asset
// loaders and the frame system they add to the world (physics, audio, rendering, ...).
//
//   static const zv::ModuleRegistration physics{"physics", 20, &registerPhysicsTypes, &makePhysicsSystem};
//
// The libraries are linked whole, so every registration in them runs.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace zv {

class World;
class Settings;

/// What a module's system may need from the application (shared services by type).
class AppContext {
public:
    bool headless = false;
    World* world = nullptr;
    const Settings* settings = nullptr;

    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    /// A service another module provided (the window, the input state...), or nullptr.
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> services_;
};

struct ModuleInfo {
    std::string name;
    int order = 0;  ///< systems run in this order within each frame phase (input 10, physics 20, ... render 80)
    void (*registerTypes)() = nullptr;
    std::unique_ptr<FrameSystem> (*createSystem)(AppContext&) = nullptr;
};

/// Every registered module, sorted by order.
std::vector<ModuleInfo> registeredModules();

struct ModuleRegistration {
    ModuleRegistration(const char* name, int order, void (*registerTypes)(),
                       std::unique_ptr<FrameSystem> (*createSystem)(AppContext&) = nullptr);
};

/// Registers every module's types once (safe to call repeatedly; tests call it in fixtures).
void registerAllTypes();

}  // namespace zv
