/*
 * Builds a run's frame systems in table order and owns them, while the world gets plain pointers.
 */
#include "engine/app/ModuleSystems.h"

#include "engine/app/Module.h"
#include "engine/scene/World.h"

namespace zv {

void ModuleSystems::start(AppContext& ctx) {
    const std::vector<ModuleInfo> modules = registeredModules();
    for (const ModuleInfo& m : modules)
        if (m.prepareRun) m.prepareRun(ctx);
    for (const ModuleInfo& m : modules) {
        if (m.startRun) m.startRun(ctx);
        if (!m.createSystem) continue;
        auto system = m.createSystem(ctx);
        if (!system) continue;
        if (ctx.world) ctx.world->addSystem(system.get());
        systems_.push_back(std::move(system));
        names_.push_back(m.name);
    }
}

// Popping from the back frees a later system while the earlier ones, whose services it may use,
// still exist.
void ModuleSystems::clear() {
    while (!systems_.empty()) systems_.pop_back();
    names_.clear();
}

}  // namespace zv
