#pragma once
// The calls run when a toggle changes: scene-bound calls (a method taking a bool without a fixed
// argument gets the new value) and run-time listeners that receive the value.
#include <functional>
#include <vector>

#include "engine/scene/EventList.h"

namespace zv::ui {

class ToggleEvent;
}
namespace zv {
template <>
struct FieldCodec<ui::ToggleEvent>;
}

namespace zv::ui {

class ToggleEvent {
public:
    void invoke(bool value);
    int addListener(std::function<void(bool)> fn);
    void removeListener(int id);
    /// Removes the run-time listeners; scene-bound calls stay.
    void removeAllListeners() { listeners_.clear(); }
    const EventList& bound() const { return bound_; }
    size_t listenerCount() const { return listeners_.size(); }

private:
    EventList bound_;
    std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
    int nextId_ = 1;
    friend struct zv::FieldCodec<ToggleEvent>;
};

}  // namespace zv::ui

namespace zv {
/// Written like an EventList: [{"target": ID, "component": TYPE, "method": NAME, "arg": V?}].
template <>
struct FieldCodec<ui::ToggleEvent> {
    static const char* describe() { return "a list of calls"; }
    static void read(ui::ToggleEvent& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
        FieldCodec<EventList>::read(out.bound_, j, ctx, ptr);
    }
};
}  // namespace zv
