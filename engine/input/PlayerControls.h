#pragma once
// The player's own controls: the bindings of the action map, how fast the steering keys turn the
// wheel, how the pad's stick answers (sensitivity and dead zone) and whether pads vibrate. Read
// from the controls store when the input starts, applied to Input, and written back on every
// change. Stored as
//   {"version": 1, "bindings": {...ActionMap::bindingsJson...},
//    "keyboardSteering": 3.0, "padSteering": 1.0, "padDeadZone": 0.15, "vibration": true}
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace zv {

class ControlsStore;
class Input;

struct SteeringFeel {
    /// Units per second the steering keys move the wheel (centring is twice as fast).
    float keyboardSteering = 3.0f;
    /// The stick's answer near centre: 1 the stock curve, 2 twice as eager, 0.5 half as eager.
    float padSteering = 1.0f;
    /// Fraction of the stick's travel ignored round its rest.
    float padDeadZone = 0.15f;
    bool vibration = true;

    static constexpr float kKeyboardMin = 1.0f, kKeyboardMax = 8.0f;
    static constexpr float kPadMin = 0.5f, kPadMax = 2.0f;
    static constexpr float kDeadZoneMin = 0.0f, kDeadZoneMax = 0.5f;

    /// The same with every value brought into its range (NaN becomes the default).
    SteeringFeel clamped() const;
    bool operator==(const SteeringFeel&) const = default;
};

/// The controls of one world's player: the input module's system owns them and provides them to
/// the world (world().service<PlayerControls>()).
class PlayerControls {
public:

    /// Starts from what `store` holds (may be null: nothing is kept) and applies it to `input`,
    /// whose action map must already hold the game's defaults. Problems are logged, one line each.
    void attach(Input& input, ControlsStore* store);
    void detach();

    const SteeringFeel& feel() const { return feel_; }
    /// Applies and stores a new feel.
    void setFeel(const SteeringFeel& feel);
    /// Stores the bindings after a change through Input::actions().
    void bindingsChanged() { save(); }
    /// The feel of a player who changed nothing.
    const SteeringFeel& defaults() const { return baseline_; }
    /// Bindings and feel back to the game's defaults, stored.
    void resetToDefaults();
    /// Writes the store; false (logged once per failure) when it could not.
    bool save();

    nlohmann::json toJson() const;
    /// Reads a stored object into the bindings and the feel; each bad entry is skipped with a line.
    void fromJson(const nlohmann::json& stored, std::vector<std::string>& problems);

private:
    void apply();

    Input* input_ = nullptr;
    ControlsStore* store_ = nullptr;
    SteeringFeel feel_;
    SteeringFeel baseline_;
};

}  // namespace zv
