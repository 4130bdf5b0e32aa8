#pragma once
// Calls scheduled by method name: once after a delay or repeating. They follow game (scaled)
// time, run every due occurrence in time order (a long frame catches up), keep running while
// their object is inactive, and die with their component.
#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"

namespace zv {

class Component;
struct MethodInfo;

class Scheduler {
public:
    /// Schedules `method` of `c` at game time `due`, then every `period` seconds when period > 0.
    void schedule(Component& c, const MethodInfo& method, double due, double period);
    void cancel(const Component& c, std::string_view name);
    void cancelAll(const Component& c);
    bool pending(const Component& c, std::string_view name) const;
    bool pendingAny(const Component& c) const;

    /// Runs every call due at or before `now`, in time order (ties in scheduling order). A call
    /// scheduled while this runs is due no earlier than the next frame's check unless its delay is 0.
    void runDue(double now);

    size_t size() const { return entries_.size(); }
    void clear();

private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        const MethodInfo* method;
        double due;
        double period;
        uint64_t seq;
    };
    struct QueueItem {
        double due;
        uint64_t seq;
        uint64_t id;
        bool operator>(const QueueItem& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    void erase(uint64_t id);

    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<const Component*, std::vector<uint64_t>> byOwner_;
    std::priority_queue<QueueItem, std::vector<QueueItem>, std::greater<>> queue_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
};

}  // namespace zv
