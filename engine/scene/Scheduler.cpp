/*
 * Keeps pending calls in a table by id, with an index from component to ids and a queue ordered by
 * due time. Cancelling touches only the table and index; the stale queue item is dropped when
 * runDue pops it and finds no entry with its sequence number.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace zv {

// Only the address of `method` is kept, so it must outlive the entry.
void Scheduler::schedule(Component& c, const MethodInfo& method, double due, double period) {
    uint64_t id = nextId_++;
    uint64_t seq = nextSeq_++;
    entries_.emplace(id, Entry{Ref<Component>(&c), &c, &method, due, period, seq});
    byOwner_[&c].push_back(id);
    queue_.push(QueueItem{due, seq, id});
}

void Scheduler::erase(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Looked up by the raw key, which still works once the Ref yields null.
    auto owner = byOwner_.find(it->second.ownerKey);
    if (owner != byOwner_.end()) {
        auto& ids = owner->second;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        if (ids.empty()) byOwner_.erase(owner);
    }
    entries_.erase(it);
}

void Scheduler::cancel(const Component& c, std::string_view name) {
    auto owner = byOwner_.find(&c);
    if (owner == byOwner_.end()) return;
    // Copied because erase shrinks the indexed list and frees it with its last id.
    std::vector<uint64_t> ids = owner->second;
    for (uint64_t id : ids)
        if (entries_.at(id).method->name == name) erase(id);
}

void Scheduler::cancelAll(const Component& c) {
    auto owner = byOwner_.find(&c);
    if (owner == byOwner_.end()) return;
    std::vector<uint64_t> ids = owner->second;
    for (uint64_t id : ids) erase(id);
}

bool Scheduler::pending(const Component& c, std::string_view name) const {
    auto owner = byOwner_.find(&c);
    if (owner == byOwner_.end()) return false;
    for (uint64_t id : owner->second)
        if (entries_.at(id).method->name == name) return true;
    return false;
}

bool Scheduler::pendingAny(const Component& c) const { return byOwner_.count(&c) > 0; }

void Scheduler::runDue(double now) {
    while (!queue_.empty() && queue_.top().due <= now) {
        QueueItem item = queue_.top();
        queue_.pop();
        auto it = entries_.find(item.id);
        if (it == entries_.end() || it->second.seq != item.seq) continue;  // cancelled or moved
        Entry& e = it->second;
        Component* target = e.owner.get();
        if (!target) {
            erase(item.id);
            continue;
        }
        const MethodInfo* method = e.method;
        // With due 1.0, period 0.5 and now 2.2, this runs for 1.0, 1.5 and 2.0, then leaves 2.5
        // queued.
        if (e.period > 0.0) {
            // Keep the phase: the next occurrence is one period after this one's due time.
            e.due += e.period;
            e.seq = nextSeq_++;
            queue_.push(QueueItem{e.due, e.seq, item.id});
        } else {
            erase(item.id);
        }
        // Called last, since the method may cancel, schedule or clear, which can invalidate `e`
        // and `it`.
        method->call(*target, CallArg{});
    }
}

void Scheduler::clear() {
    entries_.clear();
    byOwner_.clear();
    queue_ = {};
}

}  // namespace zv
