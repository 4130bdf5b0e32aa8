/*
 * Holds the player's steering feel and moves it between the store and Input. attach() derives a
 * baseline from the input's current stick response, lays the stored values over it and applies the
 * result. Later changes through setFeel() or resetToDefaults() update feel_, push it to Input and
 * then write the store. Input and store are borrowed pointers, so both must outlive the
 * attachment; detach() only forgets them.
 */
#include "engine/input/PlayerControls.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/Input.h"

namespace zv {

namespace {
constexpr int kVersion = 1;
// The stock stick curve (StickResponse::exponent) that padSteering 1 stands for.
constexpr float kStockCurve = 1.5f;

// The finite check comes first because std::clamp would pass NaN through. Infinity also gives the
// fallback, not the nearest limit.
float within(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

SteeringFeel SteeringFeel::clamped() const {
    SteeringFeel d, out = *this;
    out.keyboardSteering = within(keyboardSteering, kKeyboardMin, kKeyboardMax, d.keyboardSteering);
    out.padSteering = within(padSteering, kPadMin, kPadMax, d.padSteering);
    out.padDeadZone = within(padDeadZone, kDeadZoneMin, kDeadZoneMax, d.padDeadZone);
    return out;
}

void PlayerControls::attach(Input& input, ControlsStore* store) {
    input_ = &input;
    store_ = store;
    // The machine's settings (gamepadDeadZone, gamepadCurve) are the baseline the player starts from.
    const StickResponse stick = input.stickResponse();
    baseline_ = {};
    baseline_.padDeadZone = stick.deadZone;
    // The inverse of the division in apply(): an exponent of 1.5 gives padSteering 1, and 3.0
    // gives 0.5. The lower bound of 0.01 prevents division by zero.
    baseline_.padSteering = kStockCurve / std::max(stick.exponent, 0.01f);
    // An exponent of 0.5 would give padSteering 3; it is cut to 2, so apply() then sets the
    // exponent to 0.75.
    baseline_ = baseline_.clamped();
    feel_ = baseline_;
    if (store_) {
        std::string problem;
        if (auto stored = store_->read(problem)) {
            std::vector<std::string> problems;
            fromJson(*stored, problems);
            for (const std::string& p : problems) log::warningf("controls: {}", p);
        } else if (!problem.empty()) {
            // An empty store that reports no problem stays silent, and the baseline remains in
            // force.
            log::warning(problem);
        }
    }
    // Runs without a store too, so Input always gets the clamped baseline.
    apply();
}

void PlayerControls::detach() {
    input_ = nullptr;
    store_ = nullptr;
    feel_ = baseline_ = {};
}

void PlayerControls::apply() {
    if (!input_) return;
    AxisResponse keys;
    keys.sensitivity = feel_.keyboardSteering;
    keys.gravity = feel_.keyboardSteering * 2.0f;
    input_->setAxisResponse("Horizontal", keys);
    StickResponse stick = input_->stickResponse();
    // Dead zone and exponent are both replaced, so the machine's own values survive only through
    // baseline_.
    stick.deadZone = feel_.padDeadZone;
    // A more sensitive stick bends less: more of the wheel for a small push.
    stick.exponent = kStockCurve / feel_.padSteering;
    input_->setStickResponse(stick);
}

void PlayerControls::setFeel(const SteeringFeel& feel) {
    feel_ = feel.clamped();
    apply();
    save();
}

void PlayerControls::resetToDefaults() {
    // Must come before save(), which writes the bindings as the action map holds them at that
    // moment.
    if (input_) input_->actions().resetToDefaults();
    feel_ = baseline_;
    apply();
    save();
}

bool PlayerControls::save() {
    if (!store_) return false;
    std::string error;
    if (store_->write(toJson(), error)) return true;
    log::warning(error);
    return false;
}

nlohmann::json PlayerControls::toJson() const {
    nlohmann::json out = {{"version", kVersion},
                          {"keyboardSteering", feel_.keyboardSteering},
                          {"padSteering", feel_.padSteering},
                          {"padDeadZone", feel_.padDeadZone},
                          {"vibration", feel_.vibration}};
    if (input_) out["bindings"] = input_->actions().bindingsJson();
    return out;
}

// Only feel_ and the bindings change here; the caller must run apply() to pass the feel on to
// Input, as attach() does.
void PlayerControls::fromJson(const nlohmann::json& stored, std::vector<std::string>& problems) {
    if (!stored.is_object()) {
        problems.push_back("expected an object");
        return;
    }
    // Starting from the baseline means a missing or mistyped key gets the machine's value, not the
    // feel in use before.
    SteeringFeel d = baseline_;
    auto number = [&](const char* key, float& out, float lo, float hi) {
        auto it = stored.find(key);
        if (it == stored.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            problems.push_back(fmt::format("{}: expected a number", key));
            return;
        }
        float v = it->get<float>();
        // An out-of-range number is reported but still used: keyboardSteering 10 becomes 8.
        if (v < lo || v > hi) problems.push_back(fmt::format("{}: {} is outside {} to {}; using the nearest", key, v, lo, hi));
        out = std::clamp(v, lo, hi);
    };
    number("keyboardSteering", d.keyboardSteering, SteeringFeel::kKeyboardMin, SteeringFeel::kKeyboardMax);
    number("padSteering", d.padSteering, SteeringFeel::kPadMin, SteeringFeel::kPadMax);
    number("padDeadZone", d.padDeadZone, SteeringFeel::kDeadZoneMin, SteeringFeel::kDeadZoneMax);
    if (auto it = stored.find("vibration"); it != stored.end()) {
        if (it->is_boolean()) d.vibration = it->get<bool>();
        else problems.push_back("vibration: expected true or false");
    }
    feel_ = d;
    if (auto b = stored.find("bindings"); b != stored.end() && input_) input_->actions().applyBindingsJson(*b, problems);
}

}  // namespace zv
