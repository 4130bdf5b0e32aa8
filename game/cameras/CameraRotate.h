#pragma once
// The showroom camera: circles a target point, turns with a drag, zooms with the scroll wheel (or a
// middle-button drag with Left Alt and Left Control held) and, left alone for a moment, starts
// turning slowly by itself, speeding up smoothly. Rotation changes are eased towards the wanted
// rotation. Its easing and idle clock step by a fixed 0.02 per frame, not by the frame time, so
// the turntable turns by frames.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv::game {

class CameraRotate : public Component {
public:
    /// The fixed step of the easing and the idle clock, per frame.
    static constexpr float kFrameStep = 0.02f;

    // ---- designer-set ----
    Ref<GameObject> targetObject;      ///< the point circled; made ("Cam Target") when unset
    glm::vec3 targetOffset{0.0f};      ///< subtracted from the camera position
    float averageDistance = 5.0f;      ///< metres at the start
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;             ///< yaw gain of a drag; also scales the idle turn
    float ySpeed = 200.0f;             ///< pitch gain of a drag
    int yMinLimit = -80;               ///< degrees
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float panSpeed = 0.3f;             ///< kept for the designers' files; nothing pans
    float zoomDampening = 5.0f;        ///< easing rate of the distance and the rotation
    float rotateOnOff = 1.0f;          ///< idle-clock units before the turntable starts; <= 0 never

    // ---- run-time state ----
    float xDeg = 0.0f, yDeg = 0.0f;
    float currentDistance = 0.0f, desiredDistance = 0.0f;
    glm::quat currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    glm::vec3 position{0.0f};
    float idleTimer = 0.0f;   ///< +0.02 per frame without a drag
    float idleSmooth = 0.0f;  ///< the turntable's speed, 0..1

    static float ClampAngle(float angle, float min, float max);

    /// Runs each time the rig becomes active (and so before its first frame).
    void Init();
    void onEnabled() override { Init(); }
    void onLateUpdate() override;

private:
    void ease(float rate);
    int idleFrames_ = 0;
    bool dragging_ = false;  // the primary press began off the interface
};

}  // namespace zv::game
