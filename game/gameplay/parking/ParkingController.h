#pragma once
// The pick-up bay of a pick-and-drop job. Hold the car in it for five seconds (ParkingHold), and
// after a cut to black a cut-scene plays on its own rig and camera with the car stopped at
// playerPickPos and the player's keys off; then the destination appears, the gameplay camera and
// HUD come back and the hint sends the player to the destination on the map. The hint panel is off
// while the cut-scene plays.
//
// Timeline from the full indicator (game time): 0 black, 0.3 s cut-scene (InitAnimation),
// 6.3 s destination shown behind black (InitDestination), 7.8 s black off and the hint
// (removeBlackout). The bay stays active afterwards but never succeeds again.
#include <string>

#include "game/gameplay/parking/ParkingHold.h"

namespace zv::game {

class ParkingController : public ParkingHold {
public:
    static constexpr float kCutsceneSeconds = 6.0f;
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr const char* kHint = "Now Go to the destination position shown in the map.";

    // ---- designer-set (Parking, blackout and helpText in ParkingHold) ----
    /// The destination of the job, shown after the pick-up.
    Ref<GameObject> destPoint;
    /// Root of the gameplay HUD, hidden during the cut-scene.
    Ref<GameObject> gameplayUI;
    /// The cut-scene rig, with its own camera.
    Ref<GameObject> AnimationObject;
    /// Where the car stands during and after the cut-scene.
    Ref<GameObject> playerPickPos;
    /// The gameplay camera, hidden during the cut-scene.
    Ref<GameObject> MainCamera;
    /// Hidden when the cut-scene starts (the waiting passenger, the bay's markings).
    Ref<GameObject> parkingObject;

    // Steps scheduled by name, in this order.
    void InitAnimation();
    void InitDestination();
    void removeBlackout();

protected:
    void holdSucceeded() override;
};

}  // namespace zv::game
