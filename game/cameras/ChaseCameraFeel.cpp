/*
 * Turns speed, bumps and hits into a field of view, an extra distance and a positional offset,
 * which callers read through the getters after `update`. Speed drives the first two through one
 * shared easing; shake and jolt decay separately and are summed into the offset. `update` does not
 * check the settings, and it divides by the top speed and the time constants, so they must pass
 * `validate` first.
 */
#include "game/cameras/ChaseCameraFeel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace zv::game {

// The negated comparisons make NaN fail. `why` may be null and is left untouched on success.
bool ChaseFeelSettings::validate(const char** why) const {
    const auto bad = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    if (!(restFieldOfView > 1.0f && restFieldOfView < 170.0f)) return bad("restFieldOfView must be between 1 and 170 degrees");
    if (!(topFieldOfView >= restFieldOfView && topFieldOfView < 170.0f)) return bad("topFieldOfView must be between restFieldOfView and 170");
    if (!(topSpeedKmh > 0.0f)) return bad("topSpeedKmh must be above 0");
    if (!(easeSeconds > 0.0f && shakeDecaySeconds > 0.0f && joltDecaySeconds > 0.0f)) return bad("the time constants must be above 0");
    if (!(extraDistance >= 0.0f && maxShake >= 0.0f && maxJolt >= 0.0f)) return bad("distances must not be negative");
    return true;
}

namespace {
/// The share of the way to the target covered in `dt` with time constant `tau`.
float ease(float dt, float tau) { return 1.0f - std::exp(-std::max(0.0f, dt) / tau); }
}  // namespace

// The old jolt direction and start time can stay: with `jolt_` at zero they have no effect until a
// hit sets both.
void ChaseCameraFeel::reset() {
    fov_ = settings.restFieldOfView;
    distance_ = shake_ = jolt_ = 0.0f;
    offset_ = glm::vec3(0.0f);
    started_ = true;
}

void ChaseCameraFeel::update(float dt, float time, float speedKmh, float verticalKick, float impact,
                             const glm::vec3& impactDirection) {
    const ChaseFeelSettings& s = settings;
    if (!started_) reset();
    const float share = std::clamp(speedKmh / s.topSpeedKmh, 0.0f, 1.0f);
    // Ease in: the effect grows faster at high speed, where it matters.
    const float grow = share * (2.0f - share);
    const float k = ease(dt, s.easeSeconds);
    // At 70 km/h `share` is 0.5 and `grow` 0.75, so the defaults aim for 70.5 degrees and 1.8
    // metres.
    fov_ += (s.restFieldOfView + (s.topFieldOfView - s.restFieldOfView) * grow - fov_) * k;
    distance_ += (s.extraDistance * grow - distance_) * k;

    const float decayShake = std::exp(-std::max(0.0f, dt) / s.shakeDecaySeconds);
    // Takes the larger of old and new, not their sum: a 2 m/s kick gives 0.1, and 3 m/s is capped
    // at 0.12.
    shake_ = std::min(s.maxShake, std::max(shake_ * decayShake, std::fabs(verticalKick) * s.bumpShake));
    const float decayJolt = std::exp(-std::max(0.0f, dt) / s.joltDecaySeconds);
    jolt_ *= decayJolt;
    if (impact > 0.0f) {
        const float j = std::min(s.maxJolt, impact * s.joltPerMetrePerSecond);
        // Compared after the decay, so a weaker hit neither restarts nor redirects a stronger jolt
        // still fading.
        if (j > jolt_) {
            jolt_ = j;
            joltStart_ = time;
            const float len = glm::length(impactDirection);
            joltDirection_ = len > 1e-4f ? impactDirection / len : glm::vec3(0.0f, 0.0f, 1.0f);
        }
    }
    // Shake: three incommensurate sines per axis, mostly vertical.
    const float t = time;
    const glm::vec3 wobble{std::sin(t * 37.0f) * 0.6f + std::sin(t * 23.0f) * 0.4f,
                           std::sin(t * 41.0f) * 0.7f + std::sin(t * 29.0f) * 0.3f,
                           std::sin(t * 31.0f) * 0.5f};
    // The jolt springs back and forth a few times as it fades.
    const float spring = std::cos((t - joltStart_) * 28.0f);
    // The cosine is 1 on the frame of the hit, so the jolt shows in full at once, then first
    // reverses after about 0.06 seconds.
    offset_ = wobble * shake_ + joltDirection_ * (jolt_ * spring);
}

}  // namespace zv::game
