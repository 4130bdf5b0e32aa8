#pragma once
// The car chase. Half a second after it first runs (or when its offer is accepted) the screen goes
// black, the player's car is put at the chase's start with the player's keys off, and a slow-motion
// intro (time scale 0.2) shows the car to be chased through the intro rig's own camera, the HUD
// hidden. Three seconds of game time later (15 s of real time) normal speed returns with the
// gameplay camera and HUD, the player's keys and on-screen controls, the car's light bar, the
// fleeing car and a 200 s countdown. Catching the fleeing car is the level's business (a trigger
// on that car).
//
// Timeline from AnimationStart (real / game time): 0 / 0 black, car placed; 1 / 1 slow motion and
// intro, black off; 16 / 4 normal speed, black, chase on, countdown 03:20; 17 / 5 black off.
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

class StartCarChaseLevel : public Component {
public:
    static constexpr float kAutoStartDelay = 0.5f;
    static constexpr float kBlackoutSeconds = 1.0f;
    static constexpr float kIntroSeconds = 3.0f;  // game time
    static constexpr float kIntroTimeScale = 0.2f;
    /// 200 s in sixtieths of a second.
    static constexpr float kCountdown = 12000.0f;
    /// The child of the player's car shown when the chase begins (its light bar).
    static constexpr int kChaseChild = 2;

    // ---- designer-set ----
    Ref<GameObject> UI;
    Ref<ui::Text> title;
    Ref<ui::Text> description;
    /// The car's pose when the intro begins.
    Ref<GameObject> playerPosition;
    /// The intro rig; it brings its own camera.
    Ref<GameObject> ChaseAnim;
    /// The fleeing car (driven by its autopilot), shown when the chase begins.
    Ref<GameObject> intelligentCar;
    Ref<GameObject> blackout;
    Ref<ui::Button> acceptButton;
    Ref<Timer> timer;
    /// The countdown's HUD slot.
    Ref<GameObject> time;
    Ref<GameObject> mobileControls;
    /// The gameplay camera, hidden during the intro.
    Ref<GameObject> MainCamera;
    /// The gameplay HUD, hidden while the intro plays (a cut-scene shows no speed or map). Optional.
    Ref<GameObject> gameplayUI;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// Starts the intro (scheduled at start, or from the offer's accept button).
    void AnimationStart();
    /// Scheduled by name: slow motion and the intro rig.
    void StartAnim();
    /// Scheduled by name: the chase proper.
    void LevelStart();
    /// Scheduled by name: lifts the black overlay.
    void RemoveBlackOut();

    const missions::MissionOffer& offer() const { return offer_; }

private:
    missions::MissionOffer offer_;
};

}  // namespace zv::game
