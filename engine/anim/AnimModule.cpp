// The animation module: the humanoid rig's animator for the scene files. Its IK pass runs in the
// world's IK phase (World::frame), not in a frame system of its own.
#include "engine/anim/Animator.h"
#include "engine/app/Module.h"
#include "engine/scene/Reflection.h"

namespace zv {

namespace {
void registerAnimTypes() {
    TypeRegistry::global().add<Animator>("Animator", [](TypeBuilder<Animator>& t) {
        t.field("torso", &Animator::torso);
        t.field("head", &Animator::head);
        t.field("leftUpperArm", &Animator::leftUpperArm);
        t.field("leftForearm", &Animator::leftForearm);
        t.field("leftHand", &Animator::leftHand);
        t.field("rightUpperArm", &Animator::rightUpperArm);
        t.field("rightForearm", &Animator::rightForearm);
        t.field("rightHand", &Animator::rightHand);
        t.field("parameterPoses", &Animator::parameterPoses);
    });
}
const ModuleRegistration kAnimModule{"anim", &registerAnimTypes};
}  // namespace

}  // namespace zv
