#pragma once
// Runs the per-frame tasks (coroutines) of every component in the task phase of the frame.
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace zv {

class Component;

class TaskRunner {
public:
    explicit TaskRunner(const double& clock) : clock_(clock) {}
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    /// Takes the task, runs it at once up to its first wait, returns its id (0 if it already ended).
    uint64_t start(Component& owner, Task task);
    void stop(uint64_t id);
    void stopAll(const Component& owner);
    /// Resumes every task whose wait is over; tasks started during this pass wait for the next one.
    void resumeDue();
    size_t size() const;
    /// Ends every task without resuming it (the world is being torn down).
    void clear();
    bool running(uint64_t id) const;

private:
    struct Record {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        Task::Handle handle;
        bool stopRequested = false;
    };
    bool ready(const Record& r) const;
    /// Resumes one task; returns false when it ended or was stopped while it ran.
    bool step(Record& r);
    void compact();

    const double& clock_;
    std::vector<Record> tasks_;
    uint64_t nextId_ = 1;
    std::vector<uint64_t> runningStack_;  // ids of the tasks being resumed right now (nested starts)
    bool dirty_ = false;
};

}  // namespace zv
