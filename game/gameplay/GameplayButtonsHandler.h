#pragma once
// The overlay screens of a level scene and everything that ends or interrupts a level: pause,
// completed, failed, time's up, the rate-us dialogue and the objective panel, with their buttons.
// Missions report results here; a result pays and opens levels as the career rules say, freezes
// the countdown and shows an interstitial ad. One handler per level scene.
//
// The screens go through a ModalQueue: one at a time, the world stopped under pause and the
// leave-level dialogue, the car held under every screen and after a result, the first result
// winning. The back key closes the topmost screen first (BackKeyPanels); P pauses and resumes.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/ModalQueue.h"
#include "game/shell/BackKeyPanels.h"

namespace zv {
class GameObject;
class VehicleController;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class GameplayButtonsHandler : public Component, public BackKeyPanels {
public:
    /// The handler of the current level scene; set when it is created.
    static inline Ref<GameplayButtonsHandler> Instance;

    // ---- designer-set ----
    Ref<GameObject> gameCompleteScreen;
    Ref<GameObject> gameFailScreen;
    Ref<GameObject> gamePauseScreen;
    Ref<GameObject> timeUpScreen;
    Ref<GameObject> objectiveScreen;
    Ref<GameObject> RateUsScreen;
    /// The completed screen's Next button and the button that opens the level list instead; after
    /// the last level of the table the list button takes Next's place. Both optional.
    Ref<GameObject> nextButton;
    Ref<GameObject> levelListButton;
    /// The completed screen's stars, earned ones lit (LevelStars says how), and the line that says
    /// why. All optional.
    std::vector<Ref<ui::Image>> stars;
    Ref<ui::Text> starsText;

    void onCreated() override;
    void onStart() override;
    /// The P key pauses and resumes.
    void onUpdate() override;
    /// Opens queued screens, stops or restores the world and holds the car, every frame before the
    /// next physics step.
    void onLateUpdate() override;
    void onDisabled() override;

    /// The back key: resume from pause, close the objective, answer rate-us with later, leave a
    /// finished level for the main menu. False when none of the screens shows.
    bool answerBackKey() override;

    // Results.
    void LevelCompleted();
    void LevelFailed();
    void TimesUp();

    // Buttons.
    void PauseButtonPressed();
    void ResumeButtonPressed();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextButtonPressed();
    /// The level list (shown after the last level in place of Next).
    void LevelListButtonPressed();
    void RateUsYesPressed();
    void RateUsNoPressed();
    void ShowRateUsDialogue();

    // The objective panel.
    void ShowObjective();
    void HideObjective();
    void LevelObjectiveOKButtonPressed();

    /// True once the level shows its time's-up or failed screen: a lost level stays lost, and its
    /// missions pay nothing and complete nothing.
    bool levelLost() const;

    /// The screens' queue (tests and the level's own components read it).
    ModalQueue& modalScreens();

    /// The rate-us counter as read at scene start.
    int rateUsCountAtStart() const { return RateusCountCheck; }

    /// The store page of this app: the store's address, "/store/apps/details", "?id=" + identifier.
    static std::string storeDetailsUrl(const std::string& storeAddress, const std::string& appId);

private:
    void click();
    void pauseCountdown();
    void showInterstitial();
    void leave(const std::string& sceneName);
    /// True when the level just completed is the last of the scene's level table.
    bool completedTheLastLevel() const;
    /// Shows a screen through the queue; results are refused after a different first result.
    bool showScreen(const Ref<GameObject>& screen);
    void settle();
    /// Selects the objective panel's button for its navigator once the panel shows, so that the
    /// first Return (or the pad's A) presses it.
    void focusObjectiveButton();
    void holdCar();
    void showStars();

    int RateusCountCheck = 0;
    ModalQueue modal_;
    bool modalReady_ = false;
    bool objectiveFocused_ = false;
    Ref<VehicleController> car_;
};

}  // namespace zv::game
