#include "engine/app/Module.h"

#include <algorithm>

namespace zv {

namespace {
std::vector<ModuleInfo>& modules() {
    static std::vector<ModuleInfo> list;
    return list;
}
}  // namespace

ModuleRegistration::ModuleRegistration(const char* name, int order, void (*registerTypes)(),
                                       std::unique_ptr<FrameSystem> (*createSystem)(AppContext&)) {
    modules().push_back(ModuleInfo{name, order, registerTypes, createSystem});
}

std::vector<ModuleInfo> registeredModules() {
    auto list = modules();
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return list;
}

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    for (auto& m : registeredModules())
        if (m.registerTypes) m.registerTypes();
}

}  // namespace zv
