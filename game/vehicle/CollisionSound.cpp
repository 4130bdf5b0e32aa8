/*
 * Collects impact velocity between evaluations and plays at most one clip for each.
 * ProcessContact() adds to sumImpactVelocity as collisions begin; onUpdate() empties that sum once
 * the interval has passed, and the length of what it took decides between silence, the middle set
 * and the great set. onStart() creates the audio source that onUpdate() plays and route() joins to
 * the mixer group.
 */
#include "game/vehicle/CollisionSound.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace zv::game {

namespace {
std::shared_ptr<AudioClip> pick(World& w, const std::vector<std::shared_ptr<AudioClip>>& set) {
    // An empty set gives null, which onUpdate() treats as nothing to play.
    return set.empty() ? nullptr : set[static_cast<size_t>(w.random().range(0, static_cast<int>(set.size())))];
}
}  // namespace

void collisionSound::onStart() {
    colAudio = &gameObject().addComponent<AudioSource>();
    colAudio->playOnAwake = false;
    colAudio->loop = false;
    colAudio->clip = pick(world(), middleSound);
    colAudio->volume = 1.0f;
    colAudio->spatialBlend = 0.8f;
    lastTime = world().time().time();
}

void collisionSound::route() {
    // The group does not change, so it is looked up until found instead of every frame.
    if (routed_ || !colAudio) return;
    // A missing mixer is handled like a missing group: one warning, then another try next frame.
    std::shared_ptr<AudioMixerGroup> group = masterMixer ? masterMixer->findGroup("collisions") : nullptr;
    if (!group) {
        if (!warnedGroup_) log::warning("collisionSound: the mixer has no group \"collisions\"; impacts play unrouted");
        warnedGroup_ = true;
        return;
    }
    colAudio->outputAudioMixerGroup = group;
    routed_ = true;
}

void collisionSound::onUpdate() {
    route();
    const double now = world().time().time();
    if (now - lastTime >= interval) {
        localImpactVelocity = sumImpactVelocity;
        sumImpactVelocity = glm::vec3(0.0f);
        // Placing lastTime up to 0.04 s before or after now makes the next evaluation fall due
        // 0.06 to 0.14 s later.
        lastTime = now + interval * world().random().range(-intervalRand, intervalRand);
    } else {
        // A zero here keeps the frames between evaluations silent, since a speed of 0 is below the
        // default middleDamage.
        localImpactVelocity = glm::vec3(0.0f);
    }
    impactSpeed = glm::length(localImpactVelocity);
    float volume;
    const std::vector<std::shared_ptr<AudioClip>>* set;
    if (middleDamage < impactSpeed && impactSpeed < greatDamage) {
        // Runs from 0.4 up to 1.4: with the defaults a speed of 60 gives 40 / 80 + 0.4 = 0.9, and
        // from 68 on the source plays at its cap of 1.
        volume = (impactSpeed - middleDamage) / (greatDamage - middleDamage) + 0.4f;
        set = &middleSound;
    } else if (impactSpeed > greatDamage) {
        volume = 1.0f;
        set = &greatSound;
    } else {
        return;
    }
    std::shared_ptr<AudioClip> clip = pick(world(), *set);
    if (!clip || !colAudio) {
        if (!warnedClips_) log::warning("collisionSound: no impact clip to play");
        warnedClips_ = true;
        return;
    }
    playedSpeed_ = impactSpeed;
    playedVolume_ = volume;
    playedHeavy_ = set == &greatSound;
    ++played_;
    colAudio->volume = std::min(volume, 1.0f);
    colAudio->clip = clip;
    colAudio->play();
}

void collisionSound::ProcessContact(const Collision& col) {
    const RigidBody* own = gameObject().getComponent<RigidBody>();
    glm::vec3 running(0.0f);
    for (const ContactPoint& c : col.contacts) {
        // The car touching itself.
        if (c.otherCollider && own && c.otherCollider->attachedRigidBody() == own) continue;
        // Wheels are not colliders here (they find the ground by casting), so a contact never
        // involves one and the wheel filter needs no test.
        running += col.relativeVelocity;
        sumImpactVelocity += transform().inverseTransformDirection(running);
    }
}

}  // namespace zv::game
