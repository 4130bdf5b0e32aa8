#pragma once
// Puts a car back on the road when it leaves the map: driven off the edge of the world, fallen
// through or below the ground, or flung into a state the physics cannot hold (a non-finite pose or
// velocity). On the object with the car's RigidBody. Every physics step it checks the car; while
// the car stands upright with its wheels on the ground inside the map it remembers that pose as the
// last safe one (sampled every safePoseInterval seconds, so a pose from the moment of a crash is not
// kept), and when the car is lost it moves the car there at rest, with one log line.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace zv {

class RigidBody;

/// Where the map ends. Units: metres, world space; degrees.
struct RecoverySettings {
    /// The drivable area's centre and half size across the ground (x and z).
    glm::vec2 mapCentre{0.0f};
    glm::vec2 mapHalfSize{1000.0f};
    /// A car below this height has fallen off or through the world.
    float fallBelow = -20.0f;
    /// How far the car may lean from upright for its pose to count as safe.
    float maxSafeTilt = 25.0f;
    /// Seconds between safe-pose samples.
    float safePoseInterval = 1.0f;
    /// Above the remembered pose the car is put back (lets the suspension settle instead of
    /// starting inside the road).
    float dropHeight = 0.3f;

    /// Empty when usable, else what is wrong ("mapHalfSize must be positive").
    std::string validate() const;

    static void reflect(FieldListBuilder<RecoverySettings>& b) {
        b.field("mapCentre", &RecoverySettings::mapCentre);
        b.field("mapHalfSize", &RecoverySettings::mapHalfSize);
        b.field("fallBelow", &RecoverySettings::fallBelow);
        b.field("maxSafeTilt", &RecoverySettings::maxSafeTilt);
        b.field("safePoseInterval", &RecoverySettings::safePoseInterval);
        b.field("dropHeight", &RecoverySettings::dropHeight);
    }
};

/// Why a car counts as lost, or nothing while it is fine.
std::optional<std::string> whyVehicleIsLost(const RecoverySettings& s, const glm::vec3& position,
                                            const glm::quat& rotation, const glm::vec3& velocity,
                                            const glm::vec3& angularVelocity);

class VehicleRecovery : public Component {
public:
    RecoverySettings settings;

    void onStart() override;
    void onPhysicsStep() override;

    /// How many times the car was put back (for tests and the debug overlay).
    int recoveries() const { return recoveries_; }
    /// The pose the car would be put back at now.
    const glm::vec3& safePosition() const { return safePosition_; }

private:
    bool safeNow(const glm::vec3& position, const glm::quat& rotation) const;
    void putBack(const std::string& why);

    RigidBody* body_ = nullptr;
    glm::vec3 safePosition_{0.0f};
    glm::quat safeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    double nextSample_ = 0.0;
    int recoveries_ = 0;
    bool validated_ = false;
};

}  // namespace zv
