/*
 * Gives components their links to the world: hook calls on enabling, timed calls by method name,
 * and tasks. Little state is kept here; the world's scheduler and task runner hold the pending
 * work, keyed by the component, which must already be attached to an object for world() to work.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace zv {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the world is told, so hooks run from there already see the new value. On an
    // inactive object, or one still being built, only the flag changes.
    enabled_ = on;
    if (!alive() || !object_->activeInHierarchy() || object_->building_) return;
    if (on) world().componentActivated(*this);
    else world().componentDeactivated(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

namespace {
// Checks the name when the call is scheduled, so a misspelt or unregistered method is logged at
// the call and not when it falls due. Returns nullptr after logging, and callers then schedule
// nothing.
const MethodInfo* schedulable(const Component& c, std::string_view name) {
    const ComponentType* t = c.type();
    const MethodInfo* m = t ? t->method(name) : nullptr;
    if (!m) {
        log::errorf("cannot schedule \"{}\": {} on \"{}\" has no such method", name,
                    t ? t->name() : std::string("an unregistered component"), c.gameObject().name());
        return nullptr;
    }
    if (m->arg != ArgKind::None) {
        log::errorf("cannot schedule \"{}\" of {}: scheduled methods take no argument", name, t->name());
        return nullptr;
    }
    return m;
}
}  // namespace

// The due time is absolute game time: at time 10 with a delay of 0.5 the call is due at 10.5. The
// final 0.0 is the period, meaning once. A dead component is ignored without a log line.
void Component::invoke(std::string_view name, float delay) {
    if (!alive()) return;
    if (const MethodInfo* m = schedulable(*this, name))
        world().scheduler().schedule(*this, *m, world().time().time() + static_cast<double>(delay), 0.0);
}

void Component::invokeRepeating(std::string_view name, float delay, float period) {
    if (!alive()) return;
    if (const MethodInfo* m = schedulable(*this, name))
        world().scheduler().schedule(*this, *m, world().time().time() + static_cast<double>(delay),
                                     static_cast<double>(period));
}

void Component::cancelInvoke() { world().scheduler().cancelAll(*this); }
void Component::cancelInvoke(std::string_view name) { world().scheduler().cancel(*this, name); }
bool Component::isInvoking(std::string_view name) const { return world().scheduler().pending(*this, name); }
bool Component::isInvoking() const { return world().scheduler().pendingAny(*this); }

// A refused task is logged and gives id 0. The component's own enabled flag is not checked, so a
// disabled component on an active object can still start one.
uint64_t Component::startTask(Task task) {
    // Tasks only run on active objects (as they stop when the object is deactivated).
    if (!alive() || !object_->activeInHierarchy()) {
        log::errorf("a task cannot start on \"{}\" while the object is inactive", object_->name());
        return 0;
    }
    // Task is taken by value and moved on, so the world's task runner receives it from the caller.
    return world().tasks().start(*this, std::move(task));
}

void Component::stopTask(uint64_t id) { world().tasks().stop(id); }
void Component::stopAllTasks() { world().tasks().stopAll(*this); }

}  // namespace zv
