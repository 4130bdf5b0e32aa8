#pragma once
// The drop-off bay of a pick-and-drop job. Hold the car in it for five seconds (ParkingHold), and
// after a cut to black a cut-scene plays on its own rig and camera with the car stopped at
// playerDropPos and the player's keys off; the bay's own object is switched off (it cannot be
// entered again), the job's hint goes away for good, the job pays 30,000 coins once and the reward
// panel shows for 2.5 s.
//
// Timeline from the full indicator (game time): 0 black, 0.3 s cut-scene (initAnimation),
// 7.3 s paid behind black (JobDone), 8.3 s black off, reward panel and coin readout
// (removeBlackout), 10.8 s panel off (RemoveUI). A level already lost pays nothing.
#include "game/gameplay/parking/ParkingHold.h"

namespace zv::game {

class FinalParkingController : public ParkingHold {
public:
    static constexpr int kReward = 30000;
    static constexpr float kCutsceneSeconds = 7.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kRewardSeconds = 2.5f;

    // ---- designer-set (Parking, blackout and helpText in ParkingHold) ----
    /// The reward panel shown after the payment (its text is scene content).
    Ref<GameObject> coinsRewardUI;
    /// Root of the gameplay HUD, hidden during the cut-scene.
    Ref<GameObject> gameplayUI;
    /// The cut-scene rig, with its own camera.
    Ref<GameObject> AnimationObject;
    /// Where the car stands during and after the cut-scene.
    Ref<GameObject> playerDropPos;
    /// The gameplay camera, hidden during the cut-scene.
    Ref<GameObject> MainCamera;

    // Steps scheduled by name, in this order.
    void initAnimation();
    void JobDone();
    void removeBlackout();
    void RemoveUI();

    /// True once the job has paid.
    bool paid() const { return paid_; }

protected:
    void holdSucceeded() override;

private:
    bool paid_ = false;
};

}  // namespace zv::game
