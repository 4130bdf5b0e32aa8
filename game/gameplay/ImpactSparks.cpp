/*
 * Turns a hard enough collision into a burst of sparks and a record of the hit that others can ask
 * for during the same frame. onStart fills a pool with inactive objects, onCollisionBegin stores
 * speed, direction and frame and calls burst, and burst launches sparks from the pool. onUpdate
 * then moves and shrinks them until their life runs out and switches them off again. A spark
 * counts as live while its life is above zero.
 */
#include "game/gameplay/ImpactSparks.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSparkScale = 1.0f;
}  // namespace

float ImpactSparks::nextRandom() {
    // A small fixed-seed generator: the same hit throws the same sparks in every run.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and 24 bits
    // fit a float without rounding.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ImpactSparks::onStart() {
    if (!sparkPrefab) return;
    // A negative poolSize cast straight to size_t would ask for an enormous reservation.
    pool_.reserve(static_cast<size_t>(std::max(0, poolSize)));
    for (int i = 0; i < poolSize; ++i) {
        GameObject* o = world().instantiate(sparkPrefab.path);
        if (!o) {
            log::errorf("the spark \"{}\" could not be made", sparkPrefab.path);
            // Sparks made before the failure stay usable, because burst goes by the size of the
            // pool, not by poolSize.
            return;
        }
        o->setActive(false);
        pool_.push_back({o, {}, 0.0f});
    }
}

void ImpactSparks::onDestroyed() {
    for (Spark& s : pool_)
        if (GameObject* o = s.object.get()) world().destroy(*o);
    pool_.clear();
}

void ImpactSparks::onCollisionBegin(const Collision& c) {
    // Only what comes across the ground counts: the body settling on its wheels or a kerb under
    // the tyres is not a crash.
    const glm::vec3 v = c.relativeVelocity;
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    if (speed < minImpactSpeed || c.contacts.empty()) return;
    const glm::vec3 normal = c.contacts.front().normal;
    lastSpeed_ = speed;
    lastFrame_ = world().time().frameCount();
    const glm::vec3 flat{normal.x, 0.0f, normal.z};
    // A nearly vertical normal leaves no ground direction, and normalizing a zero vector would
    // give NaN, so +z stands in.
    lastDirection_ = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec3(0.0f, 0.0f, 1.0f);
    burst(c.contacts.front().point, normal, speed);
}

float ImpactSparks::impactThisFrame() const {
    // lastFrame_ starts at the largest value, so nothing is reported before the first hit.
    return lastFrame_ == world().time().frameCount() ? lastSpeed_ : 0.0f;
}

void ImpactSparks::burst(const glm::vec3& point, const glm::vec3& normal, float speed) {
    if (pool_.empty()) return;
    // With 1.2 sparks per m/s, 10 m/s throws 12 and 30 m/s is capped from 36 to a pool of 24. The
    // empty check above keeps the upper bound at 1 or more, which clamp needs.
    const int count = std::clamp(static_cast<int>(speed * sparksPerMetrePerSecond), 1, static_cast<int>(pool_.size()));
    for (int i = 0; i < count; ++i) {
        Spark& s = pool_[next_];
        // The ring carries on between bursts, so the sparks launched longest ago are reused first,
        // even if still flying.
        next_ = (next_ + 1) % pool_.size();
        GameObject* o = s.object.get();
        if (!o) continue;
        // Thrown back off the obstacle, fanned out and upwards.
        const glm::vec3 side{nextRandom() - 0.5f, nextRandom() * 0.9f + 0.3f, nextRandom() - 0.5f};
        // The sideways parts of side run from -0.5 to 0.5 and its upward part from 0.3 to 1.2; the
        // last factor varies the speed between half and one and a half times.
        s.velocity = (normal * 0.8f + side * 1.4f) * throwSpeed * (0.5f + nextRandom());
        s.life = lifeSeconds * (0.6f + 0.4f * nextRandom());
        o->transform().setPosition(point);
        o->transform().setLocalScale(glm::vec3(kSparkScale));
        o->setActive(true);
    }
}

void ImpactSparks::onUpdate() {
    const float dt = world().time().delta();
    if (dt <= 0.0f) return;
    for (Spark& s : pool_) {
        GameObject* o = s.object.get();
        if (!o || s.life <= 0.0f) continue;
        s.life -= dt;
        if (s.life <= 0.0f) {
            o->setActive(false);
            continue;
        }
        s.velocity.y -= kGravity * dt;
        Transform& t = o->transform();
        t.setPosition(t.position() + s.velocity * dt);
        // A spark with 0.25 s left of 0.5 s is drawn at half size; the floor of 0.2 keeps it
        // visible until it is switched off.
        t.setLocalScale(glm::vec3(kSparkScale * std::clamp(s.life / lifeSeconds, 0.2f, 1.0f)));
    }
}

int ImpactSparks::liveSparks() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Spark& s) { return s.life > 0.0f; }));
}

}  // namespace zv::game
