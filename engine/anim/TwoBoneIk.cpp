#include "engine/anim/TwoBoneIk.h"

#include "engine/scene/Transform.h"

namespace zv {

void solveTwoBoneIk(Transform& upperBone, Transform& lowerBone, Transform& end, const glm::vec3& target,
                    const glm::vec3& hint) {
    glm::vec3 s = upperBone.position();
    glm::vec3 e = lowerBone.position();
    glm::vec3 w = end.position();
    float upper = glm::length(e - s), lower = glm::length(w - e);
    if (upper < 1e-6f || lower < 1e-6f) return;
    glm::vec3 elbow = solveMiddleJoint(s, upper, lower, target, hint, e - (s + w) * 0.5f);
    upperBone.setRotation(rotationBetween(e - s, elbow - s) * upperBone.rotation());
    // The lower bone now starts at the new elbow: aim it at the target.
    glm::vec3 e2 = lowerBone.position();
    glm::vec3 w2 = end.position();
    lowerBone.setRotation(rotationBetween(w2 - e2, target - e2) * lowerBone.rotation());
}

}  // namespace zv
