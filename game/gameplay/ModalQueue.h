#pragma once
// One modal screen at a time over a level. A screen asked for while another shows waits its turn
// (the rate-us dialogue waits for the objective panel). While a screen that stops the world shows
// (pause, the leave-level dialogue) the global time scale is 0; when the last of them
// closes it goes back to what it was, so a chase's slow motion comes back after a pause. While any
// screen shows, and for good once a result has been shown, the player's car takes no input. A
// result waits for nothing: it closes whatever shows and empties the queue. The first result of a
// level wins: a later, different one is refused.
//
// Screens are opened through show() or by anyone activating them (the back key opens the leave
// dialogue itself); settle() reads which are active, so it is called after every change and once
// a frame.
#include <cstddef>
#include <vector>

#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
class Time;
}  // namespace zv

namespace zv::game {

class ModalQueue {
public:
    enum class Kind {
        Freeze,  ///< the world stands still behind it (pause, leave-level)
        Hold,    ///< the world runs, the car takes no input (the objective panel, rate-us)
        Result,  ///< completed, failed, time's up: holds the car for good
    };

    /// Registers a screen once (a null one is skipped).
    void add(GameObject* screen, Kind kind);
    bool knows(const GameObject* screen) const { return find(screen) != nullptr; }

    /// Shows the screen now when no other registered screen shows, else queues it (once). A result
    /// shows at once in place of any other screen.
    void show(GameObject* screen, Time& time);
    /// False when a different result was shown or queued before (the first result wins).
    bool acceptsResult(const GameObject* screen) const;

    /// Opens the next queued screen when none shows, and stops or restores the world's time.
    void settle(Time& time);
    /// Gives the time scale back if this queue stopped it (the scene is going away).
    void release(Time& time);

    /// The screen that shows (the last registered one if several were left active), or null.
    GameObject* topmost() const;
    /// True while a screen shows or once a result has been asked for.
    bool holdsCar() const;
    bool frozen() const { return frozen_; }
    size_t waiting() const { return queue_.size(); }

private:
    struct Entry {
        Ref<GameObject> screen;
        Kind kind;
    };
    const Entry* find(const GameObject* screen) const;
    bool anyShown() const;

    std::vector<Entry> screens_;
    std::vector<Ref<GameObject>> queue_;
    Ref<GameObject> result_;   // the first result asked for
    bool frozen_ = false;
    float savedScale_ = 1.0f;  // the time scale before the world was stopped
};

}  // namespace zv::game
