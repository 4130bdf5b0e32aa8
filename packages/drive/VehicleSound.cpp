/*
 * Plays two loops that never stop and shapes them only through volume and pitch. attach comes
 * first; a source without a clip stays unset and update skips it.
 */
#include "packages/drive/VehicleSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace zv {

namespace {
AudioSource* addLoop(GameObject& car, const std::shared_ptr<AudioClip>& clip) {
    auto& src = car.addComponent<AudioSource>();
    src.playOnAwake = false;
    src.loop = true;
    src.spatialBlend = 1.0f;
    src.minDistance = 4.0f;
    // Starts silent, as the loop plays at once but its level is first set by update.
    src.volume = 0.0f;
    src.clip = clip;
    src.play();
    return &src;
}
}  // namespace

void VehicleSound::attach(GameObject& car, const std::shared_ptr<AudioClip>& engineClip,
                          const std::shared_ptr<AudioClip>& skidClip) {
    if (engineClip) engine_ = Ref<AudioSource>(addLoop(car, engineClip));
    if (skidClip) skid_ = Ref<AudioSource>(addLoop(car, skidClip));
}

float VehicleSound::wheelSlide(float sidewaysSlip, float rpm, float spinSpeed, float groundSpeed) const {
    // A locked wheel (0 rpm) over ground passing at 12 m/s slides 12; at 800 rpm this part is 0.
    const float along = std::fabs(rpm) < slideBelowRpm ? std::fabs(std::fabs(spinSpeed) - std::fabs(groundSpeed)) : 0.0f;
    return std::max(std::fabs(sidewaysSlip), along);
}

void VehicleSound::update(float rpmShare, float throttle, float slide, float dt) {
    rpmShare = std::clamp(rpmShare, 0.0f, 1.0f);
    if (AudioSource* e = engine()) {
        e->pitch = minPitch + (maxPitch - minPitch) * rpmShare;
        // Off the throttle the engine keeps 45% of its level: 0.315 with the default 0.7.
        e->volume = engineVolume * (0.45f + 0.55f * std::clamp(throttle, 0.0f, 1.0f));
    }
    if (AudioSource* s = skid()) {
        // Audible from about 1.5 m/s of sliding, full at 7 m/s; fades quicker than it rises.
        const float target = std::clamp((slide - 1.5f) / 5.5f, 0.0f, 1.0f);
        const float rate = target > skidLevel_ ? 6.0f : 3.0f;
        // The step is limited by dt, so a full rise takes about 1/6 s and a full fade 1/3 s at any
        // frame rate, without overshooting the target.
        skidLevel_ += std::clamp(target - skidLevel_, -rate * dt, rate * dt);
        s->volume = skidVolume * skidLevel_;
        s->pitch = 0.9f + 0.2f * skidLevel_;
    }
}

AudioSource* VehicleSound::engine() const { return engine_.get(); }
AudioSource* VehicleSound::skid() const { return skid_.get(); }

}  // namespace zv
