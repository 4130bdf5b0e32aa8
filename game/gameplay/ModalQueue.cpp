/*
 * Decides which modal screen may be open and stops time while a freezing one is. Screens are
 * registered with add; show opens one, queues it behind an open one, or, for a result, clears the
 * others away. settle opens the next waiting screen once none is shown and brings the time scale
 * in line, so it has to run again after a screen closes. release gives time back without waiting
 * for the screens to close.
 */
#include "game/gameplay/ModalQueue.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace zv::game {

namespace {
bool shows(const Ref<GameObject>& o) { return o && o->activeSelf(); }
}  // namespace

const ModalQueue::Entry* ModalQueue::find(const GameObject* screen) const {
    for (const Entry& e : screens_)
        if (e.screen.get() == screen) return &e;
    return nullptr;
}

void ModalQueue::add(GameObject* screen, Kind kind) {
    // A screen keeps the kind it was first added with; adding it again changes nothing.
    if (!screen || knows(screen)) return;
    screens_.push_back({screen, kind});
}

bool ModalQueue::anyShown() const {
    return std::any_of(screens_.begin(), screens_.end(), [](const Entry& e) { return shows(e.screen); });
}

GameObject* ModalQueue::topmost() const {
    // Searched from the back, so among shown screens the one added last wins, whatever order they
    // were opened in.
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        if (shows(it->screen)) return it->screen.get();
    return nullptr;
}

bool ModalQueue::acceptsResult(const GameObject* screen) const {
    return !result_ || result_.get() == screen;
}

void ModalQueue::show(GameObject* screen, Time& time) {
    if (!screen) return;
    const Entry* e = find(screen);
    // Recorded before the early return below, so a result screen that is already active still
    // counts. A later result does not replace the first.
    if (e && e->kind == Kind::Result && !result_) result_ = screen;
    if (screen->activeSelf()) return;
    if (e && e->kind == Kind::Result) {
        // A result ends the level: it waits for nothing, and what was open or waiting goes.
        for (const Entry& other : screens_)
            if (other.kind != Kind::Result && shows(other.screen)) other.screen->setActive(false);
        queue_.clear();
        screen->setActive(true);
    } else if (anyShown()) {
        // Asking twice for a waiting screen must not make it open twice.
        const bool queued = std::any_of(queue_.begin(), queue_.end(), [&](const Ref<GameObject>& q) { return q.get() == screen; });
        if (!queued) queue_.push_back(screen);
    } else {
        screen->setActive(true);
    }
    settle(time);
}

void ModalQueue::settle(Time& time) {
    // Screens destroyed with their scene drop out of the queue.
    std::erase_if(queue_, [](const Ref<GameObject>& q) { return !q; });
    // One screen is opened per call; the others wait until it has closed too.
    if (!anyShown() && !queue_.empty()) {
        GameObject* next = queue_.front().get();
        queue_.erase(queue_.begin());
        next->setActive(true);
    }
    // Worked out after the queue has moved on, so two freezing screens in a row keep time stopped
    // without a gap.
    const bool freeze = std::any_of(screens_.begin(), screens_.end(),
                                    [](const Entry& e) { return e.kind == Kind::Freeze && shows(e.screen); });
    if (freeze && !frozen_) {
        // Saved only on the change to frozen. Saving on a later call would store the 0 set here,
        // and time would never resume.
        savedScale_ = time.timeScale();
        time.setTimeScale(0.0f);
        frozen_ = true;
    } else if (!freeze && frozen_) {
        // Whatever a closing button wrote (the dialogues write 1), the world goes on as it was.
        time.setTimeScale(savedScale_);
        frozen_ = false;
    }
}

void ModalQueue::release(Time& time) {
    if (!frozen_) return;
    // A scale that is no longer 0 was set by someone else in the meantime and is left alone.
    if (time.timeScale() == 0.0f) time.setTimeScale(savedScale_);
    frozen_ = false;
}

// A recorded result holds the car even while no screen is shown.
bool ModalQueue::holdsCar() const { return result_ || anyShown(); }

}  // namespace zv::game
