/*
 * Picks the gear from wheel speed alone: update works out the engine speed the current gear would
 * give and compares it with the setup's shift speeds. Two timers pace it, one for the pause in
 * drive and one for the hold after a shift. The setup is passed in on each call and is expected to
 * have passed validate.
 */
#include "packages/drive/AutomaticGearbox.h"

#include <algorithm>
#include <cmath>

namespace zv {

bool AutomaticGearbox::validate(const GearboxSetup& s, std::string& error) {
    if (s.ratios.empty()) {
        error = "the gearbox has no forward gears";
        return false;
    }
    for (size_t i = 0; i < s.ratios.size(); ++i) {
        // Written as negated comparisons so that a NaN ratio fails too.
        if (!(s.ratios[i] > 0.0f) || (i > 0 && !(s.ratios[i] < s.ratios[i - 1]))) {
            error = "the gearbox's ratios must be above 0 and fall from first gear up";
            return false;
        }
    }
    if (!(s.reverseRatio > 0.0f) || !(s.finalDrive > 0.0f)) {
        error = "the gearbox's reverseRatio and finalDrive must be above 0";
        return false;
    }
    if (!(s.downshiftRpm > 0.0f && s.downshiftRpm < s.upshiftRpm)) {
        error = "the gearbox needs 0 < downshiftRpm < upshiftRpm";
        return false;
    }
    // A shift up must land above the shift-down speed, or the box would hunt between two gears.
    for (size_t i = 1; i < s.ratios.size(); ++i) {
        // With the default setup, shifting from first to second at 6300 rpm lands at 6300 * 2.1 /
        // 3.5 = 3780, well above 2600.
        if (s.upshiftRpm * s.ratios[i] / s.ratios[i - 1] <= s.downshiftRpm) {
            error = "the gearbox's ratio steps are too wide for its shift speeds (it would hunt)";
            return false;
        }
    }
    return true;
}

void AutomaticGearbox::reset() {
    gear_ = 1;
    shiftLeft_ = 0.0f;
    // Any value past the 0.5 s hold will do: the first shift need not wait.
    sinceShift_ = 10.0f;
}

void AutomaticGearbox::selectDirection(int direction) {
    int wanted = direction < 0 ? -1 : 1;
    // Asking for the current direction keeps the gear, so repeated calls do not drop the car to
    // first.
    if ((gear_ < 0 ? -1 : 1) == wanted) return;
    gear_ = wanted;
    shiftLeft_ = 0.0f;
    sinceShift_ = 0.0f;
}

void AutomaticGearbox::update(const GearboxSetup& s, float wheelRpm, float throttle, float dt) {
    shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
    sinceShift_ += dt;
    if (gear_ < 0 || shiftLeft_ > 0.0f || s.ratios.empty()) return;
    const int top = static_cast<int>(s.ratios.size());
    // The setup may now have fewer gears than when the gear was chosen.
    gear_ = std::clamp(gear_, 1, top);
    const float engine = std::fabs(wheelRpm) * s.ratios[static_cast<size_t>(gear_ - 1)] * s.finalDrive;
    // Hold each gear a little after a shift so a bump in wheel speed cannot undo it.
    if (sinceShift_ < 0.5f) return;
    // At 500 wheel rpm first gear gives 500 * 3.5 * 3.9 = 6825, so it shifts up; a coasting car
    // holds its gear.
    if (gear_ < top && engine > s.upshiftRpm && throttle > 0.05f) {
        ++gear_;
        shiftLeft_ = s.shiftTime;
        sinceShift_ = 0.0f;
    } else if (gear_ > 1 && engine < s.downshiftRpm) {
        // Shift down only when the lower gear keeps the engine below the shift-up speed.
        const float lower = std::fabs(wheelRpm) * s.ratios[static_cast<size_t>(gear_ - 2)] * s.finalDrive;
        // The 8% margin (5796 of 6300 rpm) keeps a downshift from calling for an upshift right
        // after.
        if (lower < s.upshiftRpm * 0.92f) {
            --gear_;
            shiftLeft_ = s.shiftTime * 0.5f;
            sinceShift_ = 0.0f;
        }
    }
}

float AutomaticGearbox::totalRatio(const GearboxSetup& s) const {
    if (gear_ < 0) return -s.reverseRatio * s.finalDrive;
    if (s.ratios.empty()) return 0.0f;
    const size_t i = static_cast<size_t>(std::clamp(gear_, 1, static_cast<int>(s.ratios.size())) - 1);
    return s.ratios[i] * s.finalDrive;
}

}  // namespace zv
