#pragma once
// The main menu: its start steps (loading screen away, menu music, the stored mode and time of day
// shown on their toggles, the banner) and every button of the menu: Play (routed by the mode),
// the garage, the showroom, the mode and day/night panels, the store and privacy links, and the
// banner and interstitial controls. Choices are stored the moment they are made. The back key
// closes the mode or day/night panel as its DONE does (BackKeyPanels).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shell/BackKeyPanels.h"

namespace zv {
class GameObject;
class SkyCycle;
namespace ui {
class Text;
class Toggle;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class MainMenuButtonsHandler : public Component, public BackKeyPanels {
public:
    // ---- designer-set ----
    /// Index 0 the day toggle, 1 the night toggle.
    std::vector<Ref<ui::Toggle>> dayTimeToggles;
    /// Index = mode number: 0 career, 1 drift, 2 parking.
    std::vector<Ref<ui::Toggle>> modeToggles;
    /// The mode-choice panel and the day/night-choice panel.
    Ref<GameObject> modeSelection;
    Ref<GameObject> dayTimeSelection;
    /// The player's coin balance; may be empty.
    Ref<ui::Text> coinsText;
    /// The current choices written on the menu's Mode and Day/Night buttons; may be empty.
    Ref<ui::Text> modeLabel;
    Ref<ui::Text> dayTimeLabel;
    /// The sky behind the menu, set to the hour the chosen time of day plays at; may be empty.
    Ref<SkyCycle> skyManager;

    // ---- run-time ----
    /// The stored mode and day time as read at start.
    int modeNo = 0;
    int dayTime = 0;

    static constexpr int kModes = 3;
    static constexpr int kDayTimes = 2;
    /// What Play loads for a mode: "LevelSelection", "Driftplay", or empty (no such mode).
    static const char* playSceneFor(int mode);
    /// The names shown for a mode and a time of day ("CAREER", "NIGHT"); empty out of range.
    static const char* modeName(int mode);
    static const char* dayTimeName(int dayTime);

    void onStart() override;
    /// Closes the mode or the day/night panel when it is the topmost panel.
    bool answerBackKey() override;

    void ModeSelected(int modeNo);
    void DayTimeSelected(int dayTime);
    void ModeSelectionButtonPressed();
    void ModeSelectionBackButtonPressed();
    void DayNightButtonPressed();
    void DayNightBackButtonPressed();
    void PlayButtonPressed();
    void GarageButtonPressed();
    void ShowroomButtonPressed();
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();
    void Banner();
    void Interstitial();
    void SetModeToggles();
    void SetDayTimeToggles();

private:
    /// Makes each toggle choose its mode or time of day when the player turns it on.
    void listenToToggles();
    /// Shows one toggle of a group on and the others off, without running their events.
    static void showChoice(const std::vector<Ref<ui::Toggle>>& toggles, int on, int count);
    void showLabels(int mode, int time);
    void showSky(int time);
};

}  // namespace zv::game
