#pragma once
// The driving camera: orbits the player's car by dragging, zooms with the scroll wheel, and swings
// back behind the car while it is being driven. Runs after every per-frame update so it sees the
// car's final pose of the frame.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv::game {

class CameraOrbit : public Component {
public:
    Ref<GameObject> target;
    float targetHeight = 1.7f;
    float distance = 10.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float rotationDampening = 3.0f;
    float zoomDampening = 5.0f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    float correctedDistance = 0.0f;

    static float ClampAngle(float angle, float min, float max);

    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace zv::game
