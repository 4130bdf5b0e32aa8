/*
 * Drives coroutines that belong to components: start() takes the handle out of a Task and resumes
 * it up to its first wait, and resumeDue() later resumes each one whose wait has ended. Both go
 * through step(), which destroys a coroutine that finished or was asked to stop. A destroyed one
 * leaves its record with an empty handle until compact() drops it, so nested starts and stops
 * don't disturb a running pass.
 */
#include "engine/scene/TaskRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace zv {

// Runs inside the coroutine's own catch handler, so a bare rethrow recovers the exception for
// logging. Returning normally takes the coroutine to its final suspend, where step() sees done()
// and destroys it.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::errorf("a task ended with an exception: {}", e.what());
    } catch (...) {
        log::error("a task ended with an unknown exception");
    }
}

TaskRunner::~TaskRunner() { clear(); }

void TaskRunner::clear() {
    for (auto& r : tasks_)
        if (r.handle) r.handle.destroy();
    tasks_.clear();
}

uint64_t TaskRunner::start(Component& owner, Task task) {
    Task::Handle h = task.release();
    if (!h) return 0;
    // Must be set before the first resume: waitSeconds adds to this clock and would count from 0
    // without it.
    h.promise().clock = &clock_;
    Record r{nextId_++, Ref<Component>(&owner), &owner, h};
    uint64_t id = r.id;
    tasks_.push_back(r);
    // Run at once up to the first wait (the task may stop itself or its owner meanwhile).
    size_t index = tasks_.size() - 1;
    if (!step(tasks_[index])) {
        // step() destroyed it; the record is compacted away later.
        return 0;
    }
    return id;
}

bool TaskRunner::step(Record& r) {
    Task::Handle h = r.handle;
    // Copied because a nested start can reallocate tasks_ and leave r dangling during the resume.
    const uint64_t id = r.id;
    runningStack_.push_back(id);
    h.promise().wait = Task::WaitKind::None;
    h.resume();
    runningStack_.pop_back();
    // The vector may have grown while the task ran: find the record again by id.
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Record& x) { return x.id == id; });
    Record& rec = *it;
    if (h.done() || rec.stopRequested) {
        h.destroy();
        rec.handle = {};
        dirty_ = true;
        return false;
    }
    return true;
}

bool TaskRunner::ready(const Record& r) const {
    if (!r.handle || r.stopRequested) return false;
    const auto& p = r.handle.promise();
    switch (p.wait) {
        case Task::WaitKind::None:
        case Task::WaitKind::NextFrame: return true;
        // With the clock at 10.0, a 0.5 second wait gives resumeAt 10.5, so the first pass at or
        // after 10.5 resumes it.
        case Task::WaitKind::Seconds: return clock_ >= p.resumeAt;
        case Task::WaitKind::Until: return !p.until || p.until();
    }
    return true;
}

void TaskRunner::resumeDue() {
    // Index loop: tasks started by a resumed task are appended and run from the next frame.
    const size_t count = tasks_.size();
    std::vector<uint64_t> ids;
    ids.reserve(count);
    // Ids stay valid while resumed tasks start others and reallocate the vector.
    for (size_t i = 0; i < count; ++i) ids.push_back(tasks_[i].id);
    for (uint64_t id : ids) {
        auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Record& x) { return x.id == id; });
        if (it == tasks_.end() || !it->handle) continue;
        if (!it->owner) {  // owner gone without telling us
            it->handle.destroy();
            it->handle = {};
            dirty_ = true;
            continue;
        }
        if (ready(*it)) step(*it);
    }
    compact();
}

void TaskRunner::stop(uint64_t id) {
    for (auto& r : tasks_) {
        if (r.id != id || !r.handle) continue;
        bool isRunning = std::find(runningStack_.begin(), runningStack_.end(), r.id) != runningStack_.end();
        // Destroying a coroutine that isn't suspended is undefined behaviour, so a task that stops
        // itself is only flagged here.
        if (isRunning || r.stopRequested) {
            r.stopRequested = true;  // destroyed once it suspends
        } else {
            r.handle.destroy();
            r.handle = {};
            dirty_ = true;
        }
    }
}

void TaskRunner::stopAll(const Component& owner) {
    if (tasks_.empty()) return;
    for (auto& r : tasks_)
        if (r.ownerKey == &owner && r.handle) stop(r.id);
}

void TaskRunner::compact() {
    // Waits until no task is being resumed, because step() looks its record up again after the
    // resume.
    if (!dirty_ || !runningStack_.empty()) return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Record& r) { return !r.handle; }), tasks_.end());
    dirty_ = false;
}

size_t TaskRunner::size() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Record& r) { return r.handle && !r.stopRequested; }));
}

bool TaskRunner::running(uint64_t id) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const Record& r) { return r.id == id && r.handle && !r.stopRequested; });
}

}  // namespace zv
