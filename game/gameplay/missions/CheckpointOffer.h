#pragma once
// The two checkpoint mission offers placed in the world. Driving into an offer's volume shows its
// panel; accepting hides the other offers, puts the car at the mission's start, shows the chain
// and the guiding arrow, and lifts the black overlay a second later. The timed kind then starts a
// 150 s countdown; the timeless kind has none.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/missions/MissionOffer.h"

namespace zv {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class Timer;

class CheckpointOffer : public Component {
public:
    static constexpr float kBlackoutSeconds = 1.0f;

    // ---- designer-set ----
    Ref<GameObject> UI;
    Ref<ui::Text> title;
    Ref<ui::Text> description;
    /// The car's pose when the mission starts.
    Ref<GameObject> playerPosition;
    /// Root of the checkpoint chain; shown on accepting.
    Ref<GameObject> levelObject;
    Ref<GameObject> blackout;
    Ref<ui::Button> acceptButton;
    Ref<GameObject> checkpointSlot;
    /// The other offers, hidden while this mission runs; empty entries are skipped.
    std::vector<Ref<GameObject>> otherJobs;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// Starts the mission (the accept button's listener; may also be bound in the scene).
    void LevelStart();
    /// Scheduled by name a second after the start.
    virtual void RemoveBlackOut();

    const missions::MissionOffer& offer() const { return offer_; }

protected:
    virtual std::string titleText() const = 0;
    virtual std::string descriptionText() const = 0;

private:
    missions::MissionOffer offer_;
};

class TimedCheckpointLevel : public CheckpointOffer {
public:
    /// 150 s in sixtieths of a second.
    static constexpr float kCountdown = 9000.0f;

    Ref<Timer> timer;
    /// The countdown's HUD slot.
    Ref<GameObject> time;

    /// Lifts the overlay, shows the countdown and starts it.
    void RemoveBlackOut() override;

protected:
    std::string titleText() const override { return "Timed CheckPoints"; }
    std::string descriptionText() const override {
        return "Pass All the Checkpoints in the given time to get 2,000 Coins.";
    }
};

class TimeLessCheckpointsLevel : public CheckpointOffer {
protected:
    std::string titleText() const override { return "Checkpoint Tour"; }
    std::string descriptionText() const override { return "Pass All the Checkpoints to get 2,000 Coins."; }
};

}  // namespace zv::game
