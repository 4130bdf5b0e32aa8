#pragma once
// The chase view's sense of speed and impact, as numbers the camera switch applies on top of the
// orbit rig: the field of view widens and the camera drops back as the car speeds up, the view
// trembles a little over bumps and kerbs, and a hard hit jolts it. Frame-rate independent: every
// value eases towards its target with a time constant, and the shake is a sum of fixed sines of
// game time (no random numbers, so a run looks the same every time).
#include <glm/vec3.hpp>

namespace zv::game {

struct ChaseFeelSettings {
    float restFieldOfView = 60.0f;   ///< degrees, standing still
    float topFieldOfView = 74.0f;    ///< degrees, at topSpeedKmh and above
    float topSpeedKmh = 140.0f;      ///< where the effects stop growing
    float extraDistance = 2.4f;      ///< metres the camera drops back at topSpeedKmh
    float easeSeconds = 0.35f;       ///< time constant of the field of view and distance
    float bumpShake = 0.05f;         ///< metres of shake per m/s of sudden vertical change
    float maxShake = 0.12f;          ///< metres
    float shakeDecaySeconds = 0.25f;
    float joltPerMetrePerSecond = 0.045f;  ///< metres of jolt per m/s of impact speed
    float maxJolt = 0.7f;            ///< metres
    float joltDecaySeconds = 0.35f;

    /// False with the first bad value named in `why`.
    bool validate(const char** why) const;
};

class ChaseCameraFeel {
public:
    ChaseFeelSettings settings;

    /// One frame of `dt` game seconds at `speedKmh`; `verticalKick` is the car body's change of
    /// vertical velocity this frame (m/s, bumps and kerbs); `impact` the approach speed of a hit
    /// that began this frame (m/s, 0 when none), pushing the view along `impactDirection`.
    void update(float dt, float time, float speedKmh, float verticalKick, float impact, const glm::vec3& impactDirection);

    float fieldOfView() const { return fov_; }
    /// Metres to move the camera back along its view, beyond the rig's distance.
    float extraDistance() const { return distance_; }
    /// World-space offset for the shake and the jolt, metres.
    glm::vec3 offset() const { return offset_; }
    float shake() const { return shake_; }
    float jolt() const { return jolt_; }
    void reset();

private:
    float fov_ = 60.0f;
    float distance_ = 0.0f;
    float shake_ = 0.0f;
    float jolt_ = 0.0f;
    glm::vec3 joltDirection_{0.0f, 0.0f, 1.0f};
    float joltStart_ = 0.0f;
    glm::vec3 offset_{0.0f};
    bool started_ = false;
};

}  // namespace zv::game
