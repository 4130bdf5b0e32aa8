#pragma once
// Sparks where the player's car hits something hard: a burst of short-lived glowing bits thrown
// from the contact, more the harder the hit, falling and fading in half a second. The chase
// camera reads the hit of the frame (impactThisFrame) for its jolt. On the car's root object, which
// receives its body's collisions. Sparks come from a small pool made at start; none is created or
// destroyed while driving.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"

namespace zv::game {

class ImpactSparks : public Component {
public:
    // ---- designer-set ----
    /// One spark (a small glowing shape); required.
    PrefabRef sparkPrefab;
    /// Hits slower than this (m/s, across the ground) throw no sparks and give no jolt.
    float minImpactSpeed = 3.0f;
    /// Sparks per m/s of impact speed, up to poolSize.
    float sparksPerMetrePerSecond = 1.2f;
    int poolSize = 24;
    float lifeSeconds = 0.5f;
    /// Speed the sparks leave at, m/s.
    float throwSpeed = 6.0f;

    void onStart() override;
    void onUpdate() override;
    void onCollisionBegin(const Collision& collision) override;
    void onDestroyed() override;

    /// The approach speed (m/s) of a hit that began this frame, or 0; and the direction it pushed
    /// the car (from the obstacle towards the car).
    float impactThisFrame() const;
    glm::vec3 impactDirection() const { return lastDirection_; }
    int liveSparks() const;

private:
    struct Spark {
        Ref<GameObject> object;
        glm::vec3 velocity{0.0f};
        float life = 0.0f;
    };
    void burst(const glm::vec3& point, const glm::vec3& normal, float speed);
    float nextRandom();

    std::vector<Spark> pool_;
    size_t next_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
    float lastSpeed_ = 0.0f;
    glm::vec3 lastDirection_{0.0f, 0.0f, 1.0f};
    uint64_t lastFrame_ = ~0ull;
};

}  // namespace zv::game
