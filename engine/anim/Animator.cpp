/*
 * Rebuilds the rig's pose on each animate call from captured rest rotations, not from the last
 * frame's result. The rest goes back first, the active parameter poses are added, other components
 * get their IK pass to set goals, and the arms are solved last so that they read those goals.
 * Goals, hints and weights persist until a setter changes them; nothing here clears them between
 * frames.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/TwoBoneIk.h"
#include "engine/scene/Reflection.h"

namespace zv {

namespace {
float clamp01(float w) { return std::clamp(w, 0.0f, 1.0f); }
}  // namespace

void ParameterPose::reflect(FieldListBuilder<ParameterPose>& b) {
    b.field("parameter", &ParameterPose::parameter, Required);
    b.field("bone", &ParameterPose::bone, Required);
    b.field("eulerOffset", &ParameterPose::eulerOffset);
}

void Animator::setIKPosition(IkGoal goal, const glm::vec3& p) { goals_[static_cast<int>(goal)].position = p; }
void Animator::setIKRotation(IkGoal goal, const glm::quat& q) { goals_[static_cast<int>(goal)].rotation = q; }
void Animator::setIKPositionWeight(IkGoal goal, float w) { goals_[static_cast<int>(goal)].positionWeight = clamp01(w); }
void Animator::setIKRotationWeight(IkGoal goal, float w) { goals_[static_cast<int>(goal)].rotationWeight = clamp01(w); }
void Animator::setIKHintPosition(IkHint hint, const glm::vec3& p) { hints_[static_cast<int>(hint)].position = p; }
void Animator::setIKHintPositionWeight(IkHint hint, float w) { hints_[static_cast<int>(hint)].weight = clamp01(w); }

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// Must read the bones before anything here poses them, since later frames return to these
// rotations. A bone that is both a rig part and in a pose gets two entries with the same rotation.
void Animator::captureRest() {
    rest_.clear();
    for (const Ref<GameObject>* r : {&torso, &head, &leftUpperArm, &leftForearm, &leftHand, &rightUpperArm, &rightForearm, &rightHand})
        if (*r) rest_.push_back({*r, (*r)->transform().localRotation()});
    for (auto& p : parameterPoses)
        if (p.bone) rest_.push_back({p.bone, p.bone->transform().localRotation()});
    captured_ = true;
}

void Animator::onStart() { captureRest(); }

void Animator::onAnimate() {
    if (!captured_) captureRest();
    // Rest pose, then the poses the bool parameters switch on.
    for (auto& r : rest_)
        if (r.bone) r.bone->transform().setLocalRotation(r.rotation);
    // The offset multiplies on the right, so it turns in the bone's own frame, and two active
    // poses on one bone combine in list order. Without the reset above, a 30 degree offset would
    // reach 60 on the second frame.
    for (auto& p : parameterPoses)
        if (p.bone && getBool(p.parameter))
            p.bone->transform().setLocalRotation(p.bone->transform().localRotation() * quatFromEuler(p.eulerOffset));
    // The IK pass: components of this object set the goals for this frame.
    for (auto& c : gameObject().components())
        if (c->alive() && c->isActiveAndEnabled() && (c->hookMask() & kHookIk)) c->onIkPass(0);
    solveArm(leftUpperArm.get(), leftForearm.get(), leftHand.get(), goals_[0], hints_[0]);
    solveArm(rightUpperArm.get(), rightForearm.get(), rightHand.get(), goals_[1], hints_[1]);
}

void Animator::solveArm(GameObject* upper, GameObject* fore, GameObject* hand, const Goal& g, const Hint& h) {
    if (!upper || !fore || !hand) return;
    Transform& u = upper->transform();
    Transform& f = fore->transform();
    Transform& w = hand->transform();
    if (g.positionWeight > 0.0f) {
        glm::vec3 current = w.position();
        glm::vec3 target = glm::mix(current, g.position, g.positionWeight);
        // Without a hint the elbow keeps bending the way the rest pose bends it.
        glm::vec3 restBend = f.position() + (f.position() - (u.position() + current) * 0.5f);
        // restBend lies as far beyond the elbow as the elbow is from the shoulder-hand midpoint:
        // shoulder (0,0,0), elbow (2,1,0) and hand (4,0,0) give (2,2,0).
        glm::vec3 hint = glm::mix(restBend, h.position, h.weight);
        solveTwoBoneIk(u, f, w, target, hint);
    }
    // Comes after the arm solve, which turns the hand's parents and would carry an earlier
    // rotation off the goal.
    if (g.rotationWeight > 0.0f) w.setRotation(glm::slerp(w.rotation(), g.rotation, g.rotationWeight));
}

}  // namespace zv
