#pragma once
// An automatic gearbox with reverse: it shifts up near the top of the engine's range and down
// when the engine would bog, pausing the drive for a moment at each shift. The controller picks
// the direction (forward or reverse) when the car has nearly stopped.
#include <string>
#include <vector>

#include "engine/scene/Reflection.h"

namespace zv {

struct GearboxSetup {
    /// Forward gear ratios, first gear first.
    std::vector<float> ratios{3.5f, 2.1f, 1.45f, 1.1f, 0.87f, 0.72f};
    float reverseRatio = 3.3f;
    float finalDrive = 3.9f;
    /// Engine speeds, rpm, for shifting up and down.
    float upshiftRpm = 6300.0f;
    float downshiftRpm = 2600.0f;
    /// Seconds without drive during a shift.
    float shiftTime = 0.2f;

    static void reflect(FieldListBuilder<GearboxSetup>& b) {
        b.field("ratios", &GearboxSetup::ratios);
        b.field("reverseRatio", &GearboxSetup::reverseRatio);
        b.field("finalDrive", &GearboxSetup::finalDrive);
        b.field("upshiftRpm", &GearboxSetup::upshiftRpm);
        b.field("downshiftRpm", &GearboxSetup::downshiftRpm);
        b.field("shiftTime", &GearboxSetup::shiftTime);
    }
};

class AutomaticGearbox {
public:
    /// False (with `error` set) when the setup cannot drive: no gears, ratios not falling, bad speeds.
    static bool validate(const GearboxSetup& setup, std::string& error);

    /// Starts in first gear, forward.
    void reset();
    /// Chooses forward (+1) or reverse (-1); the controller calls it only near standstill.
    void selectDirection(int direction);
    /// Once per physics step: `wheelRpm` is the driven wheels' mean spin (rpm, signed, forward
    /// positive), `throttle` 0..1, `dt` seconds. Shifts when due.
    void update(const GearboxSetup& setup, float wheelRpm, float throttle, float dt);

    /// -1 reverse, 1.. forward gears.
    int gear() const { return gear_; }
    int direction() const { return gear_ < 0 ? -1 : 1; }
    /// True while a shift is under way (no drive).
    bool shifting() const { return shiftLeft_ > 0.0f; }
    /// Ratio from engine to wheels, signed (negative in reverse), final drive included.
    float totalRatio(const GearboxSetup& setup) const;

private:
    int gear_ = 1;
    float shiftLeft_ = 0.0f;
    float sinceShift_ = 10.0f;
};

}  // namespace zv
