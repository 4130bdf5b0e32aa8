#pragma once
// A car of the city's traffic: it drives a closed loop of waypoints (children of its route object,
// in order) at a steady speed, easing round the corners, and slows to a stop behind the player's
// car rather than running into it. Its body is kinematic: the player's car hits it as a solid
// obstacle, and a level that wants such a hit to count adds LevelfailonCollision to it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class TrafficCar : public Component {
public:
    // ---- designer-set ----
    /// Its children, in order, are the loop's corners (y is ignored: the car keeps to the road).
    Ref<GameObject> route;
    float speedKmh = 32.0f;
    /// Metres ahead of the car's nose in which the player's car makes it stop.
    float stopDistance = 9.0f;
    /// Seconds from full speed to a stop and back.
    float brakeSeconds = 1.2f;
    /// Where along the loop it starts, 0..1.
    float startAt = 0.0f;

    void onStart() override;
    /// Every physics step: along the loop, slower when the way is blocked.
    void onPhysicsStep() override;

    float speed() const { return speed_; }  ///< m/s now
    /// The point `distance` metres along the loop (wrapped) and the loop's direction there.
    glm::vec3 pointAt(float distance, glm::vec3* direction = nullptr) const;
    float loopLength() const { return length_; }
    /// True when `other` (world position) lies in the car's way: ahead within stopDistance and
    /// within its own lane's width.
    bool blocks(const glm::vec3& other) const;

private:
    std::vector<glm::vec3> corners_;
    std::vector<float> at_;  // distance along the loop to each corner
    float length_ = 0.0f;
    float travelled_ = 0.0f;
    float speed_ = 0.0f;
};

}  // namespace zv::game
