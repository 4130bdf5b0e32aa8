#pragma once
// The components of one type that are enabled and active, in the order they became so, for a
// frame system that visits them every frame: a walk costs the number of such components, not a
// scan of every object in the world. The component adds itself in onEnabled, removes itself in
// onDisabled and in its destructor (a world torn down without hooks frees components without
// onDisabled). Each component keeps its slot in a member, so removal is constant time. Each world
// has its own registry per type (a service of the world, gone after its objects); a component keeps
// the one it joined, so that leaving costs no lookup.
#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/ServiceRegistry.h"
#include "engine/scene/SlotList.h"

namespace zv {

template <class T, size_t T::*Slot>
class ActiveRegistry {
public:
    static constexpr size_t kNone = SlotList<T, Slot>::kNone;

    /// The registry kept in these (a world's) services, made on first use.
    static ActiveRegistry& in(ServiceRegistry& services) { return services.obtain<ActiveRegistry>(); }
    /// For the component's enable hook: it joins its world's registry and keeps it in `joined`.
    static void join(T& c, ActiveRegistry*& joined) {
        joined = &in(c.world().services());
        joined->add(&c);
    }
    /// For the disable hook and the destructor: it leaves the registry it joined, if any.
    static void leave(T& c, ActiveRegistry* joined) {
        if (joined) joined->remove(&c);
    }

    void add(T* c) {
        if (c->*Slot == kNone) list_.add(c);
    }
    void remove(T* c) { list_.remove(c); }

    /// Calls `visit(T&)` for each registered component of `world` that is still alive, in the order
    /// they were added. Components added during the walk wait for the next walk (as a snapshot
    /// would); components removed or destroyed during it are skipped. Walks may nest.
    template <class Visit>
    void forEach(const World& world, Visit&& visit) {
        if (walking_ == 0) list_.compact();  // indices stay put while any walk is under way
        Walking guard{walking_};
        const size_t count = list_.raw().size();
        for (size_t i = 0; i < count; ++i) {
            T* c = list_.raw()[i];  // re-read: an add during the walk may move the storage
            if (c && c->alive() && &c->world() == &world) visit(*c);
        }
    }

    /// Registered components of every world (holes not counted).
    size_t size() const {
        size_t n = 0;
        for (T* c : list_.raw()) n += c != nullptr;
        return n;
    }

private:
    struct Walking {
        int& depth;
        explicit Walking(int& d) : depth(d) { ++depth; }
        ~Walking() { --depth; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
    };
    SlotList<T, Slot> list_;
    int walking_ = 0;
};

}  // namespace zv
