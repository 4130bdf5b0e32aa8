#pragma once
// `cameraControl`: the car family's orbit camera. While its car is controlled, the pointer's
// movement turns the main camera round a target with critically damped smoothing, and the scroll
// wheel moves it nearer or further.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv::game {

class car;

class cameraControl : public Component {
public:
    Ref<car> car1;
    Ref<GameObject> target;
    float xSpeed = 3.0f;   ///< degrees of yaw per unit of "Mouse X"
    float ySpeed = 3.0f;   ///< degrees of pitch per unit of "Mouse Y"
    float zoomSpeed = 0.1f;
    float minValueY = -20.0f;
    float maxValueY = 80.0f;
    float smoothTime = 0.1f;
    float distance = 5.0f;  ///< metres from the target; unbounded

    static float ClampAngle(float angle, float min, float max);
    float wantedYaw() const { return x; }
    float wantedPitch() const { return y; }
    float smoothedPitch() const { return tempY; }

    void onStart() override;
    void onUpdate() override;

private:
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 position{0.0f};
    float x = 0.0f, y = 0.0f;
    float tempX = 0.0f, tempY = 0.0f;
    float xSmooth = 0.0f, ySmooth = 0.0f;
    bool warned_ = false;
};

}  // namespace zv::game
