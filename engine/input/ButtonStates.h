#pragma once
// Held / went-down / went-up state of a set of buttons, each of which several devices can hold at
// once (the space bar and a gamepad's A both hold "Jump"). A button goes down when its first holder
// presses it and up when its last holder lets go; the went-down and went-up flags last one frame.
#include <cstdint>
#include <unordered_map>

namespace zv {

class ButtonStates {
public:
    /// A holder (one bit per device kind) pressed button `id`. Called as events arrive.
    void press(int64_t id, uint32_t holderBit);
    /// A holder let go of button `id`.
    void release(int64_t id, uint32_t holderBit);
    /// Every button held by this holder is let go (a device was unplugged, the window lost focus).
    void releaseHolder(uint32_t holderBit);
    /// Called at the start of each input frame: forgets last frame's went-down and went-up flags.
    void newFrame();
    /// Forgets everything (tests, scene resets).
    void clear() { states_.clear(); }

    bool held(int64_t id) const;
    /// The holder bits of button `id` now (0 when nobody holds it).
    uint32_t holders(int64_t id) const;
    bool wentDown(int64_t id) const;
    bool wentUp(int64_t id) const;

private:
    struct State {
        uint32_t holders = 0;
        bool down = false;
        bool up = false;
    };
    const State* find(int64_t id) const;
    std::unordered_map<int64_t, State> states_;
};

}  // namespace zv
