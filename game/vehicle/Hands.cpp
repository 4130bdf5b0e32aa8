/*
 * Moves one goal object per hand to suit the steering wheel's angle, then gives the goals to the
 * animator. onUpdate() reads the angle and applyAngle() passes it to right() and left(), which
 * mirror each other: each rebuilds its goal from the recorded rest pose and lets later angle
 * ranges overwrite earlier ones, so the order of their tests matters. onIkPass() then reads the
 * goals' world poses, moving the shoulders before it sets the goals.
 */
#include "game/vehicle/Hands.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraMath.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/SteeringWheelRotation.h"

namespace zv::game {

namespace {

glm::quat E(float x, float y, float z) { return quatFromEuler({x, y, z}); }

/// Moves `o` from its pose towards `towards` by w (0..1): position along the line, rotation along the
/// shorter arc.
void blendPose(GameObject& o, const GameObject& from, const GameObject& towards, float w) {
    w = std::clamp(w, 0.0f, 1.0f);
    const Transform& a = from.transform();
    const Transform& b = towards.transform();
    // Works in world space, so the grips may have different parents, and computes the result
    // before writing, because callers also pass o itself as the starting pose.
    const glm::vec3 p = a.position() + (b.position() - a.position()) * w;
    const glm::quat q = blendRotation(a.rotation(), b.rotation(), w);
    o.transform().setPositionAndRotation(p, q);
}

void setLocal(GameObject& o, const glm::vec3& p, const glm::quat& q) {
    o.transform().setLocalPosition(p);
    o.transform().setLocalRotation(q);
}

}  // namespace

void hands::onStart() {
    anim = gameObject().getComponent<Animator>();
    // Rest poses are kept because right() and left() move grips 1 and 5 and need a fixed base for
    // their offsets.
    auto record = [](const Ref<GameObject>& r, LocalPose& out) {
        if (r) out = {r->transform().localPosition(), r->transform().localRotation()};
    };
    record(rightIkTarget, right1_);
    record(leftIkTarget, left1_);
    record(rightIkTarget3, right3_);
    record(leftIkTarget3, left3_);
    record(rightIkTarget5, right5_);
    record(leftIkTarget5, left5_);
    // Written as a negated range so that NaN is refused too.
    if (!(shoulderReach >= 0.0f && shoulderReach <= 0.2f)) {
        log::errorf("hands on '{}': shoulderReach must be between 0 and 0.2 metres; 0.1 is used", gameObject().name());
        shoulderReach = 0.1f;
    }
    if (anim && anim->leftUpperArm) leftShoulder_ = anim->leftUpperArm->transform().localPosition();
    if (anim && anim->rightUpperArm) rightShoulder_ = anim->rightUpperArm->transform().localPosition();
}

void hands::reachWithShoulder(GameObject* upper, const GameObject* fore, const GameObject* hand, const glm::vec3& restLocal,
                              const glm::vec3& goal) const {
    if (!upper || !fore || !hand) return;
    Transform& shoulder = upper->transform();
    // Starting from rest each time keeps one pass's reach from adding to the last; it has to
    // happen before the bones below are measured.
    shoulder.setLocalPosition(restLocal);
    // The arm's length from its bones as they stand: shoulder to elbow to wrist.
    const glm::vec3 elbow = fore->transform().position();
    const float arm = glm::distance(shoulder.position(), elbow) + glm::distance(elbow, hand->transform().position());
    const glm::vec3 toGoal = goal - shoulder.position();
    const float distance = glm::length(toGoal);
    // A millimetre short of straight, so that the elbow keeps its bend towards the hint.
    const float excess = distance - (arm - 0.001f);
    if (excess <= 0.0f || !std::isfinite(excess)) return;
    // With a 0.6 m arm, a goal at 0.65 m moves the shoulder 0.051 m; one at 0.75 m would need
    // 0.151 m and is held to the default 0.1 m.
    shoulder.setPosition(shoulder.position() + toGoal / distance * std::min(excess, shoulderReach));
}

bool hands::wheelAngle(float& angle) {
    if (auto* w = gameObject().getComponentInParent<SteeringWheelRotation>()) {
        angle = w->steerWheelAngle;
        return true;
    }
    // The car family's own car turns its wheel itself.
    if (auto* c = gameObject().getComponentInParent<car>()) {
        angle = c->steerWheelAngle;
        return true;
    }
    if (!warnedNoWheel_) log::warning("hands: no SteeringWheelRotation on this object or above it");
    warnedNoWheel_ = true;
    return false;
}

void hands::onUpdate() {
    float angle = 0.0f;
    if (!wheelAngle(angle) || !std::isfinite(angle)) return;  // the hands hold their last grips
    applyAngle(angle);
}

void hands::applyAngle(float steerWheelAngle) {
    bool complete = true;
    for (const Ref<GameObject>* r : {&leftIkTarget, &leftIkTarget2, &leftIkTarget3, &leftIkTarget4, &leftIkTarget5,
                                     &rightIkTarget, &rightIkTarget2, &rightIkTarget3, &rightIkTarget4, &rightIkTarget5})
        complete = complete && static_cast<bool>(*r);
    // right() and left() dereference the grips without checking, so a single missing one leaves
    // both hands where they are.
    if (!complete || !std::isfinite(steerWheelAngle)) return;
    const float a = std::clamp(steerWheelAngle, -340.0f, 340.0f);
    steerangle_ = a;
    right(a);
    left(a);
}

void hands::right(float a) {
    GameObject& t1 = *rightIkTarget;
    // Wrist turn in degrees: 0 until the wheel passes -40, 60 from -100 to -190, then afresh from
    // 0 at -280 to 60 at -340.
    float rh = a >= -190.0f ? std::clamp(-40.0f - a, 0.0f, 60.0f) : std::clamp(-280.0f - a, 0.0f, 60.0f);
    rightHandAngle_ = rh;
    setLocal(t1, right1_.position - glm::vec3(rh * 0.0013f, 0, 0), right1_.rotation * E(-rh, 0, rh * 0.5f));
    if (a > 60.0f) {
        blendPose(t1, t1, *rightIkTarget2, a / 30.0f - 2.0f);
        if (anim) anim->setBool("rightOpen", true);
    } else if (anim) {
        anim->setBool("rightOpen", false);
    }
    // From grip 2 towards grip 3: the weight is 0 at 90 degrees and 0.5 at 105, until the test
    // below takes over past 110.
    if (a > 90.0f) blendPose(t1, *rightIkTarget2, *rightIkTarget3, a / 30.0f - 3.0f);
    if (a > 110.0f) {
        if (anim) anim->setBool("rightOpen", false);
        const Transform& g3 = rightIkTarget3->transform();
        setLocal(t1, g3.localPosition() + glm::vec3(0, 0, 0.078f), g3.localRotation() * E(-60, 0, 30));
    }
    if (a < -110.0f) {
        if (anim) anim->setBool("rightOpen", true);
        // The weight is 0.2 just past -110 and 1 at -150; the next blend then carries the goal
        // from grip 4 to grip 5, reached at -200.
        blendPose(t1, t1, *rightIkTarget4, a / -50.0f - 2.0f);
    }
    if (a < -150.0f) blendPose(t1, t1, *rightIkTarget5, a / -50.0f - 3.0f);
    if (a < -190.0f) {
        if (anim) anim->setBool("rightOpen", false);
        // Grip 5 itself is moved, as the goal is blended fully onto it from -200 on. At -310 rh is
        // 30, a shift of -0.048 along z.
        setLocal(*rightIkTarget5, right5_.position - glm::vec3(0, 0, rh * 0.0016f), right5_.rotation * E(-rh, 0, rh * 0.5f));
    }
    if (a > 200.0f) {
        // At 200 rh is -60, which gives the same 0.078 shift and tilt as the pose held since 110,
        // so the hand does not jump; by 260 it has eased to grip 3's rest pose.
        rh = std::clamp(a - 260.0f, -60.0f, 0.0f);
        rightHandAngle_ = rh;
        setLocal(t1, right3_.position - glm::vec3(0, 0, rh * 0.0013f), right3_.rotation * E(rh, 0, rh * -0.5f));
    }
}

void hands::left(float a) {
    GameObject& t1 = *leftIkTarget;
    // Mirrors right(): 0 up to 40 degrees, 60 from 100 to 190, then again from 0 at 280 to 60 at
    // 340.
    float lh = a <= 190.0f ? std::clamp(a - 40.0f, 0.0f, 60.0f) : std::clamp(a - 280.0f, 0.0f, 60.0f);
    leftHandAngle_ = lh;
    setLocal(t1, left1_.position - glm::vec3(lh * -0.0013f, 0, 0), left1_.rotation * E(-lh, 0, lh * -0.5f));
    if (a < -60.0f) {
        blendPose(t1, t1, *leftIkTarget2, a / -30.0f - 2.0f);
        if (anim) anim->setBool("leftOpen", true);
    } else if (anim) {
        anim->setBool("leftOpen", false);
    }
    if (a < -90.0f) blendPose(t1, *leftIkTarget2, *leftIkTarget3, a / -30.0f - 3.0f);
    if (a < -110.0f) {
        if (anim) anim->setBool("leftOpen", false);
        const Transform& g3 = leftIkTarget3->transform();
        setLocal(t1, g3.localPosition() + glm::vec3(0, 0, 0.078f), g3.localRotation() * E(-60, 0, -30));
    }
    if (a > 110.0f) {
        // The right hand is open from 60 to 110 and the left from here to 190, so one hand keeps
        // hold while the other regrips; negative angles swap the roles.
        if (anim) anim->setBool("leftOpen", true);
        blendPose(t1, t1, *leftIkTarget4, a / 50.0f - 2.0f);
    }
    if (a > 150.0f) blendPose(t1, t1, *leftIkTarget5, a / 50.0f - 3.0f);
    if (a > 190.0f) {
        if (anim) anim->setBool("leftOpen", false);
        setLocal(*leftIkTarget5, left5_.position - glm::vec3(0, 0, lh * 0.0016f), left5_.rotation * E(-lh, 0, lh * -0.5f));
    }
    if (a < -200.0f) {
        // lh stays positive here where right() uses a negative rh; 60 at -200 again matches the
        // pose set past -110, and 0 at -260 is grip 3 at rest.
        lh = std::clamp(a + 260.0f, 0.0f, 60.0f);
        leftHandAngle_ = lh;
        setLocal(t1, left3_.position - glm::vec3(0, 0, lh * -0.0013f), left3_.rotation * E(-lh, 0, lh * -0.5f));
    }
}

void hands::onIkPass(int) {
    if (!anim) return;
    // The shoulders move first, so that the goals set below come within the arm's length wherever
    // shoulderReach allows it.
    if (leftIkTarget)
        reachWithShoulder(anim->leftUpperArm.get(), anim->leftForearm.get(), anim->leftHand.get(), leftShoulder_,
                          leftIkTarget->transform().position());
    if (rightIkTarget)
        reachWithShoulder(anim->rightUpperArm.get(), anim->rightForearm.get(), anim->rightHand.get(), rightShoulder_,
                          rightIkTarget->transform().position());
    anim->setIKHintPositionWeight(IkHint::LeftElbow, ikWeightLeft1);
    anim->setIKHintPositionWeight(IkHint::RightElbow, ikWeightRight1);
    if (hintLeft) anim->setIKHintPosition(IkHint::LeftElbow, hintLeft->transform().position());
    if (hintRight) anim->setIKHintPosition(IkHint::RightElbow, hintRight->transform().position());
    anim->setIKPositionWeight(IkGoal::LeftHand, ikWeightLeft1);
    anim->setIKPositionWeight(IkGoal::RightHand, ikWeightRight1);
    if (leftIkTarget) anim->setIKPosition(IkGoal::LeftHand, leftIkTarget->transform().position());
    if (rightIkTarget) anim->setIKPosition(IkGoal::RightHand, rightIkTarget->transform().position());
    anim->setIKRotationWeight(IkGoal::LeftHand, ikWeightLeft1);
    anim->setIKRotationWeight(IkGoal::RightHand, ikWeightRight1);
    if (leftIkTarget) anim->setIKRotation(IkGoal::LeftHand, leftIkTarget->transform().rotation());
    if (rightIkTarget) anim->setIKRotation(IkGoal::RightHand, rightIkTarget->transform().rotation());
}

}  // namespace zv::game
