#pragma once
// A coin pickup worth 2 coins: driving the car's body through it collects it (sound, coins, HUD),
// and it comes back ReSpawnAfter seconds later to be collected again.
#include "engine/scene/Component.h"

namespace zv::game {

class CollectCoin : public Component {
public:
    /// Coins paid per collection.
    static constexpr int kValue = 2;

    /// Seconds of game time until a collected coin reappears.
    int ReSpawnAfter = 20;

    void onTriggerEnter(Collider& other) override;
    /// Scheduled by name: brings the coin back.
    void Respawn();

    /// True once the coin was collected in this scene (it stays true after it comes back): the
    /// completed screen's stars count these.
    bool takenOnce() const { return taken_; }

private:
    bool taken_ = false;
};

}  // namespace zv::game
