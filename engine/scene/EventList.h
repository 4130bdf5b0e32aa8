#pragma once
// An ordered list of calls run when something happens (a button click, a relay firing).
// The calls bound in the scene file and the listeners added at run time are kept apart, so that
// removing every run-time listener leaves the scene-bound calls in place.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Reflection.h"

namespace zv {

class EventList;
template <>
struct FieldCodec<EventList>;

class EventList {
public:
    /// One call bound in a scene file: a method of a component type on a target object.
    struct BoundCall {
        Ref<GameObject> target;
        std::string componentType;
        std::string method;
        CallArg arg;
    };

    /// Runs the scene-bound calls in order, then the run-time listeners in the order they were added.
    void invoke();

    /// Adds a run-time listener; returns an id for removeListener.
    int addListener(std::function<void()> fn);
    void removeListener(int id);
    /// Removes every run-time listener; the scene-bound calls stay.
    void removeAllListeners();

    void addBoundCall(BoundCall call) { bound_.push_back(std::move(call)); }
    const std::vector<BoundCall>& boundCalls() const { return bound_; }
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<BoundCall> bound_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
    friend struct FieldCodec<EventList>;
};

/// Scene files write an event list as [{"target": ID, "component": TYPE, "method": NAME, "arg": V?}].
template <>
struct FieldCodec<EventList> {
    static const char* describe() { return "a list of calls"; }
    static void read(EventList& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

}  // namespace zv
