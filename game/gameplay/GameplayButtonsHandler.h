#pragma once
// The overlay screens of a level scene and everything that ends or interrupts a level: pause,
// completed, failed, time's up, the rate-us dialogue and the objective panel, with their buttons.
// Missions report results here; a result pays and opens levels as the career rules say, freezes
// the countdown and shows an interstitial ad. One handler per level scene.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class GameplayButtonsHandler : public Component {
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

    void onCreated() override;
    void onStart() override;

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

    int RateusCountCheck = 0;
};

}  // namespace zv::game
