#pragma once
// One control of a gamepad that an action can be bound to: a button, or one direction of an axis
// (a stick pushed one way, a trigger pulled). Named in files by SDL's game-controller names with a
// sign for stick directions ("a", "dpup", "start", "leftx-", "lefty+", "righttrigger"), and shown to
// the player by short labels ("A", "D-pad up", "Left stick left", "RT").
#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace zv {

struct PadControl {
    enum class Kind { None, Button, AxisPlus, AxisMinus };
    Kind kind = Kind::None;
    int index = -1;  ///< an SDL_GameControllerButton or SDL_GameControllerAxis

    static PadControl button(SDL_GameControllerButton b) { return {Kind::Button, static_cast<int>(b)}; }
    static PadControl axis(SDL_GameControllerAxis a, bool positive) {
        return {positive ? Kind::AxisPlus : Kind::AxisMinus, static_cast<int>(a)};
    }
    bool empty() const { return kind == Kind::None; }
    bool isAxis() const { return kind == Kind::AxisPlus || kind == Kind::AxisMinus; }
    bool operator==(const PadControl&) const = default;
};

/// "a", "leftx-", "righttrigger"; empty for no control.
std::string padControlName(const PadControl& c);
/// The control a file names, or nothing for an unknown name. Triggers take no sign (they only pull).
std::optional<PadControl> parsePadControl(std::string_view name);
/// What the player reads: "A", "Left stick left", "RT", "D-pad up"; "-" for no control.
std::string padControlLabel(const PadControl& c);

}  // namespace zv
