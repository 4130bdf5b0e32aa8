#pragma once
// The car's engine and tyre sounds: two looping sources on the car, the engine pitched by its
// speed and louder on the throttle, the tyres fading in as they slide.
#include <memory>

#include "engine/scene/Ref.h"

namespace zv {

class AudioClip;
class AudioSource;
class GameObject;

class VehicleSound {
public:
    /// Pitch of the engine loop at idle and at the rev limit.
    float minPitch = 0.6f;
    float maxPitch = 2.2f;
    /// Loudest levels, 0..1.
    float engineVolume = 0.7f;
    float skidVolume = 0.8f;

    /// The tyres are heard along the wheel's roll only while it turns slower than this (rpm): locked
    /// under the brakes or the handbrake, or spinning up from rest. A wheel that spins faster than the
    /// road under full throttle at speed is the engine's to be heard, not the tyres' squeal.
    float slideBelowRpm = 150.0f;

    /// How hard one grounded wheel slides, m/s, for `update`: its sideways slip, and its slip along
    /// the roll (|spin speed - ground speed|) while it turns slower than `slideBelowRpm`.
    float wheelSlide(float sidewaysSlip, float rpm, float spinSpeed, float groundSpeed) const;

    /// Called once when the car starts: adds a looping source per clip to `car` (either may be null).
    void attach(GameObject& car, const std::shared_ptr<AudioClip>& engineClip, const std::shared_ptr<AudioClip>& skidClip);
    /// Called every frame: `rpmShare` 0 (idle) .. 1 (limiter), `throttle` 0..1, `slide` m/s of the
    /// tyre that slides most (sideways slip or wheel spin / lock as a speed).
    void update(float rpmShare, float throttle, float slide, float dt);

    /// The sources, for tests and the mixer set-up (null when there was no clip).
    AudioSource* engine() const;
    AudioSource* skid() const;

private:
    Ref<AudioSource> engine_;
    Ref<AudioSource> skid_;
    float skidLevel_ = 0.0f;
};

}  // namespace zv
