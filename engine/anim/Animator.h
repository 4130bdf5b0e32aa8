#pragma once
// A humanoid rig of simple parts (torso, head, upper arm, forearm and hand on each side) with
// inverse-kinematics goals for the hands. Each frame, in the world's IK phase (after the late hooks),
// the animator puts the rig
// back in its rest pose, applies the poses of its bool parameters ("rightOpen": an open right hand),
// runs the IK pass (Component::onIkPass on the components of its object, where they set goals) and
// solves each arm: the hand reaches its goal position and takes its goal rotation, blended by the
// weights (0..1), with the elbow bent towards its hint.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace zv {

enum class IkGoal { LeftHand = 0, RightHand = 1 };
enum class IkHint { LeftElbow = 0, RightElbow = 1 };

/// A pose that a bool parameter turns on: while the parameter is true, `bone` takes this local turn
/// on top of its rest rotation (an open hand spreads its fingers part).
struct ParameterPose {
    std::string parameter;
    Ref<GameObject> bone;
    glm::vec3 eulerOffset{0.0f};  // degrees
    static void reflect(FieldListBuilder<ParameterPose>& b);
};

class Animator : public Component {
public:
    // Designer-set parts of the rig.
    Ref<GameObject> torso, head;
    Ref<GameObject> leftUpperArm, leftForearm, leftHand;
    Ref<GameObject> rightUpperArm, rightForearm, rightHand;
    std::vector<ParameterPose> parameterPoses;

    /// World position and rotation a hand should reach; weights 0 (animation only) to 1 (goal).
    void setIKPosition(IkGoal goal, const glm::vec3& position);
    void setIKRotation(IkGoal goal, const glm::quat& rotation);
    void setIKPositionWeight(IkGoal goal, float weight);
    void setIKRotationWeight(IkGoal goal, float weight);
    /// A point the elbow bends towards, with its weight 0..1 (0: keep the rest pose's bend).
    void setIKHintPosition(IkHint hint, const glm::vec3& position);
    void setIKHintPositionWeight(IkHint hint, float weight);
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;

    void onStart() override;
    void onAnimate() override;

private:
    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        float positionWeight = 0.0f, rotationWeight = 0.0f;
    };
    struct Hint {
        glm::vec3 position{0.0f};
        float weight = 0.0f;
    };
    struct Rest {
        Ref<GameObject> bone;
        glm::quat rotation;
    };
    void captureRest();
    void solveArm(GameObject* upper, GameObject* fore, GameObject* hand, const Goal& g, const Hint& h);

    Goal goals_[2];
    Hint hints_[2];
    std::map<std::string, bool> bools_;
    std::vector<Rest> rest_;
    bool captured_ = false;
};

}  // namespace zv
