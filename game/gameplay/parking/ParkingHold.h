#pragma once
// The park-and-hold goal that the pick-up and drop-off bays share: a trigger volume that the car
// must stay in for five seconds of game time while a hold indicator fills. Any collider entering
// restarts the hold from zero and any collider leaving cancels it, so a car whose edge crosses the
// bay line with one of its colliders starts over. When the indicator is full the screen cuts to
// black and the bay's own sequence takes over (see ParkingController, FinalParkingController).
// A bay succeeds once: after that, entering it again does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}
namespace zv::ui {
class Text;
}

namespace zv::game {

class ParkingHold : public Component {
public:
    /// Seconds of game time the car must hold for a full indicator.
    static constexpr float kHoldSeconds = 5.0f;
    /// Seconds between the cut to black and the cut-scene.
    static constexpr float kCutDelay = 0.3f;

    // ---- designer-set ----
    /// The hold indicator: an object with a UI Image whose fill amount shows the hold (0 to 1).
    /// Hidden until a collider enters.
    Ref<GameObject> Parking;
    /// The full-screen black overlay used around every cut.
    Ref<GameObject> blackout;
    /// The job's hint label; its parent object is the hint panel. It is off while a cut-scene
    /// plays: the line speaks to a driver who has the car.
    Ref<ui::Text> helpText;

    // ---- run-time ----
    /// Current fill, 0 to maxValue.
    float value = 0.0f;
    /// A hold is in progress.
    bool TimeStarted = false;
    /// Seconds of game time held so far.
    float TimeValue = 0.0f;
    /// Fill at which the hold succeeds.
    float maxValue = 1.0f;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    /// Every frame: the hold step.
    void onUpdate() override;

    /// True once the hold has succeeded (the bay's sequence has begun or is over).
    bool succeeded() const { return succeeded_; }

protected:
    /// Called once, in the frame the indicator fills: schedule the bay's cut-scene step.
    virtual void holdSucceeded() = 0;

    /// Destroys the running job's map markers (the active objects tagged "MapPoint").
    void clearMapPoints();
    /// Stops the player's car (the object tagged "Player") at `pose`, with the player's keys off
    /// for the cut-scene.
    void stopPlayerAt(GameObject* pose);
    /// The player's keys drive the car again (the gameplay camera is back).
    void givePlayerControlBack();
    /// Shows the hint panel with `line`.
    void showHint(const char* line);
    /// Empties the hint and hides its panel (a cut-scene starts, or the job it spoke of is over).
    void clearHint();

private:
    void ParkingCheck();
    void StartTimer();
    void ResetTimer();
    void setFill(float fill);

    bool succeeded_ = false;
};

}  // namespace zv::game
