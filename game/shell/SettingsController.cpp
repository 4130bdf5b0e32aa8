#include "game/shell/SettingsController.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Quality.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"
#include "game/shell/SettingsValues.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void SettingsController::onCreated() {
    Instance = this;
    if (qualityToggles.size() != 3)
        log::errorf("settings: {} quality toggles set on \"{}\", expected 3", qualityToggles.size(), gameObject().name());
    // A quality toggle acts when the player turns it on; the toggle of the same group that goes off
    // at the same moment does not count as a choice of its own.
    Ref<SettingsController> self(this);
    for (size_t i = 0; i < qualityToggles.size() && i < 3; ++i) {
        ui::Toggle* toggle = qualityToggles[i].get();
        if (!toggle) continue;
        const int level = kToggleLevels[i];
        toggle->onValueChanged.addListener([self, level](bool on) {
            if (on && self) self->GraphicsQualityButtonPressed(level);
        });
    }
}

std::optional<int> SettingsController::storedQualityLevel(const PreferencesStore* store) {
    if (!store) return std::nullopt;
    // The store has no "is there a value" call; INT_MIN stands for none (no level is that low).
    const int stored = store->getInt(GameConstants::QualityLevel, INT_MIN);
    return stored == INT_MIN ? std::nullopt : std::optional<int>(stored);
}

void SettingsController::onStart() {
    quality = resolveQualityLevel(AppSettings::of(world()).current(), storedQualityLevel(world().service<PreferencesStore>()));
    Quality::of(world()).set(quality);
    SetDefaultSettings();
}

void SettingsController::setToggle(size_t index, bool on) {
    if (index >= qualityToggles.size()) return;
    // Showing the stored level is not a choice: no click, no second write.
    if (ui::Toggle* t = qualityToggles[index].get()) t->setIsOn(on, false);
}

void SettingsController::SetDefaultSettings() {
    int onIndex = -1;
    for (int i = 0; i < 3; ++i)
        if (quality == kToggleLevels[i]) onIndex = i;
    if (onIndex < 0) return;
    // The two that go off first, then the one that goes on, so that a group never sees two on.
    for (int i = 0; i < 3; ++i)
        if (i != onIndex) setToggle(static_cast<size_t>(i), false);
    setToggle(static_cast<size_t>(onIndex), true);
}

void SettingsController::GraphicsQualityButtonPressed(int level) {
    SoundAndMusicController::playButtonClick();
    Prefs(world()).setInt(GameConstants::QualityLevel, level);
    Quality::of(world()).set(level);
}

void SettingsController::SettingsButtonPressed() {
    SoundAndMusicController::playButtonClick();
    if (GameObject* s = settingsScreen.get()) s->setActive(true);
}

void SettingsController::BackButtonPressed() {
    SoundAndMusicController::playButtonClick();
    if (GameObject* s = settingsScreen.get()) s->setActive(false);
}

bool SettingsController::answerBackKey() {
    GameObject* s = settingsScreen.get();
    if (!s || !isTopPanel(*s)) return false;
    BackButtonPressed();
    return true;
}

}  // namespace zv::game
