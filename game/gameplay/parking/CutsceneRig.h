#pragma once
// A cut-scene camera move round the player's car: while the rig's object is active, its camera
// swings round the car from startAngle through sweepDegrees over `duration` seconds of game time,
// easing in and out, closing in or pulling back and rising or sinking on the way, always looking at
// the car. The bays show the rig when their cut-scene starts and hide it when it ends; each
// showing plays the move from its start.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class Camera;
class GameObject;
}  // namespace zv

namespace zv::game {

class CutsceneRig : public Component {
public:
    // ---- designer-set ----
    /// The rig's own camera (on this object or a child): the gameplay camera is hidden meanwhile.
    Ref<Camera> rigCamera;
    /// What the camera circles; when empty, the object tagged "Player" when the rig is shown.
    Ref<GameObject> focus;
    /// Seconds the move takes (the bays give their cut-scenes 6 s and 7 s).
    float duration = 6.0f;
    /// Where the move starts, degrees round the car from straight ahead of its nose (positive
    /// to the car's right), and how far it swings.
    float startAngle = 30.0f;
    float sweepDegrees = 150.0f;
    /// Metres from the car's centre along the ground, at the start and the end.
    float startDistance = 9.0f;
    float endDistance = 6.5f;
    /// Camera height above the car's origin, metres, at the start and the end.
    float startHeight = 2.2f;
    float endHeight = 3.2f;
    /// The point looked at, metres above the car's origin.
    float lookHeight = 0.8f;

    void onEnabled() override;
    void onLateUpdate() override;

    /// 0 at the start of the move, 1 at its end.
    float progress() const;

private:
    void place();

    float elapsed_ = 0.0f;
    Ref<GameObject> subject_;
};

}  // namespace zv::game
