#pragma once
// `collisionSound`, on the car's rigid-body object: gathers the approach velocity of every
// collision that begins (in the car's own frame), and at short, slightly random intervals turns the
// gathered impact speed into a medium or heavy impact sound, louder the harder the hit, played
// through the mixer group "collisions".
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace zv {
class AudioClip;
class AudioMixer;
class AudioSource;
struct Collision;
}  // namespace zv

namespace zv::game {

class collisionSound : public Component {
public:
    std::shared_ptr<AudioMixer> masterMixer;
    std::vector<std::shared_ptr<AudioClip>> middleSound;
    std::vector<std::shared_ptr<AudioClip>> greatSound;
    float middleDamage = 20.0f;
    float greatDamage = 100.0f;

    void ProcessContact(const Collision& col);

    /// The last evaluation that played: its impact speed, its computed volume (may exceed 1; the
    /// source is given at most 1) and whether it took the heavy set.
    float lastImpactSpeed() const { return playedSpeed_; }
    float lastVolume() const { return playedVolume_; }
    bool lastWasHeavy() const { return playedHeavy_; }
    int soundsPlayed() const { return played_; }
    AudioSource* source() const { return colAudio; }

    void onStart() override;
    void onUpdate() override;
    void onCollisionBegin(const Collision& col) override { ProcessContact(col); }

private:
    void route();

    AudioSource* colAudio = nullptr;
    double lastTime = 0.0;
    float interval = 0.1f;
    float intervalRand = 0.4f;
    float impactSpeed = 0.0f;
    glm::vec3 sumImpactVelocity{0.0f};
    glm::vec3 localImpactVelocity{0.0f};
    bool routed_ = false, warnedGroup_ = false, warnedClips_ = false;
    float playedSpeed_ = 0.0f, playedVolume_ = 0.0f;
    bool playedHeavy_ = false;
    int played_ = 0;
};

}  // namespace zv::game
