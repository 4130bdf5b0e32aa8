#pragma once
// One checkpoint of a chain. The car's body passing through it hides it, shows the next one and
// counts the pass on the controller's checkpoint readout; the last one pays 2,000 coins 0.8 s
// later with the reward panel, hides the guiding arrow and the countdown, and 2.5 s after that
// completes the level. Nothing is paid or completed once the level is lost (time's up or a crash).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class Timer;

class CheckPointScript : public Component {
public:
    static constexpr int kReward = 2000;
    static constexpr float kPayDelay = 0.8f;
    static constexpr float kRewardPanelSeconds = 2.5f;

    // ---- designer-set ----
    /// The next checkpoint; empty on the last one.
    Ref<GameObject> nextChk;
    /// The full-screen black overlay, hidden at the end.
    Ref<GameObject> blackOut;
    /// Shown after the payment.
    Ref<GameObject> coinsRewardUI;
    /// The countdown's HUD slot, hidden at the end, and the countdown, stopped.
    Ref<GameObject> time;
    Ref<Timer> timer;
    /// Mission offers shown again at the end; empty entries are skipped.
    std::vector<Ref<GameObject>> otherJobs;

    void onTriggerEnter(Collider& other) override;

    /// Scheduled by name on the last checkpoint: pays and shows the reward.
    void JobDone();
    /// Scheduled by name after JobDone: the reward panel goes and the level is completed.
    void RemoveUI();
};

}  // namespace zv::game
