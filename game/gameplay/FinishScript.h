#pragma once
// A finish volume: each time the car's body enters it, the level is reported completed one second
// later (time for the car to roll through before the result screen).
#include "engine/scene/Component.h"

namespace zv::game {

class FinishScript : public Component {
public:
    static constexpr float kDelaySeconds = 1.0f;

    void onTriggerEnter(Collider& other) override;
    /// Scheduled by name: reports the level completed.
    void LevelCompleted();
};

}  // namespace zv::game
