/*
 * Drives a car round a closed loop of corners by the distance it has travelled. onStart measures
 * the loop, pointAt turns a distance into a place on it, and each physics step adjusts the speed,
 * advances the distance and places the car. The player in its path makes it brake.
 */
#include "game/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

namespace {
constexpr float kLaneHalfWidth = 1.8f;  // metres either side of the car's centre line
constexpr float kLookAhead = 3.5f;      // metres: where the nose points, so corners are rounded
}  // namespace

void TrafficCar::onStart() {
    corners_.clear();
    at_.clear();
    length_ = 0.0f;
    if (GameObject* r = route.get())
        for (Transform* c : r->transform().children()) corners_.push_back(c->position() * glm::vec3(1, 0, 1));
    // Clearing the corners is what makes onPhysicsStep return at once.
    if (corners_.size() < 2) {
        log::warningf("traffic car \"{}\": its route needs two corners or more; it stands still", gameObject().name());
        corners_.clear();
        return;
    }
    for (size_t i = 0; i < corners_.size(); ++i) {
        at_.push_back(length_);
        // The modulo joins the last corner to the first, closing the loop.
        length_ += glm::length(corners_[(i + 1) % corners_.size()] - corners_[i]);
    }
    travelled_ = std::clamp(startAt, 0.0f, 1.0f) * length_;
    speed_ = speedKmh / 3.6f;
    glm::vec3 dir;
    const glm::vec3 p = pointAt(travelled_, &dir);
    transform().setPosition(p + glm::vec3(0.0f, transform().position().y, 0.0f));
    transform().lookAt(transform().position() + dir);
}

glm::vec3 TrafficCar::pointAt(float distance, glm::vec3* direction) const {
    if (corners_.size() < 2 || length_ <= 0.0f) return transform().position();
    float d = std::fmod(distance, length_);
    if (d < 0.0f) d += length_;
    // at_ starts at 0 and d is never negative, so the subtraction can't go below index 0. With
    // corners at 0, 10 and 30, d = 12 lies 2 m into the second leg.
    size_t i = static_cast<size_t>(std::upper_bound(at_.begin(), at_.end(), d) - at_.begin()) - 1;
    const glm::vec3 a = corners_[i], b = corners_[(i + 1) % corners_.size()];
    const float seg = std::max(1e-4f, glm::length(b - a));
    if (direction) *direction = (b - a) / seg;
    return a + (b - a) * ((d - at_[i]) / seg);
}

bool TrafficCar::blocks(const glm::vec3& other) const {
    const glm::vec3 rel = (other - transform().position()) * glm::vec3(1, 0, 1);
    // The tiny offset keeps normalize from a zero vector when the car points straight up or down.
    const glm::vec3 fwd = glm::normalize(transform().forward() * glm::vec3(1, 0, 1) + glm::vec3(1e-6f, 0, 0));
    const float ahead = glm::dot(rel, fwd);
    const float aside = glm::length(rel - fwd * ahead);
    return ahead > 0.0f && ahead < stopDistance + 2.1f && aside < kLaneHalfWidth + 0.9f;
}

void TrafficCar::onPhysicsStep() {
    if (corners_.empty()) return;
    const float dt = world().time().fixedDelta();
    const float cruise = speedKmh / 3.6f;
    GameObject* player = world().findWithTag("Player");
    const bool blocked = player && blocks(player->transform().position());
    // At 36 km/h (10 m/s) and 2 brake seconds, speed changes by 5 m/s each second. The 0.1 floor
    // prevents division by zero.
    const float rate = cruise / std::max(0.1f, brakeSeconds);
    speed_ = blocked ? std::max(0.0f, speed_ - rate * dt) : std::min(cruise, speed_ + rate * dt);
    travelled_ = std::fmod(travelled_ + speed_ * dt, length_);
    // The route is flattened to y = 0, so the car keeps its own height.
    const float y = transform().position().y;
    const glm::vec3 here = pointAt(travelled_);
    const glm::vec3 aim = pointAt(travelled_ + kLookAhead);
    transform().setPosition(glm::vec3(here.x, y, here.z));
    if (glm::length(aim - here) > 1e-3f) transform().lookAt(glm::vec3(aim.x, y, aim.z));
}

}  // namespace zv::game
