#pragma once
// The garage camera: turns round the car with inertia after a drag, zooms with the scroll wheel,
// and comes in closer when something stands between it and the car.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv::game {

class DragMouseOrbitDefault : public Component {
public:
    Ref<GameObject> target;  ///< when unset, the object tagged "Player"
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;
    float smoothTime = 2.0f;
    int Layermask = 0;  ///< bit mask of the layers whose colliders pull the camera in
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    bool dragging = false;

    static float ClampAngle(float angle, float min, float max);

    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace zv::game
