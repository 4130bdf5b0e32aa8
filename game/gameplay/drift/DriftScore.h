#pragma once
// The drift arena's score: runs DriftScoring on the player's car every physics step and shows it
// on the HUD: the run in progress with its multiplier, what the last run banked or why it was
// lost, and the best run, which is kept in the saved state under "DriftBestScore". DriftManager
// starts it on the spawned car in drift mode and hides it in the parking levels. A hit is any
// contact of the car faster than the settings' hitSpeed (a cone, the tyre wall).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/drift/DriftScoring.h"

namespace zv {
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class DriftScore : public Component {
public:
    /// The saved-state key of the best banked run (whole points).
    static constexpr const char* kBestKey = "DriftBestScore";

    // ---- designer-set ----
    DriftScoreSettings settings;
    /// The HUD group shown in drift mode only.
    Ref<GameObject> panel;
    /// The run in progress ("1,240"), its multiplier ("x3"), the last result and the best.
    Ref<ui::Text> scoreText;
    Ref<ui::Text> multiplierText;
    Ref<ui::Text> resultText;
    Ref<ui::Text> bestText;
    /// Seconds a result ("+1,240", "SPUN OUT") stays up.
    float resultSeconds = 2.5f;

    /// Starts scoring `car` (the object with its RigidBody) and shows the panel.
    void begin(GameObject& car);
    /// Hides the panel and scores nothing (the parking levels).
    void hide();
    /// The car touched `what` at `speed` m/s across the ground.
    void carHit(float speed, const std::string& what = "something");

    int best() const { return best_; }
    const DriftScoring& scoring() const { return scoring_; }
    /// "12,345": whole points with thousands grouped.
    static std::string points(int value);

    void onStart() override;
    void onPhysicsStep() override;
    void onUpdate() override;

private:
    void handle(DriftScoring::Event e);
    void showResult(const std::string& text);

    Ref<GameObject> car_;
    DriftScoring scoring_;
    int best_ = 0;
    bool valid_ = true;
    float resultLeft_ = 0.0f;
};

/// Put on the drift car by DriftScore::begin: passes the car's hits on to the score.
class DriftHitRelay : public Component {
public:
    Ref<DriftScore> score;
    void onCollisionBegin(const Collision& collision) override;
};

}  // namespace zv::game
