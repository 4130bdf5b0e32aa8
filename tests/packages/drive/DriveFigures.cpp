// Measures the player vehicle on the test ground and prints the figures, one preset after the
// other: 0-100 km/h, top speed, stopping distance from 50 km/h, turning circle, the narrowest bay
// the autopilot reverse-parks into and, in the drift preset, the drift angle it holds.
//   drive_figures [preset ...]      (default: 0 3)
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/packages/drive/helpers/DriveRig.h"
#include "packages/drive/DrivePreset.h"

using namespace zv;
using zv::drivetest::DriveRig;

namespace {

constexpr float kRadToDeg = 57.2957795f;

/// Counts collisions of its object with the car.
class ContactCounter : public Component {
public:
    int hits = 0;
    void onCollisionBegin(const Collision& c) override {
        if (c.gameObject && c.gameObject->compareTag("Player")) ++hits;
    }
};

/// Holds a forward speed (m/s) with the throttle and a steer value, through the override.
void hold(VehicleController& car, float speed, float steer) {
    DriveCommand c;
    c.steer = steer;
    c.rawThrottle = true;
    const float e = speed - car.forwardSpeed();
    c.throttle = std::clamp(0.1f + e * 0.4f, 0.0f, 1.0f);
    if (e < -0.5f) c.brake = std::clamp(-e * 0.3f, 0.0f, 1.0f);
    car.overrideCommand(c);
}

double zeroToHundred(int preset) {
    DriveRig rig(preset);
    auto& car = rig.car({0, 0.1f, -5000});
    rig.run(1.0);
    rig.input.holdAxis("Vertical", 1.0f);
    return rig.runUntil([&] { return car.currentSpeed() >= 100.0f; }, 60.0);
}

float topSpeed(int preset, double& seconds) {
    DriveRig rig(preset);
    auto& car = rig.car({0, 0.1f, -5900});
    rig.run(1.0);
    rig.input.holdAxis("Vertical", 1.0f);
    float best = 0.0f, lastCheck = 0.0f;
    seconds = 0.0;
    for (int i = 1; i <= 150 * 60; ++i) {
        rig.world->frame(1.0 / 60.0);
        best = std::max(best, car.currentSpeed());
        if (i % 300 == 0) {  // every 5 s: still gaining more than 0.2 km/h?
            if (best - lastCheck < 0.2f) break;
            lastCheck = best;
            seconds = i / 60.0;
        }
    }
    return best;
}

float stoppingDistance(int preset, float& fromKmh) {
    DriveRig rig(preset);
    auto& car = rig.car({0, 0.1f, -5000});
    rig.run(1.0);
    rig.input.holdAxis("Vertical", 1.0f);
    rig.runUntil([&] { return car.currentSpeed() >= 50.0f; }, 30.0);
    fromKmh = car.currentSpeed();
    const glm::vec3 at = rig.carPosition();
    rig.input.holdAxis("Vertical", -1.0f);
    rig.runUntil([&] { return car.forwardSpeed() < 0.05f; }, 20.0);
    return glm::length(rig.carPosition() - at);
}

/// Diameter of the circle the outer front wheel runs at full lock and walking pace (kerb to kerb).
float turningCircle(int preset) {
    DriveRig rig(preset);
    auto& car = rig.car();
    rig.run(1.0);
    std::vector<glm::vec3> outer;
    for (int i = 0; i < 20 * 60; ++i) {
        hold(car, 8.0f / 3.6f, 1.0f);
        rig.world->frame(1.0 / 60.0);
        if (i > 5 * 60) outer.push_back(car.wheel(kFrontLeft)->transform().position());
    }
    glm::vec3 c(0.0f);
    for (auto& p : outer) c += p;
    c /= static_cast<float>(outer.size());
    float r = 0.0f;
    for (auto& p : outer) r += glm::length(glm::vec2(p.x - c.x, p.z - c.z));
    r /= static_cast<float>(outer.size());
    // The tyre's outer edge: a tyre is about 0.2 m wide.
    return 2.0f * (r + 0.1f);
}

struct ParkResult {
    bool ok = false;
    float error = 0.0f;    // m from the bay's centre
    float heading = 0.0f;  // degrees off the bay's axis
    int hits = 0;
    double seconds = 0.0;
};

/// A perpendicular bay between two parked cars (1.8 m wide, 4.4 m long) with `gap` metres
/// between them; the car starts in the aisle, past the bay, and the autopilot backs into it.
ParkResult reversePark(int preset, float gap) {
    DriveRig rig(preset);
    const float bayZ = 6.0f;
    auto& left = rig.box("parkedLeft", {-(gap * 0.5f + 0.9f), 0.7f, bayZ}, {1.8f, 1.4f, 4.4f});
    auto& right = rig.box("parkedRight", {gap * 0.5f + 0.9f, 0.7f, bayZ}, {1.8f, 1.4f, 4.4f});
    auto& l = left.addComponent<ContactCounter>();
    auto& r = right.addComponent<ContactCounter>();
    GameObject& bay = rig.marker("bay", {0.0f, 0.0f, bayZ}, 180.0f);  // parked nose out, facing the aisle
    auto& car = rig.car({6.5f, 0.1f, bayZ - 2.2f - 4.0f - 0.9f}, 90.0f);
    rig.run(1.0);
    auto& pilot = car.gameObject().addComponent<VehicleAutopilot>();
    pilot.driveTo(&bay, true);
    ParkResult res;
    res.seconds = rig.runUntil([&] { return pilot.arrived(); }, 60.0);
    rig.run(0.5);
    const glm::vec3 p = rig.carPosition();
    res.error = glm::length(glm::vec2(p.x, p.z - bayZ));
    const glm::vec3 f = car.transform().forward();
    res.heading = std::fabs(std::atan2(f.x, -f.z)) * kRadToDeg;
    res.hits = l.hits + r.hits;
    res.ok = res.seconds > 0.0 && res.hits == 0 && res.error < 0.5f && res.heading < 6.0f;
    return res;
}

struct DriftResult {
    float meanAngle = 0.0f;  // degrees
    float heldSeconds = 0.0f;
    float meanSpeed = 0.0f;  // km/h
    // After the first two seconds of the slide: the range of angle (degrees) and speed (km/h).
    float minAngle = 0.0f, maxAngle = 0.0f;
    float minSpeed = 0.0f, maxSpeed = 0.0f;
    float startSpeed = 0.0f, endSpeed = 0.0f;  // km/h
};

/// Sets the car sliding with a flick of the handbrake at 60 km/h, then holds the slide the way a
/// driver does: steady throttle, steering into the turn while the angle is below 30 degrees and
/// against it above (the preset's counter-steer and drift assists add theirs). The angle counts
/// while it stays above 10 degrees.
DriftResult drift(int preset) {
    DriveRig rig(preset);
    auto& car = rig.car();
    rig.run(1.0);
    rig.runUntil([&] {
        hold(car, 65.0f / 3.6f, 0.0f);
        return car.currentSpeed() >= 60.0f;
    }, 20.0);
    for (int i = 0; i < 30; ++i) {
        car.overrideCommand(DriveCommand{1.0f, 0.6f, 0.0f, true, true});
        rig.world->frame(1.0 / 60.0);
    }
    DriftResult res;
    float sum = 0.0f, speed = 0.0f;
    int n = 0;
    res.startSpeed = car.currentSpeed();
    res.minAngle = res.minSpeed = 1e9f;
    for (int i = 0; i < 15 * 60; ++i) {
        const float steer = std::clamp(0.35f + 0.04f * (car.slipAngle() + 30.0f), -1.0f, 1.0f);
        car.overrideCommand(DriveCommand{steer, 0.9f, 0.0f, false, true});
        rig.world->frame(1.0 / 60.0);
        if (i < 30) continue;  // the flick settles
        if (std::fabs(car.slipAngle()) <= 10.0f) break;
        sum += std::fabs(car.slipAngle());
        speed += car.currentSpeed();
        ++n;
        res.endSpeed = car.currentSpeed();
        if (n <= 2 * 60) continue;
        res.minAngle = std::min(res.minAngle, std::fabs(car.slipAngle()));
        res.maxAngle = std::max(res.maxAngle, std::fabs(car.slipAngle()));
        res.minSpeed = std::min(res.minSpeed, car.currentSpeed());
        res.maxSpeed = std::max(res.maxSpeed, car.currentSpeed());
    }
    if (n <= 2 * 60) res.minAngle = res.minSpeed = 0.0f;
    res.meanAngle = n ? sum / static_cast<float>(n) : 0.0f;
    res.meanSpeed = n ? speed / static_cast<float>(n) : 0.0f;
    res.heldSeconds = static_cast<float>(n) / 60.0f;
    return res;
}

}  // namespace

int main(int argc, char** argv) {
    log::setEchoToStderr(false);
    registerAllTypes();
    std::vector<int> presets;
    for (int i = 1; i < argc; ++i) presets.push_back(std::atoi(argv[i]));
    if (presets.empty()) presets = {0, 3};
    for (int p : presets) {
        fmt::print("preset {} ({})\n", p, DrivePresets::besideTheProgram().forIndex(p).name);
        fmt::print("  0-100 km/h             {:.2f} s\n", zeroToHundred(p));
        double topTime = 0.0;
        const float top = topSpeed(p, topTime);
        fmt::print("  top speed              {:.1f} km/h (reached after {:.0f} s)\n", top, topTime);
        float from = 0.0f;
        const float stop = stoppingDistance(p, from);
        fmt::print("  stopping distance      {:.2f} m from {:.1f} km/h\n", stop, from);
        fmt::print("  turning circle         {:.2f} m (kerb to kerb)\n", turningCircle(p));
        float narrowest = 0.0f;
        ParkResult best, failed;
        float failedGap = 0.0f;
        for (float gap = 3.6f; gap >= 1.85f; gap -= 0.05f) {
            ParkResult r = reversePark(p, gap);
            if (!r.ok) {
                failed = r;
                failedGap = gap;
                break;
            }
            narrowest = gap;
            best = r;
        }
        if (narrowest > 0.0f)
            fmt::print("  reverse-park gap       {:.2f} m (car 1.80 m wide; {:.2f} m off centre, {:.1f} deg, {:.1f} s)\n",
                       narrowest, best.error, best.heading, best.seconds);
        if (narrowest > 0.0f && failedGap > 0.0f)
            fmt::print("    next gap {:.2f} m: {:.2f} m off, {:.1f} deg, {} hits, {:.1f} s\n", failedGap, failed.error,
                       failed.heading, failed.hits, failed.seconds);
        else {
            ParkResult r = reversePark(p, 3.6f);
            fmt::print("  reverse-park gap       none up to 3.60 m (at 3.60: {:.2f} m off, {:.1f} deg, {} hits, {:.1f} s)\n",
                       r.error, r.heading, r.hits, r.seconds);
        }
        if (p == 3 || presets.size() == 1) {
            DriftResult d = drift(p);
            fmt::print("  drift angle            {:.1f} deg held for {:.1f} s at {:.0f} km/h\n", d.meanAngle, d.heldSeconds,
                       d.meanSpeed);
            fmt::print("    from {:.0f} to {:.0f} km/h; after 2 s {:.1f}-{:.1f} deg at {:.0f}-{:.0f} km/h\n", d.startSpeed,
                       d.endSpeed, d.minAngle, d.maxAngle, d.minSpeed, d.maxSpeed);
        }
    }
    return 0;
}
