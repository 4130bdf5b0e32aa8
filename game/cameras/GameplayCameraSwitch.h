#pragma once
// The driving camera's three views, switched by the HUD's camera button: the chase view (the
// orbit rig behind the car), the cockpit view from the driver's seat, where the steering wheel and
// the driver's hands are seen, and a top-down view for parking, north of the screen being the
// car's nose.
#include <glm/glm.hpp>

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
    float chaseFieldOfView = 60.0f;
    float topDownHeight = 18.0f;  ///< metres above the car
    int view = Chase;

    /// chase -> cockpit -> top-down -> chase.
    void NextView();
    void SetView(int v);
    int currentView() const { return view; }

    void onStart() override { SetView(view); }
    void onLateUpdate() override;

private:
    GameObject* car();
};

}  // namespace zv::game
