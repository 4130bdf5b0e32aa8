/*
 * Runs stored calls and builds the scene-bound ones from JSON. Loading has two phases: read checks
 * an entry against the type registry and stores it with an empty target, and work handed to
 * ctx.defer fills that target in later. invoke then finds the component on the target by its type
 * name and calls the method with the stored argument. Until the deferred work has run, invoke
 * skips entries that still have no target.
 */
#include "engine/scene/EventList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace zv {

using nlohmann::json;

void EventList::invoke() {
    // Copies: a call may add or remove listeners, or destroy the list's owner.
    auto bound = bound_;
    // A listener removed during this run is still called in it, and one added waits for the next
    // invoke.
    auto listeners = listeners_;
    for (auto& b : bound) {
        GameObject* target = b.target.get();
        if (!target) continue;  // the target was destroyed: skip the call
        // Looked up by name at each call, so a component that has gone since loading just means no
        // call.
        Component* c = target->getComponentByTypeName(b.componentType);
        if (c) callMethod(*c, b.method, b.arg);
    }
    for (auto& [id, fn] : listeners) fn();
}

int EventList::addListener(std::function<void()> fn) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void EventList::removeListener(int id) {
    // remove_if keeps the remaining listeners in order; an unknown id changes nothing.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == id; }),
                     listeners_.end());
}

void EventList::removeAllListeners() { listeners_.clear(); }

void FieldCodec<EventList>::read(EventList& out, const json& j, LoadContext& ctx, const std::string& ptr) {
    // This also drops run-time listeners and restarts ids at 1, so reading belongs before any
    // addListener.
    out = EventList{};
    if (!j.is_array()) throw LoadError(ptr, describe(), describeJson(j));
    for (size_t i = 0; i < j.size(); ++i) {
        const json& c = j[i];
        std::string p = ptr + "/" + std::to_string(i);
        if (!c.is_object() || !c.contains("target") || !c.contains("component") || !c.contains("method"))
            throw LoadError(p, "{\"target\": ID, \"component\": TYPE, \"method\": NAME}", describeJson(c));
        // A misspelt optional key such as "args" would otherwise pass unnoticed.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg")
                throw LoadError(p + "/" + it.key(), "target, component, method or arg", "an unknown key");
        if (!c["component"].is_string() || !c["method"].is_string() || !c["target"].is_string())
            throw LoadError(p, "texts for target, component and method", describeJson(c));
        std::string typeName = c["component"].get<std::string>();
        std::string methodName = c["method"].get<std::string>();
        const ComponentType* type = TypeRegistry::global().find(typeName);
        if (!type) throw LoadError(p + "/component", "a known component type", "\"" + typeName + "\"");
        const MethodInfo* m = type->method(methodName);
        if (!m) throw LoadError(p + "/method", "a callable method of " + typeName, "\"" + methodName + "\"");
        CallArg arg;
        if (auto a = c.find("arg"); a != c.end()) {
            // The method's declared kind picks the codec: 2 becomes 2.0f for a Float method, while
            // 2.5 for an Int method is an error.
            switch (m->arg) {
                case ArgKind::Int: {
                    int v = 0;
                    FieldCodec<int>::read(v, *a, ctx, p + "/arg");
                    arg = v;
                    break;
                }
                case ArgKind::Float: {
                    float v = 0;
                    FieldCodec<float>::read(v, *a, ctx, p + "/arg");
                    arg = v;
                    break;
                }
                case ArgKind::Bool: {
                    bool v = false;
                    FieldCodec<bool>::read(v, *a, ctx, p + "/arg");
                    arg = v;
                    break;
                }
                case ArgKind::Text: {
                    std::string v;
                    FieldCodec<std::string>::read(v, *a, ctx, p + "/arg");
                    arg = v;
                    break;
                }
                case ArgKind::None: throw LoadError(p + "/arg", typeName + "." + methodName + " takes no argument", describeJson(*a));
            }
        } else if (m->arg != ArgKind::None) {
            throw LoadError(p + "/arg", std::string(argKindName(m->arg)) + " for " + typeName + "." + methodName, "nothing");
        }
        out.bound_.push_back(EventList::BoundCall{{}, typeName, methodName, arg});
        size_t index = out.bound_.size() - 1;
        json target = c["target"];
        // Captures the list and an index, not the entry's address, because later push_back calls
        // can move the entries. The list itself must stay in place until this runs. The scope is
        // copied now, since ctx may have moved on to another one by then.
        ctx.defer([&out, index, target, &ctx, p, typeName, scope = ctx.scope()] {
            GameObject* o = resolveObjectRef(target, ctx, p + "/target", scope);
            if (!o->getComponentByTypeName(typeName))
                throw LoadError::message(p + "/target", "object \"" + target.get<std::string>() + "\" has no " + typeName);
            out.bound_[index].target = o;
        });
    }
}

}  // namespace zv
