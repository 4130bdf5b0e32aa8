#pragma once
// A speed trap: crossing it at or above minSpeed (km/h, as the speed readout shows) pays
// bitCoinsReward; crossing it slower shows the required and the actual speed. Either way the
// message panel shows for 1.5 s. Every crossing is tested and paid again.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class speedCheck : public Component {
public:
    /// Required speed, km/h.
    float minSpeed = 0.0f;
    /// Coins for a fast enough pass.
    int bitCoinsReward = 0;
    /// The message panel; its first child carries the label written here.
    Ref<GameObject> coinsRewardUI;

    void onTriggerEnter(Collider& other) override;
    /// Scheduled by name: hides the message panel.
    void removeRewardUI();

    /// " Coins  Rewarded" after the reward: "150 Coins  Rewarded".
    static std::string rewardMessage(int reward);
    /// "Required Speed: 45.5    Your Speed: 40.0".
    static std::string tooSlowMessage(float required, float speed);

private:
    void showMessage(const std::string& text);
};

}  // namespace zv::game
