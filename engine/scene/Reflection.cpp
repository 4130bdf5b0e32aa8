/*
 * Looks up component types by name or C++ type, and their fields and methods by name, in tables
 * filled through TypeRegistry::insert. callMethod ties them together: it finds the method on the
 * component's type, compares the argument's kind with the registered one, and only then calls it.
 */
#include "engine/scene/Reflection.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace zv {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::Bool: return "true or false";
        case ArgKind::Text: return "a text";
    }
    return "?";
}

// The case numbers are positions in the CallArg variant: 1 int, 2 float, 3 bool, 4 std::string.
// Reordering its alternatives means changing these too.
ArgKind argKindOf(const CallArg& a) {
    switch (a.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::Bool;
        case 4: return ArgKind::Text;
        default: return ArgKind::None;
    }
}

const FieldInfo* ComponentType::field(std::string_view n) const {
    for (auto& f : fields_)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
    for (auto& m : methods_)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

const ComponentType& TypeRegistry::insert(std::unique_ptr<ComponentType> type) {
    auto& slot = byName_[type->name()];
    if (slot) {
        // Registering twice (tests re-register) keeps the first entry: pointers to it stay valid.
        return *slot;
    }
    // The map owns the type through a unique_ptr, so the raw pointer in byType_ stays good while
    // the map grows.
    slot = std::move(type);
    byType_[slot->cppType()] = slot.get();
    return *slot;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : byName_) out.push_back(t.get());
    // The hash map has no fixed order; sorting gives callers a stable list.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return out;
}

bool callMethod(Component& c, std::string_view name, const CallArg& arg) {
    const ComponentType* t = c.type();
    const MethodInfo* m = t ? t->method(name) : nullptr;
    if (!m) {
        log::errorf("{} on \"{}\" has no callable method named \"{}\"", t ? t->name() : "an unregistered component",
                    c.gameObject().name(), name);
        return false;
    }
    // The kinds must match exactly, since the registered wrapper reads the argument with std::get,
    // which throws on another alternative. Nothing is converted: an int 3 for a float method is
    // refused with "takes a number, not an integer".
    if (m->arg != argKindOf(arg)) {
        log::errorf("{}.{} takes {}, not {}", t->name(), name, argKindName(m->arg), argKindName(argKindOf(arg)));
        return false;
    }
    m->call(c, arg);
    return true;
}

}  // namespace zv
