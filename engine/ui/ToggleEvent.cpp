/*
 * Runs the scene-bound calls first, then the run-time listeners in the order they were added.
 */
#include "engine/ui/ToggleEvent.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace zv::ui {

void ToggleEvent::invoke(bool value) {
    auto bound = bound_.boundCalls();
    // Iterating over a copy lets a callback add or remove listeners safely; one removed midway
    // still runs this time.
    auto listeners = listeners_;
    for (auto& b : bound) {
        GameObject* target = b.target.get();
        if (!target) continue;
        Component* c = target->getComponentByTypeName(b.componentType);
        if (!c) continue;
        CallArg arg = b.arg;
        // Only a call with no fixed argument, to a method taking a bool, receives the new value;
        // others keep their stored argument.
        if (std::holds_alternative<std::monostate>(arg) && c->type()) {
            const MethodInfo* m = c->type()->method(b.method);
            if (m && m->arg == ArgKind::Bool) arg = value;
        }
        callMethod(*c, b.method, arg);
    }
    for (auto& [id, fn] : listeners) fn(value);
}

int ToggleEvent::addListener(std::function<void(bool)> fn) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void ToggleEvent::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == id; }),
                     listeners_.end());
}

}  // namespace zv::ui
