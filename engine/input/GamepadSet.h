#pragma once
// The gamepads plugged in, through SDL's game-controller layer (its built-in mappings plus a
// mappings file of the player's). Pads come and go while the game runs. Axis values arrive as
// events, so the same code serves real pads and synthesised events.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/StickShaping.h"

namespace zv {

class GamepadSet {
public:
    GamepadSet() = default;
    GamepadSet(const GamepadSet&) = delete;
    GamepadSet& operator=(const GamepadSet&) = delete;
    ~GamepadSet() { stop(); }

    /// Called once SDL's game-controller subsystem is up (never in headless runs): adds the mappings
    /// in `mappingsFile` (when not empty) and opens every pad already plugged in.
    void start(const std::string& mappingsFile);
    /// Closes every pad (shutdown).
    void stop();
    bool started() const { return started_; }

    /// Forgets every axis value and the pads known only from synthesised events (tests, restarts).
    void resetAxes();
    /// A pad was plugged in (SDL device index) / unplugged (instance id).
    void deviceAdded(int deviceIndex);
    void deviceRemoved(SDL_JoystickID id);
    /// An axis of pad `id` moved; `value` is SDL's raw -32768..32767.
    void axisMoved(SDL_JoystickID id, int axis, int value);

    /// Steering from the most deflected pad after the dead zone and curve: x = left stick right (+),
    /// y = left stick up (+) plus right trigger (+) minus left trigger, clamped to -1..1.
    glm::vec2 steering(const StickResponse& response) const;
    /// The left stick of the most deflected pad as it stands (no dead zone, no triggers), up positive.
    glm::vec2 leftStick() const;
    /// One axis of the most deflected pad after the dead zone and curve, in SDL's sense (y down,
    /// triggers 0..1); the sticks are shaped as pairs, so their dead zone is round.
    float shapedAxis(int axis, const StickResponse& response) const;
    /// Shakes every pad that has rumble motors: `low` and `high` 0..1 for the two motors, for
    /// `milliseconds`. Returns how many pads took it (none without a pad or rumble).
    int rumble(float low, float high, uint32_t milliseconds);
    /// Accelerometer reading of the first pad that has one, in m/s^2 (SDL's axes); false when none.
    bool accelerometer(glm::vec3& out) const;
    int count() const { return static_cast<int>(pads_.size()); }
    /// The lowest instance id of the pads known, or 0 without any.
    SDL_JoystickID firstId() const { return pads_.empty() ? 0 : pads_.begin()->first; }

private:
    struct Pad {
        SDL_GameController* handle = nullptr;
        float axes[SDL_CONTROLLER_AXIS_MAX] = {};  // -1..1 (triggers 0..1)
        bool accel = false;
        bool rumble = false;
    };
    std::map<SDL_JoystickID, Pad> pads_;
    bool started_ = false;
};

}  // namespace zv
