/*
 * Collects the modules that registration objects hand in from other source files and gives them
 * out sorted by the module table. Type registration and the check for unlisted names both read
 * this one list.
 */
#include "engine/app/Module.h"

#include <algorithm>

#include "engine/app/ModuleOrder.h"
#include "engine/scene/World.h"

namespace zv {

ServiceRegistry& AppContext::registry() const { return world ? world->services() : own_; }

namespace {
// A static inside a function exists from its first use, so a registration may run before this
// file's own globals are initialised.
std::vector<ModuleInfo>& modules() {
    static std::vector<ModuleInfo> list;
    return list;
}
}  // namespace

ModuleRegistration::ModuleRegistration(const char* name, void (*registerTypes)(),
                                       std::unique_ptr<FrameSystem> (*createSystem)(AppContext&),
                                       void (*startRun)(AppContext&), void (*prepareRun)(AppContext&)) {
    modules().push_back(ModuleInfo{name, registerTypes, createSystem, startRun, prepareRun});
}

std::vector<ModuleInfo> registeredModules() {
    auto list = modules();
    // An unlisted module gets the table's size as its rank, one past the last listed place; the
    // stable sort then keeps such modules in registration order.
    auto rank = [](const ModuleInfo& m) {
        int r = moduleRank(m.name);
        return r < 0 ? static_cast<int>(moduleOrder().size()) : r;
    };
    std::stable_sort(list.begin(), list.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    return list;
}

std::vector<std::string> modulesMissingFromOrder() {
    std::vector<std::string> missing;
    for (const ModuleInfo& m : modules())
        if (moduleRank(m.name) < 0) missing.push_back(m.name);
    return missing;
}

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    for (auto& m : registeredModules())
        if (m.registerTypes) m.registerTypes();
}

}  // namespace zv
