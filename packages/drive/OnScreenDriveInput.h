#pragma once
// What the on-screen controls hold this frame: the pedal and steering buttons, the handbrake and
// the steering wheel's turn. The widgets write it in their per-frame hooks; DriverInputReader reads
// it in the next physics steps. One state for each world (a service the world owns), like the
// touch screen it stands for. Buttons count their holders, so two buttons with one action (auto
// race's second brake) add up.
#include <array>
#include <cstddef>

namespace zv {

class World;

struct OnScreenDriveInput {
    enum Action { kAccelerate = 0, kBrake = 1, kLeft = 2, kRight = 3, kHandbrake = 4 };

    /// How many buttons hold each action.
    std::array<int, 5> holders{};
    /// The on-screen steering wheel, -1 (full left) .. 1 (full right); 0 when let go.
    float wheelSteer = 0.0f;

    /// A button starts / stops holding an action.
    void press(int action) { ++holders[static_cast<std::size_t>(action)]; }
    void release(int action) {
        int& h = holders[static_cast<std::size_t>(action)];
        if (h > 0) --h;
    }
    bool held(int action) const { return holders[static_cast<std::size_t>(action)] > 0; }
    bool accelerate() const { return held(kAccelerate); }
    bool brake() const { return held(kBrake); }
    bool left() const { return held(kLeft); }
    bool right() const { return held(kRight); }
    bool handbrake() const { return held(kHandbrake); }

    /// The state of `world`'s controls; a world that has none yet gets an empty one.
    static OnScreenDriveInput& of(World& world);
    /// Nothing held (tests, a fresh run).
    void clear() { *this = OnScreenDriveInput(); }
};

}  // namespace zv
