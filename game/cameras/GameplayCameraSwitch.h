#pragma once
// The driving camera's three views, switched by the HUD's camera button: the chase view (the
// orbit rig behind the car), the cockpit view from the driver's seat, where the steering wheel and
// the driver's hands are seen, and a top-down view for parking, north of the screen being the
// car's nose. In the chase view the speed widens the view and drops the camera back, bumps shake
// it a little and a hard hit jolts it (ChaseCameraFeel); walls, buildings and parked cars keep it
// on the car's side of them (ChaseCameraCollision). The top-down view comes down under a roof, a
// bridge or a gate over the car (TopDownCamera).
#include <glm/glm.hpp>

#include "game/cameras/ChaseCameraCollision.h"
#include "game/cameras/ChaseCameraFeel.h"
#include "game/cameras/TopDownCamera.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv {
class Camera;
}

namespace zv::game {

class CameraOrbit;

class GameplayCameraSwitch : public Component {
public:
    enum View { Chase = 0, Cockpit = 1, TopDown = 2 };

    Ref<CameraOrbit> orbit;       ///< the chase rig on this camera
    Ref<GameObject> target;       ///< the car; when unset, the object tagged "Player"
    glm::vec3 cockpitEye{-0.37f, 1.22f, 0.02f};  ///< the driver's eyes in the car's frame, metres
    float cockpitPitch = 6.0f;    ///< degrees below the horizon
    float cockpitFieldOfView = 72.0f;
    /// Metres: the driver's hands on the wheel are 0.3 to 0.4 m from the eyes and their forearms
    /// nearer still, inside the far views' near plane; the other views keep the camera's own.
    float cockpitNearClip = 0.05f;
    /// The layer of the car's interior (cockpit, gauges, the driver's body and hands): drawn in
    /// the cockpit view only, as the tinted glass hides it from the chase and top-down views.
    int interiorLayer = 9;
    float chaseFieldOfView = 60.0f;
    float topDownHeight = 18.0f;  ///< metres above the car
    /// Metres above the car where the top-down view's lines up start (over its roof): a roof,
    /// bridge or gate they meet brings the camera down under it (see TopDownCamera).
    float topDownCastFrom = 2.0f;
    /// The chase view at speed: its field of view and extra distance at speedForFullEffect km/h.
    float speedFieldOfView = 74.0f;
    float speedExtraDistance = 2.4f;
    float speedForFullEffect = 140.0f;
    /// What keeps the chase camera out of solid things (see ChaseCollisionSettings).
    float collisionProbeSpread = 0.3f;      ///< metres either side of the middle line
    float collisionMargin = 0.35f;          ///< metres kept from what the camera met
    float collisionEaseOutSeconds = 0.45f;  ///< time constant of the way back out
    float collisionGroundClearance = 0.4f;  ///< metres above the ground under the camera
    int collisionLayers = ~(1 << 8);        ///< layers that stop the camera: all but the player's car
    int view = Chase;

    /// chase -> cockpit -> top-down -> chase.
    void NextView();
    void SetView(int v);
    int currentView() const { return view; }

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    const ChaseCameraFeel& chaseFeel() const { return feel_; }
    const ChaseCameraCollision& chaseCollision() const { return collision_; }
    const TopDownCamera& topDownCamera() const { return topDown_; }

private:
    GameObject* car();
    void applyChaseFeel(GameObject& car);
    void keepOutOfObstacles(GameObject& car);

    ChaseCameraFeel feel_;
    ChaseCameraCollision collision_;
    TopDownCamera topDown_;
    float farViewsNearClip_ = -1.0f;  // the camera's own near plane, kept on the first switch
    int ownCullingMask_ = 0;          // the camera's own layers, kept on the first switch
    bool cullingMaskKept_ = false;
    float lastVerticalSpeed_ = 0.0f;
};

}  // namespace zv::game
