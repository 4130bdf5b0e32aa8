#pragma once
// Two-bone inverse kinematics for an arm (or a leg): turns the upper bone and the lower bone so
// that the end of the chain reaches a target, with the middle joint bent towards a hint point.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zv {

class Transform;

/// The rotation that turns direction `from` onto direction `to` (both need not be unit length).
glm::quat rotationBetween(const glm::vec3& from, const glm::vec3& to);

/// Where the middle joint goes: root at `root`, bone lengths `upper` and `lower`, the end aiming at
/// `target`, bent towards `hint`. A target out of reach straightens the chain towards it.
glm::vec3 solveMiddleJoint(const glm::vec3& root, float upper, float lower, const glm::vec3& target,
                           const glm::vec3& hint, const glm::vec3& fallbackBend);

/// Turns `upperBone` and `lowerBone` (whose child `end` is the chain's end) so that `end` reaches
/// `target` with the middle joint bent towards `hint`. Positions are in world space.
void solveTwoBoneIk(Transform& upperBone, Transform& lowerBone, Transform& end, const glm::vec3& target,
                    const glm::vec3& hint);

}  // namespace zv
