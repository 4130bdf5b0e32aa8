#pragma once
// `hands`, on the driver model next to its Animator: keeps the driver's hands on the steering
// wheel. Every frame it reads the wheel angle and moves one goal per hand between five grips, so a
// hand follows the rim, lets go and regrips as the wheel turns further than a wrist can; it sets
// "rightOpen" / "leftOpen" while a hand slides. In the IK pass it hands both goals and the elbow
// hints to the animator at full weight. The grips sit under the steering wheel and turn with it.
// A hand that crosses over to the far side of a well-turned wheel has a grip further from its
// shoulder than the arm is long: that shoulder comes forward towards it, up to `shoulderReach`, as a
// driver's does, so the hand stays on the rim.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv {
class Animator;
}

namespace zv::game {

class hands : public Component {
public:
    Ref<GameObject> leftIkTarget, leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5;
    Ref<GameObject> rightIkTarget, rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5;
    Ref<GameObject> hintLeft, hintRight;
    /// Metres a shoulder may come forward towards a grip beyond the arm's length (0 to 0.2).
    float shoulderReach = 0.1f;

    /// This frame's grips for a wheel angle in degrees (clamped to +-340).
    void applyAngle(float steerWheelAngle);
    float steerangle() const { return steerangle_; }
    float rightHandAngle() const { return rightHandAngle_; }
    float leftHandAngle() const { return leftHandAngle_; }

    void onStart() override;
    void onUpdate() override;
    void onIkPass(int layer) override;

private:
    struct LocalPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    bool wheelAngle(float& angle);
    /// Puts the shoulder (the upper arm's root) back where it rests, then as far towards `goal` as
    /// the arm (upper arm, forearm, hand) needs to reach it, at most shoulderReach.
    void reachWithShoulder(GameObject* upper, const GameObject* fore, const GameObject* hand, const glm::vec3& restLocal,
                           const glm::vec3& goal) const;
    void right(float a);
    void left(float a);

    Animator* anim = nullptr;
    float ikWeightLeft1 = 1.0f;
    float ikWeightRight1 = 1.0f;
    float steerangle_ = 0.0f;
    float rightHandAngle_ = 0.0f;
    float leftHandAngle_ = 0.0f;
    LocalPose right1_, left1_, right3_, left3_, right5_, left5_;
    glm::vec3 leftShoulder_{0.0f}, rightShoulder_{0.0f};  // the upper arms' rest positions, local
    bool warnedNoWheel_ = false;
};

}  // namespace zv::game
