#pragma once
// Which kind of device the player used last: keyboard, mouse, touch screen or gamepad. Screens
// that show controls or hints follow it (on-screen pedals only while the player is touching the
// screen, pad hints once a pad is used). It watches every event that reaches its world's input:
// the input module's system owns it and provides it to the world (world().service<InputDeviceTracker>()).
#include <SDL.h>

#include <cstdint>

namespace zv {

enum class InputDevice { None, Keyboard, Mouse, Touch, Gamepad };

class Input;

class InputDeviceTracker {
public:
    /// A tracker that sees only what observe() is handed.
    InputDeviceTracker() = default;
    /// Watches every event that reaches `input` until it is destroyed (`input` must outlive it).
    explicit InputDeviceTracker(Input& input);
    ~InputDeviceTracker();
    InputDeviceTracker(const InputDeviceTracker&) = delete;
    InputDeviceTracker& operator=(const InputDeviceTracker&) = delete;

    /// The device of the last deliberate input: a key, a click, a touch, a pad button or a stick
    /// pushed past a third of its travel. None before any.
    InputDevice last() const { return last_; }
    /// Counts changes of last(), so that readers can tell a change without comparing.
    uint64_t changes() const { return changes_; }

    /// Looks at one event (the listener calls it; tests may too).
    void observe(const SDL_Event& e);
    /// Back to no device seen (tests).
    void reset() { last_ = InputDevice::None; ++changes_; }

private:
    void use(InputDevice d);

    Input* input_ = nullptr;
    int listener_ = 0;

    InputDevice last_ = InputDevice::None;
    uint64_t changes_ = 0;
};

}  // namespace zv
